#pragma once
// The screen as the front end reports it: size in pixels and dots per inch; and the conversion between
// world (screen-space canvas units) and screen pixels.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);  // headless default 1920 x 1080
    static void SetDpi(float dpi);               // headless default 160
};

// The reference canvas the game is laid out on.
inline constexpr float kReferenceWidth = 1920;
inline constexpr float kReferenceHeight = 1080;

// World units are screen-space canvas units (origin bottom-left). Until the canvas scaler installs its own
// conversion, world = reference pixels stretched to the screen on each axis.
Vector2 WorldToScreen(Vector2 world);
Vector2 ScreenToWorld(Vector2 screen);
// The canvas scaler installs the exact conversion (a scale and offset); empty functions restore the default.
void SetWorldScreenConversion(std::function<Vector2(Vector2)> toScreen, std::function<Vector2(Vector2)> toWorld);

}  // namespace engine
