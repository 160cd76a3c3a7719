#pragma once
// Animation state: indexed tracks of animation entries applied to a Skeleton. Higher tracks are applied
// over lower ones. Update advances time and collects completions and events; Apply poses the skeleton;
// DeliverEvents then runs the callbacks, which may set or clear tracks freely: the callbacks still pending
// for an entry that was cleared or replaced are dropped.
//
// Entry time: a looping entry wraps around its animation's duration and completes at the end of every
// cycle; a one-shot entry completes once, at its duration, and then holds its last frame until replaced.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

// A listener list. Listeners added while it is being invoked take part from the next invocation.
template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;
    int Add(Fn fn) {
        fns_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    int operator+=(Fn fn) { return Add(std::move(fn)); }
    void Remove(int id) {
        std::erase_if(fns_, [id](const auto& e) { return e.first == id; });
    }
    void Clear() { fns_.clear(); }
    bool empty() const { return fns_.empty(); }
    void Invoke(Args... args) const {
        auto copy = fns_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Fn>> fns_;
    int lastId_ = 0;
};

class TrackEntry {
public:
    // The animation played: never null (the empty animation is named "<empty>").
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }

    bool loop = false;
    float timeScale = 1;
    // Crossfade time from the entry this one replaced (0: no crossfade).
    float mixDuration = 0;

    // Seconds since the entry started (negative while a queued delay runs).
    float trackTime() const { return trackTime_; }
    void SetTrackTime(float t) { trackTime_ = t; }
    // Position in the animation: wrapped for a loop, held at the end once a one-shot is complete.
    float animationTime() const;
    float animationEnd() const { return animation_->duration; }
    float mixTime() const { return mixTime_; }
    // A one-shot that reached its end.
    bool IsComplete() const { return completed_; }
    // Cleared or replaced: it gets no further callbacks.
    bool interrupted() const { return interrupted_; }
    // The entry this one is crossfading from, or null.
    const TrackEntry* mixingFrom() const { return from_.get(); }

    // Per-entry callbacks, delivered after the state's update; the state's own listeners run after these.
    Signal<TrackEntry&> Complete;
    Signal<TrackEntry&, const EventData&> Event;

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> data_;  // keeps `animation_` alive with the entry
    const Animation* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0;
    float lastEventTime_ = -1;  // events and completions up to here have been collected
    float startAt_ = 0;         // for a queued entry: the previous entry's track time at which it starts
    float mixTime_ = 0;
    bool completed_ = false;
    bool interrupted_ = false;
    std::shared_ptr<TrackEntry> from_;
    std::shared_ptr<TrackEntry> next_;
    std::vector<int> attachmentKey_;  // per attachment timeline: the key last put into its slot (-2: none yet)
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }
    float timeScale = 1;
    // Crossfade used when an animation replaces another on a track (0: switch at once).
    float defaultMix = 0;

    // --- Tracks ---
    // Plays `name` on `track` now, replacing what was there (and anything queued after it). An unknown
    // name or a bad track logs an error, returns null and leaves the track as it was.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` after the last entry of the track: it starts `delay` seconds after that entry's end
    // (for a loop, the end of the cycle running when it is reached). On an empty track it starts after `delay`.
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // Fades the track's pose back to the setup pose over `mixDuration`; the track then holds the empty entry.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay = 0);
    void SetEmptyAnimations(float mixDuration);
    // The entry playing on the track, or null.
    TrackEntryPtr GetCurrent(int track) const;
    int trackCount() const { return int(tracks_.size()); }
    // Empties every track (or one) at once; callbacks still pending for their entries never fire.
    void ClearTracks();
    void ClearTrack(int track);

    // --- Frame work (the skeleton graphic calls these in the animation phase) ---
    void Update(float dt);
    void Apply(Skeleton& skeleton);
    // Runs the callbacks collected by Update. A callback may change this state (or destroy its owner).
    void DeliverEvents();
    bool HasPendingEvents() const { return !queue_.empty(); }

    // State-wide listeners, called for every entry after the entry's own.
    Signal<TrackEntry&> Complete;
    Signal<TrackEntry&, const EventData&> Event;

private:
    struct Queued {
        TrackEntryPtr entry;
        bool complete;
        EventData event;
    };
    TrackEntryPtr NewEntry(int track, const Animation* animation, bool loop, float mix);
    TrackEntryPtr SetEntry(int track, const Animation* animation, bool loop, float mix);
    TrackEntryPtr AddEntry(int track, const Animation* animation, bool loop, float mix, float delay);
    const Animation* Find(std::string_view name) const;
    bool CheckTrack(int track) const;
    void Collect(const TrackEntryPtr& e, float next);
    static void Interrupt(TrackEntryPtr& e);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntryPtr> tracks_;
    std::vector<Queued> queue_;
    bool delivering_ = false;
    bool loggedMismatch_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
