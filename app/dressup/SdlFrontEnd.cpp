// The SDL2 window front end.
#include "app/dressup/SdlFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/SdlLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"

namespace dressup {

// Runs the game in a resizable SDL2 window, carrying a fixed-size picture out to it and its input
// events back. Each pass of the loop in Run drains the waiting events, ticks the engine once,
// redraws if the picture or the window changed, then sleeps until the next frame is due. One
// fitted rectangle serves both to place the picture and to map the mouse back into it, so both
// must use the same output size. SDL objects are created from subsystem to texture and released in
// reverse.
Letterbox FitFramebuffer(int fbW, int fbH, int winW, int winH) {
    Letterbox b;
    // With a size that is zero or negative the box stays all zeros, which WindowToScreen takes as
    // "no picture".
    if (fbW <= 0 || fbH <= 0 || winW <= 0 || winH <= 0) return b;
    // Scale by the tighter axis; the other axis gets bars.
    if (std::int64_t(winW) * fbH <= std::int64_t(winH) * fbW) {
        // Full width, bars above and below. 1920 x 1080 in 1280 x 1024: 1280*1080 is less than
        // 1024*1920, so the box is 1280 x 720 with y = 152. The 64-bit products compare the
        // proportions without division or int overflow.
        b.w = winW;
        b.h = int(std::lround(double(winW) * fbH / fbW));
    } else {
        // Full height, bars left and right. 1920 x 1080 in 1280 x 600 gives 1067 x 600 with x =
        // 106; the odd pixel left over goes to the right bar.
        b.h = winH;
        b.w = int(std::lround(double(winH) * fbW / fbH));
    }
    b.x = (winW - b.w) / 2;
    b.y = (winH - b.h) / 2;
    return b;
}

// Takes off the bar, scales to framebuffer pixels, clamps, then flips y. With the box at y = 152,
// 1280 x 720, and a 1920 x 1080 framebuffer, window point (640, 512) becomes (960, 540).
engine::Vector2 WindowToScreen(const Letterbox& box, int fbW, int fbH, float wx, float wy) {
    if (box.w <= 0 || box.h <= 0) return {0, 0};
    float fx = (wx - float(box.x)) * float(fbW) / float(box.w);
    float fy = (wy - float(box.y)) * float(fbH) / float(box.h);
    // Stopping half a pixel short of the far edge keeps x inside the last column. After the flip,
    // y runs from 0.5 at the bottom to fbH at the top.
    fx = std::clamp(fx, 0.0f, float(fbW) - 0.5f);
    fy = std::clamp(fy, 0.0f, float(fbH) - 0.5f);
    return {fx, float(fbH) - fy};  // the engine counts from the bottom
}

namespace {

// The three range checks add an offset to the first key of a run, so A to Z, Num0 to Num9 and F1
// to F12 must stay consecutive in engine::Key. A key without a mapping gives Unknown, which the
// event loop drops.
engine::Key MapKey(SDL_Keycode k) {
    using engine::Key;
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Unknown;
    }
}

// Editing keys repeat while held, as a phone keyboard's do; others fire once per press.
bool Repeats(engine::Key k) {
    using engine::Key;
    return k == Key::Backspace || k == Key::Delete || k == Key::Left || k == Key::Right;
}

// Has no fields: the window, the timing and the frame state are all locals of Run.
class SdlFrontEnd : public FrontEnd {
public:
    // Blocks until the window closes, the engine asks to quit or the --frames count runs out, then
    // returns 0. A failed setup returns 2 after undoing the steps already done.
    int Run(engine::Engine& engine, const Options& o) override {
        std::string why;
        const engine::sdl::Api* lib = engine::sdl::Load(&why);
        if (!lib) {
            std::fprintf(stderr, "dressup: cannot open a window (%s); run with --headless\n", why.c_str());
            return 2;
        }
        if (lib->SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "dressup: cannot open a window (%s); run with --headless\n", lib->SDL_GetError());
            return 2;
        }
        // Read once: the texture gets this size for the whole run, and a frame of another size is
        // not uploaded.
        const int fbW = engine::Screen::width(), fbH = engine::Screen::height();
        SDL_Window* window = lib->SDL_CreateWindow("dressup", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            std::fprintf(stderr, "dressup: cannot open a window (%s); run with --headless\n", lib->SDL_GetError());
            lib->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return 2;
        }
        // SDL reads this hint when a texture is created, so it has to be set before
        // SDL_CreateTexture.
        lib->SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_Renderer* sdl = lib->SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without an accelerated renderer, drawing falls back to software, which is not asked for
        // vsync; the timer at the end of the loop paces both.
        if (!sdl) sdl = lib->SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // RGBA32 means the bytes R, G, B, A in memory on either byte order. A missing renderer
        // also leaves the texture null, so one check below covers both failures.
        SDL_Texture* texture =
            sdl ? lib->SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, fbW, fbH) : nullptr;
        if (!texture) {
            std::fprintf(stderr, "dressup: cannot draw into the window (%s)\n", lib->SDL_GetError());
            if (sdl) lib->SDL_DestroyRenderer(sdl);
            lib->SDL_DestroyWindow(window);
            lib->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return 2;
        }
        lib->SDL_StartTextInput();
        // Sound through the desktop's output; without one the recording null device stays (logged).
        engine::AudioDevice::UseSdl();

        engine::Renderer renderer(engine);
        renderer.SetPresenting(true);
        const float dt = o.dt();
        const std::uint64_t freq = lib->SDL_GetPerformanceFrequency();
        // With a counter of 1,000,000,000 ticks a second and 60 fps this is about 16,666,667
        // ticks. The floor of 1 keeps the deadline moving at extreme rates.
        const std::uint64_t frameTicks = std::max<std::uint64_t>(1, std::uint64_t(double(freq) * dt));
        std::uint64_t nextFrame = lib->SDL_GetPerformanceCounter();
        // All ones is a count no real draw will have reached, so the first finished picture counts
        // as new.
        std::uint64_t shown = ~std::uint64_t(0);
        bool exposed = true;
        // Without --frames this is -1, and the countdown below acts only on positive values, so
        // the loop has no frame limit.
        int framesLeft = o.frames.value_or(-1);

        // Asks for both sizes on every event, since the window can be resized at any time. If 1280
        // window units cover 2560 output pixels, x = 640 becomes 1280 before it is mapped.
        auto pointer = [&](float wx, float wy) {
            int outW = 0, outH = 0, winW = 0, winH = 0;
            lib->SDL_GetRendererOutputSize(sdl, &outW, &outH);
            lib->SDL_GetWindowSize(window, &winW, &winH);
            // Mouse coordinates are in window units; the picture is placed in output pixels (high-DPI).
            float sx = winW > 0 ? float(outW) / float(winW) : 1.0f, sy = winH > 0 ? float(outH) / float(winH) : 1.0f;
            return WindowToScreen(FitFramebuffer(fbW, fbH, outW, outH), fbW, fbH, wx * sx, wy * sy);
        };

        bool running = true;
        while (running) {
            SDL_Event e;
            while (lib->SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
                            case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
                            case SDL_WINDOWEVENT_MINIMIZED:
                                // Out of sight: the app is in the background, and nobody looks.
                                engine.SetPaused(true);
                                renderer.SetPresenting(false);
                                break;
                            case SDL_WINDOWEVENT_RESTORED:
                            case SDL_WINDOWEVENT_SHOWN:
                                engine.SetPaused(false);
                                renderer.SetPresenting(true);
                                exposed = true;
                                break;
                            case SDL_WINDOWEVENT_EXPOSED:
                            case SDL_WINDOWEVENT_SIZE_CHANGED: exposed = true; break;
                            case SDL_WINDOWEVENT_CLOSE: running = false; break;
                            default: break;
                        }
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT)
                            engine::Input::PushPointerDown(pointer(float(e.button.x), float(e.button.y)));
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT)
                            engine::Input::PushPointerUp(pointer(float(e.button.x), float(e.button.y)));
                        break;
                    case SDL_MOUSEMOTION:
                        engine::Input::PushPointerMove(pointer(float(e.motion.x), float(e.motion.y)));
                        break;
                    case SDL_KEYDOWN:
                    case SDL_KEYUP: {
                        engine::Key k = MapKey(e.key.keysym.sym);
                        if (k == engine::Key::Unknown) break;
                        // Drops only repeated presses of keys that don't repeat; first presses and
                        // releases go through.
                        if (e.type == SDL_KEYDOWN && e.key.repeat && !Repeats(k)) break;
                        engine::InputEvent ev;
                        ev.type = e.type == SDL_KEYDOWN ? engine::InputEvent::Type::KeyDown
                                                        : engine::InputEvent::Type::KeyUp;
                        ev.key = k;
                        engine::Input::Push(ev);
                        break;
                    }
                    // Typed text arrives apart from the key events, so one keystroke can push both
                    // a key and text.
                    case SDL_TEXTINPUT: engine::Input::PushText(e.text.text); break;
                    default: break;
                }
            }
            if (!running) break;

            // The step is fixed at dt however long the last pass really took.
            engine.Tick(dt);
            if (engine.quitRequested()) break;
            // Counted after the tick: --frames 3 ticks three times and leaves before the third is
            // presented.
            if (framesLeft > 0 && --framesLeft == 0) break;

            if (renderer.drawCount() != shown || exposed) {
                const engine::Texture& fb = renderer.screen();
                // Uploads only a new picture of the texture's size. A window that was merely
                // exposed is repainted from what the texture already holds.
                if (renderer.drawCount() != shown && fb.width == fbW && fb.height == fbH && !fb.rgba.empty()) {
                    lib->SDL_UpdateTexture(texture, nullptr, fb.rgba.data(), fbW * 4);
                    shown = renderer.drawCount();
                }
                int outW = 0, outH = 0;
                lib->SDL_GetRendererOutputSize(sdl, &outW, &outH);
                Letterbox box = FitFramebuffer(fbW, fbH, outW, outH);
                SDL_Rect dst{box.x, box.y, box.w, box.h};
                // Clearing to black paints the bars, which the copy below doesn't cover.
                lib->SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
                lib->SDL_RenderClear(sdl);
                lib->SDL_RenderCopy(sdl, texture, nullptr, &dst);
                lib->SDL_RenderPresent(sdl);
                exposed = false;
            }

            // A steady 60 frames a second (or --fps): wait for the next frame's time; after a stall start
            // counting again rather than rushing to catch up.
            nextFrame += frameTicks;
            std::uint64_t now = lib->SDL_GetPerformanceCounter();
            if (now < nextFrame) {
                // Rounds down to whole milliseconds, so it may wake slightly early; as the
                // deadline advances from the previous deadline and not from now, the error doesn't
                // build up.
                lib->SDL_Delay(Uint32((nextFrame - now) * 1000 / freq));
            } else if (now - nextFrame > frameTicks * 4) {
                // Only a lag of more than four frames, about 67 ms at 60 fps, resets the clock; a
                // smaller one is made up by passes that don't wait.
                nextFrame = now;
            }
        }

        // Closing the window is the app leaving: it pauses (and saves) before it quits.
        engine.SetPaused(true);
        engine.RequestQuit();
        lib->SDL_StopTextInput();
        engine::AudioDevice::UseNull();  // closes the SDL output before its subsystem goes
        // The texture goes before its renderer, as destroying a renderer also frees its textures.
        lib->SDL_DestroyTexture(texture);
        lib->SDL_DestroyRenderer(sdl);
        lib->SDL_DestroyWindow(window);
        lib->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }
};

}  // namespace

// The class is local to this source, so other code gets it only through this function.
std::unique_ptr<FrontEnd> MakeSdlFrontEnd() { return std::make_unique<SdlFrontEnd>(); }

}  // namespace dressup
