// Animator: clip playback, event firing and property sampling.
#include "engine/media/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Properties.h"
#include "engine/media/EventMethods.h"
#include "engine/media/FrameHook.h"
#include "engine/media/MediaAssets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// A frame that jumps over more loop cycles than this (a tiny clip and a huge dt) skips the events of the
// cycles beyond it rather than stalling the frame.
constexpr int kMaxCyclesPerFrame = 1000;

// Called for each registered animator in the animation phase. An inactive or disabled one is
// skipped, which freezes its clip time rather than ending playback.
void StepAnimator(Animator& a, float dt) {
    if (a.isActiveAndEnabled()) a.Advance(dt);
}

using AnimatorSet = media_detail::FrameHookedSet<Animator, &StepAnimator, Phase::Animation>;
AnimatorSet& Animators() { return AnimatorSet::Current(); }

// Only real changes go through, so a clip holding still leaves the picture unchanged (nothing redraws).
void SetAlpha(GameObject& g, float alpha) {
    if (auto* group = g.GetComponent<CanvasGroup>()) {
        // Compares with the clamped value, so a curve that overshoots to 1.2 on a group already at
        // 1 does not count as a change.
        if (group->alpha() != Clamp01(alpha)) group->SetAlpha(alpha);
        return;
    }
    if (auto* graphic = g.GetComponent<Graphic>()) {
        if (graphic->color().a != alpha) graphic->SetAlpha(alpha);
    }
}

}  // namespace

Animator::~Animator() {
    // The frame set holds a plain pointer to this component, so it has to be taken out before the
    // memory goes away.
    if (registered_) Animators().Remove(this);
}

// Awake, OnEnable and Play all call this, so whichever comes first registers the component; the
// flag keeps it from being added twice.
void Animator::Register() {
    if (registered_) return;
    registered_ = true;
    Animators().Add(this);
}

void Animator::Awake() { Register(); }

// Runs on every enable, so with playOnAwake set, switching the object off and on restarts the
// default clip from the beginning.
void Animator::OnEnable() {
    Register();
    if (playOnAwake && defaultClip()) Play();
}

// Only ends playback; the destructor does the unregistering.
void Animator::OnDestroy() {
    playing_ = false;
}

// --- Clips ---

const Animator::Entry* Animator::Find(std::string_view name) const {
    for (const auto& e : clips_)
        if (e.name == name) return &e;
    return nullptr;
}

// Ignores a null clip, so each entry holds a valid pointer and the other methods use it unchecked.
void Animator::AddClip(AnimationClipPtr clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    for (auto& e : clips_)
        if (e.name == name) {
            // Replacing keeps the entry's position, so the first clip remains the fallback
            // default. The old resource path is dropped because it no longer describes this clip.
            // A playing clip is unaffected, since current_ holds its own reference.
            e.clip = std::move(clip);
            e.resourcePath.clear();
            return;
        }
    clips_.push_back({std::move(name), std::move(clip), {}});
}

// A clip that is playing carries on after its entry is removed, because current_ shares ownership.
void Animator::RemoveClip(std::string_view name) {
    std::erase_if(clips_, [&](const Entry& e) { return e.name == name; });
}

AnimationClipPtr Animator::GetClip(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->clip : nullptr;
}

// A default name that matches no entry falls back to the first clip, the same choice Play() makes.
AnimationClipPtr Animator::defaultClip() const {
    if (!defaultName_.empty())
        if (const Entry* e = Find(defaultName_)) return e->clip;
    return clips_.empty() ? nullptr : clips_.front().clip;
}

// --- Playback ---

bool Animator::Play() {
    if (!defaultName_.empty() && Find(defaultName_)) return Play(defaultName_);
    if (clips_.empty()) return false;
    return Play(std::string(clips_.front().name));
}

bool Animator::Play(std::string_view name) {
    const Entry* e = Find(name);
    if (!e) {
        Log::Warning("Animator: no clip \"" + std::string(name) + "\" on \"" +
                     (gameObject() ? gameObject()->Path() : std::string()) + "\"");
        return false;
    }
    // Tells a FireEvents loop further up the stack that playback changed, even when the same clip
    // is started again.
    ++playSerial_;
    current_ = e->clip;
    currentName_ = e->name;
    time_ = 0;
    atEnd_ = false;
    playing_ = true;
    Register();
    // Shows the first frame at once but fires nothing. An event at time 0 fires on the first
    // Advance that moves time, whose range includes its start.
    Apply(0);
    return true;
}

void Animator::Stop() {
    // Counts as a playback change too, so an event method that stops the animator also cancels the
    // remaining events of that frame.
    ++playSerial_;
    playing_ = false;
}

void Animator::SetTime(float seconds) {
    if (!current_) return;
    float len = current_->length;
    seconds = std::max(0.0f, seconds);
    // On a looping clip of length 2, a time of 5 becomes 1 and a time of exactly 2 becomes 0.
    // Other wraps clamp, so 5 becomes 2.
    if (current_->wrap == ClipWrap::Loop && len > 0) seconds = std::fmod(seconds, len);
    else seconds = std::min(seconds, len);
    time_ = seconds;
    // Recomputed on each jump: going back from the end of a clamped clip lets its later events
    // fire again, while jumping to the end silences them.
    atEnd_ = current_->wrap != ClipWrap::Loop && seconds >= len;
    Apply(time_);
}

void Animator::Sample() {
    if (current_) Apply(time_);
}

// Moves time, applies the pose and then fires events, so an event method sees the object at its
// new time. After FireEvents returns false no member may be touched, since this component may be
// gone.
void Animator::Advance(float dt) {
    if (!playing_ || !current_) return;
    AnimationClipPtr clip = current_;  // stays alive while its events run
    const float len = clip->length;
    // A negative speed or dt counts as 0, so time does not run backwards.
    const float step = std::max(0.0f, speed) * std::max(0.0f, dt);
    float from = time_;
    float to = time_ + step;

    if (clip->wrap == ClipWrap::Loop && len > 0) {
        // Each pass over the end fires [from, len]; the next cycle starts at 0, so an event at 0 and one at
        // the end each fire once per cycle.
        int cycles = 0;
        // With length 1, time 0.8 and a step of 1.5, `to` is 2.3: two passes over the end leave
        // wrapped at 0.3. The events fired are those in [0.8, 1], [0, 1] and [0, 0.3).
        float wrapped = to;
        while (wrapped >= len) {
            wrapped -= len;
            // At the cap, fmod removes the remaining cycles in one go and ends the loop, because
            // its result is below len.
            if (++cycles >= kMaxCyclesPerFrame) wrapped = std::fmod(wrapped, len);
        }
        time_ = wrapped;
        Apply(time_);
        for (int i = 0; i < std::min(cycles, kMaxCyclesPerFrame); ++i) {
            if (!FireEvents(from, len, true)) return;
            from = 0;
        }
        FireEvents(from, wrapped, false);
        return;
    }

    if (atEnd_) return;  // a clamped clip holds its last frame; its events are done
    // The end is left out of the range, so an event exactly at `to` waits for the next frame,
    // whose range starts with it, and fires once.
    if (to < len) {
        time_ = to;
        Apply(time_);
        FireEvents(from, to, false);
        return;
    }
    // A looping clip of length 0 also ends up here, as wrapping it would never finish. It fires
    // its events once and then rests at the end.
    time_ = len;
    Apply(len);
    atEnd_ = true;
    if (!FireEvents(from, len, true)) return;
    // Reached only when no event method changed playback. Clearing the flag otherwise would stop a
    // clip that the last event had just started.
    if (clip->wrap == ClipWrap::Once) playing_ = false;
}

// Returns false when the caller must stop: the component or its object is gone, or a method called
// Play or Stop.
bool Animator::FireEvents(float from, float to, bool includeTo) {
    if (!current_ || current_->events.empty()) return true;
    std::vector<const AnimationEvent*> due;
    current_->EventsInRange(from, to, includeTo, due);
    if (due.empty()) return true;
    // `due` points into this clip's events, so the clip must outlive the loop even if a method
    // switches current_ to another one.
    AnimationClipPtr keep = current_;
    Ref<Animator> self(this);
    const std::uint64_t serial = playSerial_;
    for (const AnimationEvent* e : due) {
        GameObject* g = gameObject();
        if (!g) return false;
        if (!InvokeEventMethod(*g, *e)) {
            // A missing receiver is logged once per function name for this component, not on each
            // loop of the clip.
            if (self && warned_.insert(e->functionName).second)
                Log::Warning("Animator: no receiver for event \"" + e->functionName + "\" of clip \"" + keep->name +
                             "\" on \"" + g->Path() + "\"");
        }
        // The method may have destroyed us, restarted the clip or played another one.
        if (!self || playSerial_ != serial) return false;
    }
    return true;
}

// Looks up each target by path on every call, so children added or renamed during playback are
// picked up. A curve without a target is skipped and the others still apply.
void Animator::Apply(float t) {
    GameObject* self = gameObject();
    if (!current_ || !self) return;
    for (const ClipCurve& c : current_->curves) {
        GameObject* g = c.path.empty() ? self : self->Find(c.path);
        if (!g) {
            // The "path:" prefix keeps missing targets apart from event function names, which
            // share this set.
            if (warned_.insert("path:" + c.path).second)
                Log::Warning("Animator: clip \"" + current_->name + "\" animates \"" + c.path +
                             "\", which is not under \"" + self->Path() + "\"");
            continue;
        }
        float v = c.Evaluate(t);
        RectTransform* rt = g->transform();
        switch (c.property) {
        case ClipProperty::AnchoredPositionX: {
            // X and Y are separate curves, so the current position is read back and the other axis
            // passed through unchanged. Scale works the same way.
            Vector2 p = rt->anchoredPosition();
            if (p.x != v) rt->SetAnchoredPosition({v, p.y});
            break;
        }
        case ClipProperty::AnchoredPositionY: {
            Vector2 p = rt->anchoredPosition();
            if (p.y != v) rt->SetAnchoredPosition({p.x, v});
            break;
        }
        case ClipProperty::ScaleX: {
            Vector3 s = rt->localScale();
            if (s.x != v) rt->SetLocalScale({v, s.y, s.z});
            break;
        }
        case ClipProperty::ScaleY: {
            Vector3 s = rt->localScale();
            if (s.y != v) rt->SetLocalScale({s.x, v, s.z});
            break;
        }
        case ClipProperty::Rotation:
            // Compares after wrapping, so an angle a full turn away from the current one is not
            // set again.
            if (rt->localRotation() != WrapAngle(v)) rt->SetLocalRotation(v);
            break;
        case ClipProperty::Alpha:
            SetAlpha(*g, v);
            break;
        case ClipProperty::Active: {
            bool on = v >= 0.5f;
            if (g->activeSelf() != on) g->SetActive(on);
            break;
        }
        }
    }
}

// --- Templates ---

// The clips are one entry: a clip loaded from a resource is written as its path, any other as its data.
const PropertyList<Animator>& Animator::Fields() {
    static const PropertyList<Animator> list = PropertyList<Animator>()
        .Custom("clips",
                [](const Animator& a, nlohmann::json& out, const TemplateContext&) {
                    auto& clips = out["clips"] = nlohmann::json::array();
                    for (const auto& e : a.clips_) {
                        if (!e.resourcePath.empty()) {
                            clips.push_back(e.name == e.clip->name ? nlohmann::json(e.resourcePath)
                                                                  : nlohmann::json{{"path", e.resourcePath}, {"name", e.name}});
                        } else {
                            auto j = e.clip->ToJson();
                            // The entry's name replaces the clip's own, so an inline clip added
                            // under another name keeps that name when read back.
                            j["name"] = e.name;
                            clips.push_back(std::move(j));
                        }
                    }
                },
                [](Animator& a, const nlohmann::json& in, TemplateContext&) {
                    const std::string where = a.gameObject() ? a.gameObject()->Path() : std::string("?");
                    if (auto c = in.find("clips"); c != in.end()) {
                        if (!c->is_array()) {
                            Log::Error("Animator on \"" + where + "\": \"clips\" is not an array");
                        } else {
                            // Adds to the entries already present, replacing those with the same
                            // name. A bad element is logged and skipped, and the rest still load.
                            for (const auto& cj : *c) {
                                std::string path, alias;
                                // A string is a resource path and an object with a string "path"
                                // may add a name; anything else is parsed as inline clip data.
                                if (cj.is_string()) path = cj.get<std::string>();
                                else if (cj.is_object() && cj.contains("path") && cj["path"].is_string()) {
                                    path = cj["path"].get<std::string>();
                                    if (cj.contains("name") && cj["name"].is_string()) alias = cj["name"].get<std::string>();
                                }
                                if (!path.empty()) {
                                    auto clip = LoadAnimationClip(path);
                                    if (!clip) {
                                        Log::Error("Animator on \"" + where + "\": no clip at \"" + path + "\"");
                                        continue;
                                    }
                                    a.AddClip(clip, alias);
                                    // AddClip appends or replaces an entry of that name.
                                    for (auto& e : a.clips_)
                                        if (e.clip == clip) e.resourcePath = path;
                                    continue;
                                }
                                std::string error;
                                // An unnamed inline clip is named after the current entry count,
                                // for example "clip2" when two clips are already held.
                                auto clip = AnimationClip::FromJson(cj, "clip" + std::to_string(a.clips_.size()), &error);
                                if (!clip) {
                                    Log::Error("Animator on \"" + where + "\": bad clip: " + error);
                                    continue;
                                }
                                a.AddClip(clip);
                            }
                        }
                    }
                })
        .FieldUnless("clip", &Animator::defaultName_, std::string())
        .Field("playOnAwake", &Animator::playOnAwake)
        .Field("speed", &Animator::speed);
    return list;
}
const PropertyListBase* Animator::Properties() const { return &Fields(); }

}  // namespace engine
