#pragma once
// The Animator component: plays animation clips on its object's subtree. Clips are kept by name; Play()
// starts the default clip, Play(name) another, always from the start. Curves are sampled after LateUpdate
// (the frame loop's animation phase) on scaled time times `speed`; clip events call named methods
// (engine/media/EventMethods.h) on the components of this object, each exactly once as the clip passes its
// time, also when one frame jumps past it or past a loop's end.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/media/AnimationClip.h"

namespace engine {

class Animator : public Component {
public:
    std::string_view TypeName() const override { return "Animator"; }

    // --- Clips ---
    // Adds (or replaces, by name) a clip; `name` defaults to the clip's own name. The first clip added is
    // the default clip unless SetDefaultClip names another.
    void AddClip(AnimationClipPtr clip, std::string name = {});
    void RemoveClip(std::string_view name);
    AnimationClipPtr GetClip(std::string_view name) const;
    int clipCount() const { return int(clips_.size()); }
    AnimationClipPtr defaultClip() const;
    void SetDefaultClip(std::string name) { defaultName_ = std::move(name); }

    // --- Playback ---
    // Starts the default clip (false when there is none).
    bool Play();
    // Starts the named clip from its beginning, sampling its first frame at once; false (logged) when unknown.
    bool Play(std::string_view name);
    // Stops where it is; the animated properties keep their current values.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && currentName_ == name; }
    // The clip being played (or last played), and its length in seconds (0 when none).
    AnimationClipPtr currentClip() const { return current_; }
    const std::string& currentClipName() const { return currentName_; }
    float currentClipLength() const { return current_ ? current_->length : 0.0f; }
    // Time within the current clip, in seconds.
    float time() const { return time_; }
    // Jumps to `seconds` without firing the events in between; samples at once.
    void SetTime(float seconds);
    // Applies the current clip at the current time (also when stopped).
    void Sample();

    float speed = 1;          // multiplies scaled time; negative values count as 0
    bool playOnAwake = true;  // play the default clip when enabled

    // --- Frame loop ---
    // Advances by `dt` seconds of clip time: fires the events passed, then samples.
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    ~Animator() override;

    // The template properties (engine/core/Properties.h).
    static const PropertyList<Animator>& Fields();
    const PropertyListBase* Properties() const override;

private:
    struct Entry {
        std::string name;
        AnimationClipPtr clip;
        std::string resourcePath;  // where it was loaded from; empty for a clip carried inline
    };
    const Entry* Find(std::string_view name) const;
    bool FireEvents(float from, float to, bool includeTo);
    void Apply(float t);
    void Register();

    std::vector<Entry> clips_;
    std::string defaultName_;
    AnimationClipPtr current_;
    std::string currentName_;
    float time_ = 0;
    bool playing_ = false;
    bool atEnd_ = false;            // a clamped clip reached its end: its events are done
    std::uint64_t playSerial_ = 0;  // changes on every Play/Stop, so an event's method can restart the clip
    std::set<std::string, std::less<>> warned_;  // methods without a receiver, warned about once
    bool registered_ = false;
};

// Loads a clip through Resources ("Anim/RewardShow" -> Resources/Anim/RewardShow.anim); null when missing.
AnimationClipPtr LoadAnimationClip(const std::string& resourcePath);

}  // namespace engine
