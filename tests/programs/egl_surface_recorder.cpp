// Preloaded into an ES build's program by its tests: writes down the EGL config of each window
// surface the program makes and the context first drawn on it, for the tests to read.
//
// A window's X visual does not name its EGL config (many configs share a visual), so the config is
// taken where the toolkit hands it to EGL. Each line of the file named by QUOBIX_EGL_RECORD is
//   config WINDOW ATTRIBUTE VALUE    every attribute of the config that EGL knows
//   surface WINDOW ATTRIBUTE VALUE   the surface's render buffer
//   context WINDOW ATTRIBUTE VALUE   the client version of the context made current on it
//   version WINDOW TEXT              that context's GL_VERSION
// with attributes as EGL numbers them, in decimal. Nothing is written to the program's output.
#include <EGL/egl.h>
#include <GLES/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// EGL 1.5's config attributes lie in this range; those that an implementation does not have are
// left out, as eglGetConfigAttrib refuses them.
constexpr EGLint kFirstConfigAttribute = EGL_BUFFER_SIZE;
constexpr EGLint kLastConfigAttribute = EGL_CONFORMANT;

// The window of each surface made, until a context has been made current on it.
std::map<EGLSurface, EGLNativeWindowType> unseenSurfaces;

template <typename Function> Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// One line, appended and closed at once: the program may end at any moment.
void record(const char *kind, EGLNativeWindowType window, const std::string &rest)
{
    const char *path = std::getenv("QUOBIX_EGL_RECORD");
    FILE *file = path != nullptr ? std::fopen(path, "a") : nullptr;
    if (file == nullptr)
        return;
    std::fprintf(file, "%s %lu %s\n", kind, static_cast<unsigned long>(window), rest.c_str());
    std::fclose(file);
}

std::string attributeLine(EGLint attribute, EGLint value)
{
    return std::to_string(attribute) + " " + std::to_string(value);
}

} // namespace

extern "C" EGLSurface eglCreateWindowSurface(EGLDisplay display, EGLConfig config, EGLNativeWindowType window,
                                             const EGLint *attributes)
{
    using Create = EGLSurface (*)(EGLDisplay, EGLConfig, EGLNativeWindowType, const EGLint *);
    static const Create create = real<Create>("eglCreateWindowSurface");
    const EGLSurface surface = create(display, config, window, attributes);
    if (surface == EGL_NO_SURFACE)
        return surface;
    for (EGLint attribute = kFirstConfigAttribute; attribute <= kLastConfigAttribute; ++attribute) {
        EGLint value = 0;
        if (eglGetConfigAttrib(display, config, attribute, &value))
            record("config", window, attributeLine(attribute, value));
    }
    EGLint buffer = 0;
    if (eglQuerySurface(display, surface, EGL_RENDER_BUFFER, &buffer))
        record("surface", window, attributeLine(EGL_RENDER_BUFFER, buffer));
    unseenSurfaces[surface] = window;
    return surface;
}

extern "C" EGLBoolean eglMakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read, EGLContext context)
{
    using MakeCurrent = EGLBoolean (*)(EGLDisplay, EGLSurface, EGLSurface, EGLContext);
    static const MakeCurrent makeCurrent = real<MakeCurrent>("eglMakeCurrent");
    const EGLBoolean made = makeCurrent(display, draw, read, context);
    const auto unseen = unseenSurfaces.find(draw);
    if (!made || context == EGL_NO_CONTEXT || unseen == unseenSurfaces.end())
        return made;
    EGLint version = 0;
    if (eglQueryContext(display, context, EGL_CONTEXT_CLIENT_VERSION, &version))
        record("context", unseen->second, attributeLine(EGL_CONTEXT_CLIENT_VERSION, version));
    const auto *text = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    record("version", unseen->second, text != nullptr ? text : "");
    unseenSurfaces.erase(unseen);
    return made;
}
