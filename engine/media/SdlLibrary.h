#pragma once
// SDL2 opened at run time. Only a front end that shows a window, or plays sound through SDL, loads it: a
// headless run and the test programs never map the windowing library (nor its display and sound stacks).
// The header gives SDL's types and constants; calls go through the table.
#include <SDL2/SDL.h>

#include <string>

namespace engine::sdl {

#define DRESSUP_SDL_FUNCTIONS(X)                                                                             \
    X(SDL_CloseAudioDevice) X(SDL_CreateRenderer) X(SDL_CreateTexture) X(SDL_CreateWindow) X(SDL_Delay)      \
    X(SDL_DestroyRenderer) X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_GetError)                        \
    X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) X(SDL_GetRendererOutputSize)                 \
    X(SDL_GetWindowSize) X(SDL_InitSubSystem) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_PollEvent) \
    X(SDL_QuitSubSystem) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent) X(SDL_SetHint)            \
    X(SDL_SetRenderDrawColor) X(SDL_StartTextInput) X(SDL_StopTextInput) X(SDL_UpdateTexture)

struct Api {
#define DRESSUP_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    DRESSUP_SDL_FUNCTIONS(DRESSUP_SDL_MEMBER)
#undef DRESSUP_SDL_MEMBER
};

// The library, loaded on the first call and kept for the process; null when it cannot be loaded (`error`
// then says why, every time it is asked).
const Api* Load(std::string* error = nullptr);

}  // namespace engine::sdl
