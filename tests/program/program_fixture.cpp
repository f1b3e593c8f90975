// The Xvfb that each test program starts once for all its tests.
#include "program_fixture.h"

namespace {

std::string display;

class XServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        display = startXvfb(kScreenWidth, kScreenHeight);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    }
    void TearDown() override { stopXvfb(); }
};

const ::testing::Environment *const xServer = ::testing::AddGlobalTestEnvironment(new XServer);

} // namespace

const std::string &testDisplay() { return display; }
