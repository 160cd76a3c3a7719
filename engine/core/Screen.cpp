/*
 * Holds the screen size, the dots per inch and an optional pair of conversion functions in one
 * shared state, which the world and screen conversions read on each call.
 */
#include "engine/core/Screen.h"

#include <utility>

namespace engine {

namespace {
struct ScreenState {
    int width = 1920, height = 1080;
    float dpi = 160;
    std::function<Vector2(Vector2)> toScreen, toWorld;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
void Screen::SetSize(int width, int height) {
    // Kept at 1 or more because ScreenToWorld divides by it.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 160; }

Vector2 WorldToScreen(Vector2 world) {
    if (S().toScreen) return S().toScreen(world);
    // On a 960 x 540 screen, world (1920, 540) becomes pixel (960, 270).
    return {world.x * float(S().width) / kReferenceWidth, world.y * float(S().height) / kReferenceHeight};
}
Vector2 ScreenToWorld(Vector2 screen) {
    if (S().toWorld) return S().toWorld(screen);
    return {screen.x * kReferenceWidth / float(S().width), screen.y * kReferenceHeight / float(S().height)};
}
void SetWorldScreenConversion(std::function<Vector2(Vector2)> toScreen, std::function<Vector2(Vector2)> toWorld) {
    S().toScreen = std::move(toScreen);
    S().toWorld = std::move(toWorld);
}

}  // namespace engine
