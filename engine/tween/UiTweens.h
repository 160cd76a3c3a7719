#pragma once
// Tweens of interface widgets: colour and alpha of a graphic (Image, Text), alpha of a canvas group, the value
// of a slider, and text typed in. Each is bound to its widget (dies with it; found by Kill(widget)).
// A null widget gives an empty handle and a warning.
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Graphic;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace engine::tween {

// --- Colour and alpha ---
Tween DOColor(Graphic* graphic, Color to, float duration);
Tween DOFade(Graphic* graphic, float alpha, float duration);  // alpha only; the colour stays
Tween DOFade(CanvasGroup* group, float alpha, float duration);

// --- Slider value (through the slider's own setter, so its on-value-changed hears every step) ---
Tween DOValue(Slider* slider, float to, float duration, bool snapping = false);

// --- Typed text ---
// The text grows from empty to `to` one character (code point) at a time, evenly over the duration. With
// richText a tag (<b>, <i>, <size=..>, <color=..> and their ends) comes in whole, together with the
// character before it; it never shows half-typed.
Tween DOText(Text* text, std::string to, float duration, bool richText = true);

}  // namespace engine::tween
