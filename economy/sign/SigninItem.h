#pragma once
// One day cell of the sign-in calendar, bound to an instance of "prefabs/SigninItem" (or the calendar's
// end cell): the day's label, its reward picture and amount, the "ads" badge of a garment given after a
// video, the stamp of a signed day, and for today the shine, the light and a pulse.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "state/TableRecords.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class SigninItem {
public:
    // Builds the cell for `row`; `signinDay` is the number of days signed so far and `today` whether the
    // row's day is the one to sign now (it shines and pulses).
    SigninItem(engine::GameObject* cell, const SigninTable& row, int signinDay, bool today);
    ~SigninItem();
    SigninItem(const SigninItem&) = delete;
    SigninItem& operator=(const SigninItem&) = delete;

    // --- Fields, in declaration order ---
    engine::Ref<engine::RectTransform> transform;
    SigninTable row;
    engine::Ref<engine::Image> show;       // "show"
    engine::Ref<engine::Image> light;      // "Light/Image"
    engine::Ref<engine::Text> num;         // "num"
    engine::Ref<engine::GameObject> Signined;  // "Signined"
    engine::Ref<engine::Image> yes;        // "Signined/yes"
    engine::tween::Sequence stampTween;
    engine::tween::Sequence pulseTween;

    // The stamp: the pulse stops, the mark lands in three 0.3 s steps, then `callback` runs.
    void playSignedTW(std::function<void()> callback);
};
