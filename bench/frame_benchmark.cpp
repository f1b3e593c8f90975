// Frame cost of the scene through real OpenGL ES 1.1 (EGL pbuffer on Mesa): one display() frame,
// the floor of a frame on the same context, their ratio, idle() and reshape(), and the heap
// allocations each makes.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "allocation_counter.h"
#include "camera.h"
#include "offscreen_gl.h"
#include "scene.h"
#include "scene_frame.h"

namespace {

// A frame that shows three faces, as most frames do: the cube turned by 40 and 60 degrees.
constexpr long kShowcaseFrame = 20;

// A fresh context with the showcase frame drawn in it.
bool openShowcaseFrame(benchmark::State &state, int width, int height)
{
    const char *error = "";
    if (!openOffscreenGl(width, height, &error)) {
        state.SkipWithError(error);
        return false;
    }
    drawSceneFrame(width, height, kShowcaseFrame);
    return true;
}

void reportAllocations(benchmark::State &state, long allocations)
{
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// display() and then glFinish(): the frame is done, not only queued, when the clock stops.
void BM_DisplayFrame(benchmark::State &state)
{
    if (!openShowcaseFrame(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))))
        return;
    glFinish();
    const long before = heapAllocations();
    for (auto _ : state) {
        display();
        glFinish();
    }
    reportAllocations(state, heapAllocations() - before);
    closeOffscreenGl();
}

// What every frame costs whatever it draws: clearing both buffers and finishing.
void BM_FrameFloor(benchmark::State &state)
{
    if (!openShowcaseFrame(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))))
        return;
    const long before = heapAllocations();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        glFinish();
    }
    reportAllocations(state, heapAllocations() - before);
    closeOffscreenGl();
}

void BM_Idle(benchmark::State &state)
{
    const long before = heapAllocations();
    for (auto _ : state)
        idle();
    benchmark::DoNotOptimize(xrot);
    reportAllocations(state, heapAllocations() - before);
}

void BM_Reshape(benchmark::State &state)
{
    if (!openShowcaseFrame(state, 64, 64))
        return;
    int width = 300;
    const long before = heapAllocations();
    for (auto _ : state) {
        reshape(width, 300);
        width = width == 300 ? 1280 : 300;
    }
    glFinish();
    reportAllocations(state, heapAllocations() - before);
    closeOffscreenGl();
}

BENCHMARK(BM_DisplayFrame)->Args({300, 300})->Args({1280, 720})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFloor)->Args({300, 300})->Args({1280, 720})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Idle);
BENCHMARK(BM_Reshape);

// The console report, then for each size the ratio of a frame to the floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                realTimes_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void printRatios() const
    {
        for (const char *size : {"300/300", "1280/720"}) {
            const auto frame = realTimes_.find(std::string("BM_DisplayFrame/") + size);
            const auto floor = realTimes_.find(std::string("BM_FrameFloor/") + size);
            if (frame != realTimes_.end() && floor != realTimes_.end() && floor->second > 0)
                std::printf("frame / floor at %s: %.2f\n", size, frame->second / floor->second);
        }
    }

private:
    std::map<std::string, double> realTimes_;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
