// special and menu: only Up and "Quit" end the process, with status 0; nothing else does anything.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "commands.h"
#include "menu_model.h"

namespace {

// Ends a surviving process with this status, so that a call that wrongly ends it (with 0 or any
// other status) is seen.
constexpr int kSurvived = 3;

TEST(Special, UpEndsTheProcessWithStatusZero)
{
    EXPECT_EXIT(special(GLUT_KEY_UP, 0, 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(special(GLUT_KEY_UP, -5, 4000), ::testing::ExitedWithCode(0), "");
}

TEST(Special, EveryOtherKeyIsIgnored)
{
    // Every GLUT special key but Up (101), and codes no key has.
    // A table laid out by hand.
    // clang-format off
    const int ignored[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_DOWN, GLUT_KEY_PAGE_UP,
                           GLUT_KEY_PAGE_DOWN, GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_INSERT,
                           GLUT_KEY_F1, GLUT_KEY_F2, GLUT_KEY_F3, GLUT_KEY_F4, GLUT_KEY_F5,
                           GLUT_KEY_F6, GLUT_KEY_F7, GLUT_KEY_F8, GLUT_KEY_F9, GLUT_KEY_F10,
                           GLUT_KEY_F11, GLUT_KEY_F12, 0, -1, 1000};
    // clang-format on
    for (int key : ignored) {
        ASSERT_NE(key, GLUT_KEY_UP);
        EXPECT_EXIT(
            {
                special(key, 10, 10);
                std::exit(kSurvived);
            },
            ::testing::ExitedWithCode(kSurvived), "")
            << "key " << key;
    }
}

TEST(Menu, QuitEndsTheProcessWithStatusZero)
{
    EXPECT_EQ(kQuitMenuValue, menu_model::kQuitValue);
    EXPECT_EXIT(menu(menu_model::kQuitValue), ::testing::ExitedWithCode(0), "");
}

TEST(Menu, OtherValuesAreIgnored)
{
    for (int value : {0, 2, -1, 101}) {
        EXPECT_EXIT(
            {
                menu(value);
                std::exit(kSurvived);
            },
            ::testing::ExitedWithCode(kSurvived), "")
            << "value " << value;
    }
}

} // namespace
