#pragma once
// The one input queue. Front ends (the SDL window, a headless script, a test) push events; the frame loop's
// input phase hands this frame's events to the event system (engine/ui) and updates the key queries.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Unknown, Escape, Back, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
Key KeyFromName(std::string_view name);  // "W", "escape", "return", "f1"... ; Unknown when not known

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
    Type type;
    Vector2 position;  // screen pixels, origin bottom-left (front ends convert from their own)
    Key key = Key::Unknown;
    std::string text;  // typed text (UTF-8) for Type::Text
};

class Input {
public:
    // --- Feeding (front ends) ---
    static void Push(InputEvent e);
    static void PushPointerDown(Vector2 screen);
    static void PushPointerMove(Vector2 screen);
    static void PushPointerUp(Vector2 screen);
    static void PushKey(Key k);  // down and up in one frame
    static void PushText(std::string utf8);

    // --- Queries (game code) ---
    static bool KeyDown(Key k);  // pressed this frame
    static bool Key(engine::Key k);  // held
    static bool PointerDownThisFrame();
    static bool PointerHeld();
    static Vector2 PointerPosition();
    static bool multiTouchEnabled;

    // --- Frame loop ---
    // Takes the events queued for this frame and updates the queries; the event system consumes the list.
    static std::deque<InputEvent> BeginFrame();
    // The event system installs itself here (called from the input phase with this frame's events).
    static void SetDispatcher(std::function<void(const InputEvent&)> dispatch);
    static void Dispatch(const InputEvent& e);
    // Clears the queue, the key and pointer state and the dispatcher (each new Engine starts clean).
    static void Reset();
};

}  // namespace engine
