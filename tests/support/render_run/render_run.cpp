// Runs the real quobix-render as a separate process, the way its pictures are made.
#include "render_run.h"

#include "process.h"
#include "render_under_test.h"

namespace {

// Far beyond what the small pictures of the tests take, even on a busy machine.
constexpr double kRenderSeconds = 120.0;

} // namespace

RenderRun runQuobixRender(const std::vector<std::string> &arguments)
{
    // No display: the rendering is offscreen.
    Program program = startProgramOn(kRenderEmulator, kRenderPath, arguments, "");
    RenderRun run;
    run.status = waitForExit(program, kRenderSeconds);
    run.output = programOutput(program);
    return run;
}
