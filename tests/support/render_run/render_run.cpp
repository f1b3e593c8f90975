// Runs the real quobix-render as a separate process, the way its pictures are made.
#include "render_run.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "process.h"

namespace {

// Far beyond what the small pictures of the tests take, even on a busy machine.
constexpr double kRenderSeconds = 120.0;

} // namespace

RenderRun runQuobixRender(const std::vector<std::string> &arguments)
{
    // No display: the rendering is offscreen.
    Program program = startProgram(QUOBIX_RENDER, arguments, "");
    RenderRun run;
    run.status = waitForExit(program, kRenderSeconds);
    run.output = programOutput(program);
    return run;
}

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quobix-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
