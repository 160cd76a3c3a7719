#pragma once
// The desktop window: shows the engine's framebuffer scaled to fit (letterboxed), turns the mouse into the
// one pointer and the keyboard into keys and text, and delivers focus, minimise and close to the engine.
#include <memory>

#include "app/dressup/FrontEnd.h"
#include "engine/core/Math.h"

namespace dressup {

std::unique_ptr<FrontEnd> MakeSdlFrontEnd();

// Where a framebuffer of fbW x fbH lands in a window of winW x winH: the largest centred rect of the same
// proportions (x, y from the window's top-left).
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
};
Letterbox FitFramebuffer(int fbW, int fbH, int winW, int winH);
// A window point (pixels from the top-left) as a screen point (framebuffer pixels from the bottom-left);
// points in the bars are clamped to the picture's edge.
engine::Vector2 WindowToScreen(const Letterbox& box, int fbW, int fbH, float wx, float wy);

}  // namespace dressup
