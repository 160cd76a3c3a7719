#pragma once
// Animation clips: keyframed properties of an object's subtree (addressed by relative path) and events at
// points in time that call a named method on the animated object. Clips are JSON (docs/content.md), loaded
// from Resources ("Anim/RewardShow" -> Anim/RewardShow.anim) or carried inline in a template's Animator.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// What a curve drives on its target object.
enum class ClipProperty {
    AnchoredPositionX,  // "anchoredPosition.x"
    AnchoredPositionY,  // "anchoredPosition.y"
    ScaleX,             // "scale.x"
    ScaleY,             // "scale.y"
    Rotation,           // "rotation" (local z, degrees)
    Alpha,              // "alpha": the target's CanvasGroup when it has one, else its Graphic's colour
    Active,             // "active": on when the value is at least 0.5; always stepped
};
std::string_view ClipPropertyName(ClipProperty p);
bool ParseClipProperty(std::string_view name, ClipProperty& out);

struct Keyframe {
    float time = 0;
    float value = 0;
    // Constant: the value holds until the next key (a step); otherwise it moves linearly towards it.
    bool constant = false;
};

struct ClipCurve {
    std::string path;  // relative to the animated object; empty = the object itself
    ClipProperty property = ClipProperty::AnchoredPositionX;
    std::vector<Keyframe> keys;  // sorted by time
    // The value at `time`: the first key's before it, the last key's after it.
    float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    // Optional argument: a method taking a string gets `stringParameter`, one taking a number gets
    // `numberParameter` (rounded for integers).
    std::string stringParameter;
    float numberParameter = 0;
};

enum class ClipWrap {
    Once,          // plays to the end, holds the last frame and stops
    Loop,          // starts over at the end
    ClampForever,  // holds the last frame and keeps "playing"
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    ClipWrap wrap = ClipWrap::Once;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time (stable: equal times keep their order)

    // Parses the JSON form. Null with `error` set when the clip is malformed (unknown property, a key
    // without a time, a negative length...). `fallbackName` names a clip without a "name".
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string fallbackName,
                                                   std::string* error = nullptr);
    static std::shared_ptr<AnimationClip> FromJsonText(std::string_view text, std::string fallbackName,
                                                       std::string* error = nullptr);
    nlohmann::json ToJson() const;

    // Events with from <= time < to, or from <= time <= to when `includeTo`, in time order.
    void EventsInRange(float from, float to, bool includeTo, std::vector<const AnimationEvent*>& out) const;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
