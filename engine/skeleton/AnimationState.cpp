/*
 * Plays skeletal animations on numbered tracks and reports their events and completions. Update
 * advances track times, hands over to queued entries and records what was passed in a queue; Apply
 * poses bones, slot colours and attachments from those times; DeliverEvents then runs the
 * callbacks. Because callbacks run only in that last step, they can set or clear tracks without
 * disturbing the loops in Update and Apply. An entry links to its successor through next_ and to
 * the entry it is fading from through from_, and its interrupted_ flag silences anything still
 * queued for it.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// Entries keep a raw pointer to their animation, so this one is static and outlives them. It has
// no timelines: crossfading to it leaves every outgoing bone timeline unshared, which eases those
// bones back to setup.
const Animation& EmptyAnimation() {
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

// Index of the last key at or before t, or -1 when t is before the first key.
template <class K>
int KeyAt(const std::vector<K>& keys, float t) {
    // Needs keys sorted by ascending time. Among keys with equal times the last one wins: with
    // times 0, 1, 1, 2 and t = 1 the result is index 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
    return int(it - keys.begin()) - 1;
}

// Interpolates between the two keys around t and holds the end values outside them. Callers must
// skip empty timelines, since front() is read without a check. With keys 10 at time 1 and 20 at
// time 3, t = 1.5 gives f = 0.25 and so 12.5.
template <class K, class V, class L>
V Sample(const std::vector<K>& keys, float t, L lerp) {
    int i = KeyAt(keys, t);
    if (i < 0) return keys.front().value;
    const K& k = keys[std::size_t(i)];
    // The last key has no successor to blend with, and a stepped key holds its value until the
    // next one is reached.
    if (std::size_t(i) + 1 >= keys.size() || k.curve == CurveType::Stepped) return k.value;
    const K& n = keys[std::size_t(i) + 1];
    float span = n.time - k.time;
    float f = span > 0 ? (t - k.time) / span : 1;
    return lerp(k.value, n.value, f);
}

float SampleFloat(const std::vector<FloatKey>& keys, float t) {
    return Sample<FloatKey, float>(keys, t, [](float a, float b, float f) { return a + (b - a) * f; });
}
Vector2 SampleVector(const std::vector<Vector2Key>& keys, float t) {
    return Sample<Vector2Key, Vector2>(keys, t, [](Vector2 a, Vector2 b, float f) { return Vector2::Lerp(a, b, f); });
}
Color SampleColor(const std::vector<ColorKey>& keys, float t) {
    return Sample<ColorKey, Color>(keys, t, [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

template <class T>
bool Animates(const std::vector<T>& timelines, int target) {
    for (const auto& tl : timelines)
        if (tl.bone == target) return true;
    return false;
}
bool AnimatesColor(const Animation& a, int slot) {
    for (const auto& tl : a.colors)
        if (tl.slot == slot) return true;
    return false;
}

// Poses bones and colours of one entry. `alpha` weighs this entry against what is there; bone timelines
// that `over` (the entry crossfading in) does not share use `aloneAlpha` instead, so they fade to setup.
void ApplyEntry(Skeleton& sk, const Animation& a, float time, float alpha, float aloneAlpha, const Animation* over,
                bool colors) {
    // Without `over` the entry is not fading out, so alpha applies to everything.
    auto weight = [&](bool shared) { return over && !shared ? aloneAlpha : alpha; };
    for (const auto& tl : a.rotates) {
        if (tl.keys.empty()) continue;
        Bone& b = *sk.bones()[std::size_t(tl.bone)];
        float w = weight(over && Animates(over->rotates, tl.bone));
        // Key values are relative to the setup pose: rotation and translation are added to it,
        // while scale below multiplies it. The blend starts from whatever earlier entries left in
        // the bone.
        b.rotation = Lerp(b.rotation, b.data().rotation + SampleFloat(tl.keys, time), w);
    }
    for (const auto& tl : a.translates) {
        if (tl.keys.empty()) continue;
        Bone& b = *sk.bones()[std::size_t(tl.bone)];
        float w = weight(over && Animates(over->translates, tl.bone));
        Vector2 v = SampleVector(tl.keys, time);
        b.x = Lerp(b.x, b.data().x + v.x, w);
        b.y = Lerp(b.y, b.data().y + v.y, w);
    }
    for (const auto& tl : a.scales) {
        if (tl.keys.empty()) continue;
        Bone& b = *sk.bones()[std::size_t(tl.bone)];
        float w = weight(over && Animates(over->scales, tl.bone));
        Vector2 v = SampleVector(tl.keys, time);
        b.scaleX = Lerp(b.scaleX, b.data().scaleX * v.x, w);
        b.scaleY = Lerp(b.scaleY, b.data().scaleY * v.y, w);
    }
    // The outgoing side of a crossfade passes false here, because Apply handles its colours
    // itself.
    if (!colors) return;
    for (const auto& tl : a.colors) {
        if (tl.keys.empty()) continue;
        Slot& s = *sk.slots()[std::size_t(tl.slot)];
        s.color = Color::Lerp(s.color, SampleColor(tl.keys, time), alpha);
    }
}

}  // namespace

// Maps track time to a position in the animation. A delayed entry has negative track time and
// holds the first frame. With duration 2 and track time 5, a loop gives 1 and a single play stays
// at 2.
float TrackEntry::animationTime() const {
    float t = std::max(trackTime_, 0.0f);
    float d = animation_->duration;
    // Also keeps fmod from dividing by zero.
    if (d <= 0) return 0;
    if (loop) return std::fmod(t, d);
    return std::min(t, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Clearing the flag tells a DeliverEvents call further up the stack that its object is gone, in
// case a callback destroyed this state.
AnimationState::~AnimationState() {
    *alive_ = false;
    ClearTracks();
}

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a)
        Log::Error("Animation not found: \"" + std::string(name) + "\" in skeleton \"" + data_->name() + "\"");
    return a;
}

// Must pass before SetEntry or AddEntry, which cast the track to an unsigned index and grow the
// track list to fit it.
bool AnimationState::CheckTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error("Animation track " + std::to_string(track) + " is out of range (0.." + std::to_string(kMaxTracks - 1) +
               ") in skeleton \"" + data_->name() + "\"");
    return false;
}

void AnimationState::Interrupt(TrackEntryPtr& e) {
    // Walks the crossfade and queue chains too: none of them may call back any more.
    for (TrackEntry* p = e.get(); p; p = p->next_.get()) {
        p->interrupted_ = true;
        for (TrackEntry* f = p->from_.get(); f; f = f->from_.get()) f->interrupted_ = true;
    }
}

// The entry shares ownership of the skeleton data, so its raw animation pointer stays valid even
// if the caller keeps the entry longer than this state.
TrackEntryPtr AnimationState::NewEntry(int track, const Animation* animation, bool loop, float mix) {
    auto e = std::make_shared<TrackEntry>();
    e->data_ = data_;
    e->animation_ = animation;
    e->track_ = track;
    e->loop = loop;
    e->mixDuration = std::max(mix, 0.0f);
    // -2 matches no result of KeyAt, so the first key reached counts as a change.
    e->attachmentKey_.assign(animation->attachments.size(), -2);
    return e;
}

// Replaces whatever the track plays, dropping its queue. With a mix time the old entry lives on in
// from_; otherwise the track lets go of it at once.
TrackEntryPtr AnimationState::SetEntry(int track, const Animation* animation, bool loop, float mix) {
    // Resizing can move the elements, so it has to come before the reference below is taken.
    if (std::size_t(track) >= tracks_.size()) tracks_.resize(std::size_t(track) + 1);
    TrackEntryPtr& cur = tracks_[std::size_t(track)];
    TrackEntryPtr e = NewEntry(track, animation, loop, mix);
    if (cur) {
        // Has to precede the reset of next_, since it reaches the queued entries through that
        // link.
        Interrupt(cur);
        cur->next_.reset();
        if (e->mixDuration > 0) {
            // One level of crossfade: the replaced entry keeps posing while it fades out.
            cur->from_.reset();
            e->from_ = cur;
        }
    }
    cur = e;
    return e;
}

// Queues after the last entry of the track. startAt_ is measured in the track time of the entry
// before it, not in a global clock.
TrackEntryPtr AnimationState::AddEntry(int track, const Animation* animation, bool loop, float mix, float delay) {
    delay = std::max(delay, 0.0f);
    TrackEntryPtr cur = GetCurrent(track);
    if (!cur) {
        TrackEntryPtr e = SetEntry(track, animation, loop, mix);
        // An idle track starts the entry right away but with negative time, so the delay runs out
        // before any event is collected.
        e->trackTime_ = -delay;
        return e;
    }
    TrackEntry* last = cur.get();
    while (last->next_) last = last->next_.get();
    float d = last->animation_->duration;
    float base = d;
    // Only the current entry has already run for a while; entries further back start from zero, so
    // their plain duration serves.
    if (last == cur.get()) {
        float t = std::max(last->trackTime_, 0.0f);
        // Waits for the end of the running cycle: with duration 2 and track time 5 the base is 6.
        if (last->loop && d > 0) base = std::ceil(t / d) * d;
        // A finished single play may be past its duration, as with duration 2 and time 3; the base
        // is then 3, so the delay counts from now.
        base = std::max(base, t);
    }
    TrackEntryPtr e = NewEntry(track, animation, loop, mix);
    e->startAt_ = base + delay;
    last->next_ = e;
    return e;
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    const Animation* a = Find(name);
    return a ? SetEntry(track, a, loop, defaultMix) : nullptr;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!CheckTrack(track)) return nullptr;
    const Animation* a = Find(name);
    return a ? AddEntry(track, a, loop, defaultMix, delay) : nullptr;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!CheckTrack(track)) return nullptr;
    return SetEntry(track, &EmptyAnimation(), false, mixDuration);
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!CheckTrack(track)) return nullptr;
    return AddEntry(track, &EmptyAnimation(), false, mixDuration, delay);
}

// Only occupied tracks fade out; idle ones stay empty.
void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (int i = 0; i < int(tracks_.size()); ++i)
        if (tracks_[std::size_t(i)]) SetEmptyAnimation(i, mixDuration);
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || std::size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[std::size_t(track)];
}

void AnimationState::ClearTracks() {
    for (auto& t : tracks_)
        if (t) Interrupt(t);
    tracks_.clear();
}

// Stops the track without a crossfade. An idle or unknown track is ignored silently.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || std::size_t(track) >= tracks_.size() || !tracks_[std::size_t(track)]) return;
    Interrupt(tracks_[std::size_t(track)]);
    tracks_[std::size_t(track)].reset();
}

// Collects the events and completions the entry passes between its last collected time and `next`.
void AnimationState::Collect(const TrackEntryPtr& ep, float next) {
    TrackEntry& e = *ep;
    float prev = e.lastEventTime_;
    // Skips entries still in their delay, and time that has not moved past what was collected, so
    // nothing is queued twice.
    if (next < 0 || next <= prev) return;
    e.lastEventTime_ = next;
    const Animation& a = *e.animation_;
    float d = a.duration;
    auto event = [&](const EventKey& k) { queue_.push_back({ep, false, k.event}); };
    auto complete = [&]() { queue_.push_back({ep, true, {}}); };
    if (!e.loop) {
        // A single play completes once, though its track time keeps growing while it holds the
        // last frame.
        if (e.completed_) return;
        float end = std::min(next, d);
        for (const EventKey& k : a.events)
            if (k.time > prev && k.time <= end) event(k);
        if (next >= d) {
            e.completed_ = true;
            complete();
        }
        return;
    }
    if (d <= 0) {  // a zero-length loop completes once per update
        complete();
        return;
    }
    // Absolute positions cycle * d + key time; a long frame may pass several cycles (bounded).
    float cycleStart = std::floor(std::max(prev, 0.0f) / d) * d;
    // With duration 2, prev 1.5 and next 4.5, this queues the keys after 1.5, a completion at 2,
    // the whole second cycle with its completion at 4, and the keys up to 0.5 of the third.
    for (int guard = 0; cycleStart <= next && guard < 1000; ++guard) {
        for (const EventKey& k : a.events) {
            float at = cycleStart + k.time;
            if (at > prev && at <= next) event(k);
        }
        float end = cycleStart + d;
        if (end > prev && end <= next) complete();
        cycleStart = end;
    }
}

// Only queues events; the callbacks wait for DeliverEvents.
void AnimationState::Update(float dt) {
    dt *= timeScale;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntryPtr e = tracks_[i];
        if (!e) continue;
        if (e->from_) {
            e->mixTime_ += dt;
            e->from_->trackTime_ += dt * e->from_->timeScale;
            // The fade is over, so the old entry is released and the new one poses alone.
            if (e->mixTime_ >= e->mixDuration) e->from_.reset();
        }
        float next = e->trackTime_ + dt * e->timeScale;
        Collect(e, next);
        e->trackTime_ = next;
        // Queued entries take over when their start time is reached; leftover time carries into them.
        while (e->next_ && e->trackTime_ >= e->next_->startAt_) {
            TrackEntryPtr n = e->next_;
            // If the successor was due at 2 and track time reached 2.3, it begins at 0.3. The
            // surrounding loop lets one long frame pass through several short entries.
            float leftover = e->trackTime_ - n->startAt_;
            // Breaks the link before from_ may point back at `e`; two entries owning each other
            // would never be freed.
            e->next_.reset();
            if (n->mixDuration > 0) {
                e->from_.reset();
                n->from_ = e;
            }
            // `e` ended naturally: what it already collected is still delivered.
            tracks_[i] = n;
            n->trackTime_ = 0;
            Collect(n, leftover);
            n->trackTime_ = leftover;
            e = n;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Timelines address bones and slots by index, which fits only skeletons built from the same
    // data. The mismatch is logged once per state, not every frame.
    if (&skeleton.data() != data_.get()) {
        if (!loggedMismatch_)
            Log::Error("Animation state of \"" + data_->name() + "\" applied to a skeleton of \"" +
                       skeleton.data().name() + "\"; ignored");
        loggedMismatch_ = true;
        return;
    }
    // Bones are rebuilt from setup on each call, so blends do not pile up from frame to frame.
    // Higher tracks are applied later, over the result of the lower ones.
    skeleton.SetBonesToSetupPose();
    for (const TrackEntryPtr& e : tracks_) {
        if (!e) continue;
        const Animation& a = *e->animation_;
        float time = e->animationTime();
        if (const TrackEntry* f = e->from_.get()) {
            float m = e->mixDuration > 0 ? Clamp01(e->mixTime_ / e->mixDuration) : 1;
            // Shared timelines crossfade; the fading entry's own ones ease back towards the setup pose.
            ApplyEntry(skeleton, *f->animation_, f->animationTime(), 1, 1 - m, &a, false);
            // Slots coloured by both animations get the outgoing colour first, so the blend below
            // starts from it.
            for (const auto& tl : f->animation_->colors)
                if (AnimatesColor(a, tl.slot) && !tl.keys.empty())
                    skeleton.slots()[std::size_t(tl.slot)]->color = SampleColor(tl.keys, f->animationTime());
            // With m = 0.25 and a setup angle of 0, a bone turned to 40 by the old animation and
            // 80 by the new ends at 50. A bone only the old one turns to 40 stands at 30.
            ApplyEntry(skeleton, a, time, m, m, nullptr, true);
        } else {
            ApplyEntry(skeleton, a, time, 1, 1, nullptr, true);
        }
        // Attachment keys take effect when reached; between keys the slot keeps what it was given.
        for (std::size_t i = 0; i < a.attachments.size(); ++i) {
            const SlotAttachmentTimeline& tl = a.attachments[i];
            int k = tl.keys.empty() || e->trackTime_ < 0 ? -1 : KeyAt(tl.keys, time);
            // Applying only on a change lets an attachment set by other code last until the next
            // key. A key with an empty name clears the slot.
            if (k < 0 || k == e->attachmentKey_[i]) continue;
            e->attachmentKey_[i] = k;
            const std::string& name = tl.keys[std::size_t(k)].name;
            Slot& slot = *skeleton.slots()[std::size_t(tl.slot)];
            slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(tl.slot, name));
        }
    }
}

void AnimationState::DeliverEvents() {
    if (delivering_) return;  // a callback's own call: the running delivery carries on with the rest
    delivering_ = true;
    // This copy keeps the flag readable after a callback has destroyed the state; no member may be
    // touched once it reads false.
    std::shared_ptr<bool> alive = alive_;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Copied because a callback that calls Update can grow the queue and move its elements;
        // the copy also keeps the entry alive during its own callbacks. The index loop picks up
        // such additions.
        Queued q = queue_[i];
        if (q.entry->interrupted_) continue;
        if (q.complete) {
            q.entry->Complete.Invoke(*q.entry);
            if (!*alive) return;
            // The entry's own listener runs first and may have replaced or cleared the entry, so
            // the state-wide one is told only if it still counts.
            if (!q.entry->interrupted_) Complete.Invoke(*q.entry);
        } else {
            q.entry->Event.Invoke(*q.entry, q.event);
            if (!*alive) return;
            if (!q.entry->interrupted_) Event.Invoke(*q.entry, q.event);
        }
        if (!*alive) return;
    }
    queue_.clear();
    delivering_ = false;
}

}  // namespace engine
