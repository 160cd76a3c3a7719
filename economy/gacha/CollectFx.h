#pragma once
// Flying collectibles: the images under a root (coins, clover leaves) fly one after another along an arc to a
// target. `onItem` runs 0.85 s into each item's flight (a little before it lands), `onAllArrived` once the
// last flying item has landed. The owner keeps the effect; everything it starts (the stagger routine, the
// paths, the fades, the timers) is hosted by or bound to the owner's objects, so it all ends with them and
// no callback reaches an owner that has gone.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Component;
class GameObject;
class Image;
}  // namespace engine

class CollectFx {
public:
    // `host` runs the stagger routine; the root, the target and the host must live under one panel.
    CollectFx(engine::Component* host, engine::GameObject* root, engine::GameObject* target, std::function<void()> onItem,
              std::function<void()> onAllArrived, int points, float height, float rate);

    // Limits the next plays to the first n items; the others wait transparent.
    void HideChild(int n);
    void PlayFx();
    // Ends a play where it stands: no routine, tween or callback of this effect runs afterwards.
    void Stop();

    // A delay on the tween clock bound to `owner` (it dies with it): a float tween from start to end over
    // `seconds` whose completion runs `action`.
    static void TimerSpawn(engine::Object* owner, float start, float end, float seconds, std::function<void()> action);
    static engine::Vector3 Bezier(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

    int flyCount() const { return flyCount_; }
    int arrivedCount() const { return arrivedCount_; }
    std::size_t itemCount() const { return images_.size(); }

    static constexpr float kScale = 1.4f;  // a waiting or landed item
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kItemCallbackSeconds = 0.85f;
    // The canvas world in which `height` is measured: 10 units over the 1080-pixel reference height.
    static constexpr float kPixelsPerUnit = 108.0f;

private:
    void CollectItems();
    engine::Vector3 ControlPoint(engine::Vector3 p0, engine::Vector3 p2) const;
    void FlyItem(std::size_t k);
    void OnArrived(std::size_t k);
    static engine::Routine Stagger(CollectFx* fx, engine::Ref<engine::GameObject> root, int count);

    std::vector<engine::Ref<engine::Image>> images_;
    std::vector<engine::Ref<engine::GameObject>> items_;
    std::vector<engine::Vector3> startPositions_;
    engine::Ref<engine::GameObject> root_;
    float rate_ = 0.3f;
    float height_ = 3;
    int pointCount_ = 15;
    engine::Ref<engine::GameObject> target_;
    int flyCount_ = 0;
    engine::Color hiddenColour_{1, 1, 1, 0};
    int arrivedCount_ = 0;
    bool reported_ = false;  // onAllArrived has run for this play
    std::function<void()> onAllArrived_;
    std::function<void()> onItem_;
    engine::Ref<engine::Component> host_;
    engine::RoutineHandle stagger_;
};
