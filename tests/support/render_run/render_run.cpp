// Runs the real quobix-render as a separate process, the way its pictures are made.
#include "render_run.h"

#include "process.h"
#include "render_under_test.h"

RenderRun runQuobixRender(const std::vector<std::string> &arguments)
{
    // No display: the rendering is offscreen.
    Program program = startProgramOn(kRenderEmulator, kRenderPath, arguments, "");
    RenderRun run;
    run.status = waitForExit(program, kThisBuildPace.seconds(Awaited::Run));
    run.output = programOutput(program);
    if (run.status == kStillRunning)
        run.output += "\n(still running; " + kThisBuildPace.reached(Awaited::Run) + ")";
    return run;
}
