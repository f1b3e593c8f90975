// Preloaded into quobix by bench/program_cost.py: counts the frames the program presents, through
// GLX or EGL, over a span after a warm-up, then writes its frame rate, processor time a frame,
// renderer and peak resident memory to the file that QUOBIX_COST_FILE names and ends the program.
#include <EGL/egl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds from the first frame until counting starts, and of counting; set by the script.
double setting(const char *name, double otherwise)
{
    const char *value = std::getenv(name);
    return value != nullptr ? std::atof(value) : otherwise;
}
const double warmUpSeconds = setting("QUOBIX_COST_WARM_UP_SECONDS", 1.0);
const double countedSeconds = setting("QUOBIX_COST_SECONDS", 5.0);

bool started = false, counting = false;
Clock::time_point firstFrame, countFrom;
double processorFrom = 0.0;
long frames = 0;

// User and system time of all the process's threads (the driver draws on threads of its own).
double processorSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// VmHWM: the most memory the process has had resident, in KiB.
long peakResidentKib()
{
    FILE *status = std::fopen("/proc/self/status", "r");
    long kib = -1;
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::atol(line + 6);
    if (status != nullptr)
        std::fclose(status);
    return kib;
}

void report(double seconds)
{
    using GetString = const unsigned char *(*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(dlsym(RTLD_DEFAULT, "glGetString"));
    const unsigned char *renderer = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    const char *path = std::getenv("QUOBIX_COST_FILE");
    FILE *file = path != nullptr ? std::fopen(path, "w") : nullptr;
    if (file == nullptr)
        return;
    std::fprintf(file, "frames_per_second %.3f\nprocessor_ms_per_frame %.4f\npeak_resident_kib %ld\nrenderer %s\n",
                 frames / seconds, (processorSeconds() - processorFrom) * 1000.0 / frames, peakResidentKib(),
                 renderer != nullptr ? reinterpret_cast<const char *>(renderer) : "?");
    std::fclose(file);
}

// After each frame presented.
void presented()
{
    const Clock::time_point now = Clock::now();
    if (!started) {
        started = true;
        firstFrame = now;
    }
    if (!counting) {
        if (std::chrono::duration<double>(now - firstFrame).count() >= warmUpSeconds) {
            counting = true;
            countFrom = now;
            processorFrom = processorSeconds();
        }
        return;
    }
    ++frames;
    const double seconds = std::chrono::duration<double>(now - countFrom).count();
    if (seconds >= countedSeconds) {
        report(seconds);
        std::exit(0);
    }
}

template <typename Function> Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" void glXSwapBuffers(Display *display, GLXDrawable drawable)
{
    static const auto swap = real<void (*)(Display *, GLXDrawable)>("glXSwapBuffers");
    swap(display, drawable);
    presented();
}

extern "C" EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    static const auto swap = real<EGLBoolean (*)(EGLDisplay, EGLSurface)>("eglSwapBuffers");
    const EGLBoolean swapped = swap(display, surface);
    presented();
    return swapped;
}
