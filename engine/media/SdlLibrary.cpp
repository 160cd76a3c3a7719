/*
 * Opens SDL2 with dlopen and fills a table of function pointers through dlsym, once per process.
 * Load does this under a once flag; later calls only read the stored outcome, so each caller gets
 * the same table or the same failure text.
 */
#include "engine/media/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::sdl {

const Api* Load(std::string* error) {
    static std::once_flag once;
    static Api api;
    static bool loaded = false;
    static std::string failure;
    std::call_once(once, [] {
        void* lib = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = ::dlerror();
            failure = std::string("cannot load SDL2: ") + (why ? why : "unknown reason");
            return;
        }
        bool all = true;
#define DRESSUP_SDL_RESOLVE(name)                                                 \
    api.name = reinterpret_cast<decltype(api.name)>(::dlsym(lib, #name));       \
    if (!api.name) {                                                              \
        all = false;                                                              \
        if (failure.empty()) failure = "SDL2 has no " #name;                      \
    }
        // The whole table has to resolve: one missing symbol makes Load return null, and the
        // failure text names the first.
        DRESSUP_SDL_FUNCTIONS(DRESSUP_SDL_RESOLVE)
#undef DRESSUP_SDL_RESOLVE
        loaded = all;  // the library stays mapped for the process: SDL keeps threads of its own
    });
    if (!loaded && error) *error = failure;
    return loaded ? &api : nullptr;
}

}  // namespace engine::sdl
