/*
 * Queues input events and, once per frame, turns them into the key and pointer state that the
 * queries read. The push functions only append, so an event does not show in KeyDown or
 * PointerPosition until the next BeginFrame. BeginFrame also returns the batch, whose events can
 * then go one by one through Dispatch to the installed callback. Everything but the multi-touch
 * flag lives in one static InputState.
 */
#include "engine/core/Input.h"

#include <array>
#include <cctype>
#include <string_view>

namespace engine {

bool Input::multiTouchEnabled = false;

namespace {
// F12 has to stay the last enumerator; a key added after it would get no slot of its own and fall
// to slot 0 in Index.
constexpr std::size_t kKeys = std::size_t(Key::F12) + 1;
// down and pointerDown last for one frame, while held and pointerHeld last until the matching up
// event.
struct InputState {
    std::deque<InputEvent> queue;
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    bool pointerDown = false;
    bool pointerHeld = false;
    Vector2 pointer{};
    std::function<void(const InputEvent&)> dispatcher;
};
InputState& S() {
    static InputState s;
    return s;
}
// Keeps array access in range: values past the end share slot 0 with Key::Unknown.
std::size_t Index(Key k) { return std::size_t(k) < kKeys ? std::size_t(k) : 0; }
}  // namespace

Key KeyFromName(std::string_view name) {
    std::string n;
    for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1) {
        char c = n[0];
        // Depends on A to Z, and below on Num0 to Num9, being consecutive in the enum: 'c' gives A
        // + 2, which is C.
        if (c >= 'a' && c <= 'z') return Key(int(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return Key(int(Key::Num0) + (c - '0'));
    }
    // A lone "f" was already taken as the letter. "f10" builds v = 1, then 10, and gives F1 + 9;
    // "f0" and "f13" give Unknown.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int v = 0;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (n[i] < '0' || n[i] > '9') return Key::Unknown;
            v = v * 10 + (n[i] - '0');
        }
        if (v >= 1 && v <= 12) return Key(int(Key::F1) + v - 1);
        return Key::Unknown;
    }
    static const std::pair<const char*, Key> names[] = {
        {"escape", Key::Escape}, {"esc", Key::Escape},       {"back", Key::Back},
        {"return", Key::Return}, {"enter", Key::Return},     {"backspace", Key::Backspace},
        {"delete", Key::Delete}, {"tab", Key::Tab},          {"space", Key::Space},
        {"left", Key::Left},     {"right", Key::Right},      {"up", Key::Up},
        {"down", Key::Down},     {"home", Key::Home},        {"end", Key::End},
    };
    for (auto& [s, k] : names)
        if (n == s) return k;
    return Key::Unknown;
}

void Input::Push(InputEvent e) { S().queue.push_back(std::move(e)); }
namespace {
InputEvent Event(InputEvent::Type t, Vector2 p, engine::Key k = engine::Key::Unknown, std::string text = {}) {
    InputEvent e{t, p, k, std::move(text)};
    return e;
}
}  // namespace
void Input::PushPointerDown(Vector2 p) { Push(Event(InputEvent::Type::PointerDown, p)); }
void Input::PushPointerMove(Vector2 p) { Push(Event(InputEvent::Type::PointerMove, p)); }
void Input::PushPointerUp(Vector2 p) { Push(Event(InputEvent::Type::PointerUp, p)); }
// Both events land in the same batch, so for that frame KeyDown is true while Key is already
// false. They carry the pointer position of the last BeginFrame, not that of moves still queued.
void Input::PushKey(engine::Key k) {
    Push(Event(InputEvent::Type::KeyDown, S().pointer, k));
    Push(Event(InputEvent::Type::KeyUp, S().pointer, k));
}
void Input::PushText(std::string utf8) { Push(Event(InputEvent::Type::Text, S().pointer, engine::Key::Unknown, std::move(utf8))); }

bool Input::KeyDown(engine::Key k) { return S().down[Index(k)]; }
bool Input::Key(engine::Key k) { return S().held[Index(k)]; }
bool Input::PointerDownThisFrame() { return S().pointerDown; }
bool Input::PointerHeld() { return S().pointerHeld; }
Vector2 Input::PointerPosition() { return S().pointer; }

std::deque<InputEvent> Input::BeginFrame() {
    auto& s = S();
    // Only the one-frame flags are cleared; held keys carry over until their KeyUp arrives.
    s.down.fill(false);
    s.pointerDown = false;
    std::deque<InputEvent> events;
    // The swap empties the queue in one step, so events pushed after it wait for the next frame.
    events.swap(s.queue);
    for (auto& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                // A press and release within one frame leave pointerDown true and pointerHeld
                // false, so a quick tap is still seen.
                s.pointerDown = s.pointerHeld = true;
                s.pointer = e.position;
                break;
            case InputEvent::Type::PointerMove: s.pointer = e.position; break;
            case InputEvent::Type::PointerUp:
                s.pointerHeld = false;
                s.pointer = e.position;
                break;
            case InputEvent::Type::KeyDown:
                // A further KeyDown for a key already held counts as pressed again in this frame.
                s.down[Index(e.key)] = true;
                s.held[Index(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp: s.held[Index(e.key)] = false; break;
            // Text changes no query state; it reaches its reader only through the returned list.
            case InputEvent::Type::Text: break;
        }
    }
    return events;
}

void Input::SetDispatcher(std::function<void(const InputEvent&)> dispatch) { S().dispatcher = std::move(dispatch); }
// Without a dispatcher the event is dropped, not kept for later.
void Input::Dispatch(const InputEvent& e) {
    if (S().dispatcher) S().dispatcher(e);
}
void Input::Reset() {
    auto& s = S();
    // The dispatcher goes too: it belongs to the event system of the engine being replaced.
    s = InputState{};
}

}  // namespace engine
