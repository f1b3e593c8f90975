// The long-lived xdotool: each command done before xdotool() answers, through the feed while it
// lives and through a process of its own after; and its failures, which are not exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "x_session.h"
#include "xdotool_feed.h"

namespace {

constexpr int kScreen = 640;

// A private Xvfb for the whole test program; without it the test program fails at once.
class XServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string why;
        if (startXvfb(kScreen, kScreen, &why).empty()) {
            std::fprintf(stderr, "The tests need an X server, and Xvfb did not start: %s\n", why.c_str());
            std::exit(1);
        }
    }
    void TearDown() override { stopXvfb(); }
};

const ::testing::Environment *const xServer = ::testing::AddGlobalTestEnvironment(new XServer);

int pointerX()
{
    Window root, child;
    int x = -1, y = -1, windowX, windowY;
    unsigned int mask;
    XQueryPointer(xConnection(), DefaultRootWindow(xConnection()), &root, &child, &x, &y, &windowX, &windowY,
                  &mask);
    return x;
}

// Each move is done by the time xdotool() answers: the pointer is there at once.
void expectMovesDoneInTurn()
{
    for (int x = 10; x < 300; x += 37) {
        ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), "20"}));
        ASSERT_EQ(pointerX(), x);
    }
}

TEST(XdotoolFeed, DoesEachCommandBeforeAnswering)
{
    {
        const XdotoolFeed feed;
        ASSERT_EQ(activeXdotoolFeed(), &feed);
        expectMovesDoneInTurn();
    }
    EXPECT_EQ(activeXdotoolFeed(), nullptr);
    expectMovesDoneInTurn();
}

// Commands that xdotool does not do, and whether the feed still does the next ones.
struct Refused {
    const char *what;
    std::vector<std::string> command;
    bool feedGoesOn; // an X error ends xdotool, and with it the feed
};
const Refused kRefused[] = {
    {"an unknown command", {"nocommand", "1"}, true},
    {"an ignored key name", {"key", "No_Such_Key"}, true},
    {"a word that a line would split", {"key", "a b"}, true},
    {"an X error", {"windowsize", "12345", "10", "10"}, false},
};

TEST(XdotoolFeed, FailsWhatXdotoolDoesNotDo)
{
    for (const Refused &refused : kRefused) {
        SCOPED_TRACE(refused.what);
        XdotoolFeed feed;
        EXPECT_FALSE(xdotool(refused.command));
        // What xdotool said of it is not taken for the next command's answer.
        if (refused.feedGoesOn)
            expectMovesDoneInTurn();
        else
            EXPECT_FALSE(xdotool({"mousemove", "5", "5"}));
    }
}

} // namespace
