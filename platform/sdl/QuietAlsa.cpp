#include "platform/sdl/QuietAlsa.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define COOK_QUIET_ALSA 1
#endif

namespace engine::sdl {

#ifdef COOK_QUIET_ALSA

namespace {

// ALSA's error handler type; a null handler puts back the library's own, which prints.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                              ...);
using SetErrorHandler = int (*)(ErrorHandler);

void dropLine(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// The library is opened by name rather than linked: SDL loads the same one when it probes ALSA,
// so the handler set here is the one its probe meets, and a build without ALSA needs nothing.
QuietAlsa::QuietAlsa() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    setHandler_ = dlsym(library_, "snd_lib_error_set_handler");
    if (setHandler_) reinterpret_cast<SetErrorHandler>(setHandler_)(dropLine);
}

QuietAlsa::~QuietAlsa() {
    if (setHandler_) reinterpret_cast<SetErrorHandler>(setHandler_)(nullptr);
    if (library_) dlclose(library_);
}

#else

QuietAlsa::QuietAlsa() {}
QuietAlsa::~QuietAlsa() {}

#endif

}  // namespace engine::sdl
