/*
 * Flies the images under a root one after another along a curve to a target and reports progress
 * through two callbacks. The constructor records where each image rests. PlayFx starts the Stagger
 * routine, which puts an item back at its resting place, makes it visible and hands it to FlyItem,
 * and landings are counted in OnArrived against flyCount_. HideChild has to come before PlayFx,
 * because the routine receives the count by value.
 */
#include "economy/gacha/CollectFx.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace tw = engine::tween;
using engine::Vector3;

CollectFx::CollectFx(engine::Component* host, engine::GameObject* root, engine::GameObject* target,
                     std::function<void()> onItem, std::function<void()> onAllArrived, int points, float height, float rate)
    : root_(root), rate_(rate), height_(height), pointCount_(points), target_(target),
      onAllArrived_(std::move(onAllArrived)), onItem_(std::move(onItem)), host_(host) {
    CollectItems();
}

void CollectFx::CollectItems() {
    // The three lists are parallel: index k means the same image in each of them, and FlyItem and
    // OnArrived rely on that.
    images_.clear();
    items_.clear();
    startPositions_.clear();
    engine::GameObject* root = root_.get();
    if (!root) return;
    for (engine::Image* img : root->GetComponentsInChildren<engine::Image>(false)) {
        images_.emplace_back(img);
        items_.emplace_back(img->gameObject());
        startPositions_.push_back(img->transform()->position());
        img->transform()->SetLocalScale({kScale, kScale, kScale});
    }
    flyCount_ = int(images_.size());
}

void CollectFx::HideChild(int n) {
    // Starts again from the full count, so a later call can raise the limit as well as lower it.
    // With 15 images, n = 2 leaves items 0 and 1 to fly and hides 2 to 14, n = 20 keeps all 15,
    // and a negative n counts as 0.
    flyCount_ = int(images_.size());
    if (n >= flyCount_) return;
    flyCount_ = std::max(n, 0);
    for (std::size_t k = std::size_t(flyCount_); k < images_.size(); ++k) {
        if (engine::Image* img = images_[k].get()) {
            img->SetColor(hiddenColour_);
            img->transform()->SetLocalScale({kScale, kScale, kScale});
        }
    }
}

void CollectFx::PlayFx() {
    arrivedCount_ = 0;
    reported_ = false;
    engine::Component* host = host_.get();
    if (!host) return;
    stagger_ = host->StartRoutine(Stagger(this, root_, flyCount_));
}

void CollectFx::Stop() {
    if (engine::Component* host = host_.get()) host->StopRoutine(stagger_);
    for (std::size_t k = 0; k < items_.size(); ++k) {
        // The path, the scaling and the callback timer are bound to the item's transform, the fade
        // to its image, so both have to be killed.
        if (engine::GameObject* item = items_[k].get()) tw::Kill(item->transform());
        if (engine::Image* img = images_[k].get()) tw::Kill(img);
    }
    if (engine::GameObject* root = root_.get()) tw::Kill(root);
    onItem_ = nullptr;
    onAllArrived_ = nullptr;
}

engine::Routine CollectFx::Stagger(CollectFx* fx, engine::Ref<engine::GameObject> root, int count) {
    for (int k = 0; k < count; ++k) {
        // Tested before `fx` is touched on each turn: after a wait the panel, and the effect with
        // it, may be gone.
        if (!root) co_return;
        std::size_t i = std::size_t(k);
        engine::Image* img = i < fx->images_.size() ? fx->images_[i].get() : nullptr;
        if (img) {
            engine::RectTransform* rect = img->transform();
            rect->SetLocalScale({kScale, kScale, kScale});
            img->SetColor(fx->hiddenColour_);
            rect->SetPosition(fx->startPositions_[i]);
            tw::DOFade(img, 1, 0.5f).SetEase(tw::Ease::OutCubic);
            // Growth waits out the 0.5 s fade and ends at 1.0 s, together with the flight.
            tw::DOScale(rect, 1.0f, 0.5f).SetDelay(0.5f).SetEase(tw::Ease::OutCubic);
            fx->FlyItem(i);
        }
        co_await engine::Seconds(engine::Random::Range(0.0f, 0.1f));
    }
}

Vector3 CollectFx::Bezier(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1 - t;
    // The weights add up to 1: t = 0 gives p0, t = 1 gives p2, and t = 0.5 gives a quarter of each
    // end plus half of p1.
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

// Deliberately not the midpoint: the weighted sum lifts the arc towards the canvas origin as well.
Vector3 CollectFx::ControlPoint(Vector3 p0, Vector3 p2) const {
    float unit = kPixelsPerUnit;
    if (engine::GameObject* root = root_.get()) {
        // The canvas scale: world pixels per reference pixel.
        Vector3 lossy = root->transform()->lossyScale();
        Vector3 local = root->transform()->localScale();
        if (local.y != 0) unit *= lossy.y / local.y;
    }
    // With rate 0.3, height 3 and an unscaled canvas, ends at y = 100 and y = 500 give 600 * 0.3 +
    // 324 = 504.
    return (p0 + p2) * rate_ + Vector3{0, 1, 0} * (height_ * unit);
}

void CollectFx::FlyItem(std::size_t k) {
    engine::GameObject* item = items_[k].get();
    engine::GameObject* target = target_.get();
    if (!item) return;
    Vector3 p0 = item->transform()->position();
    Vector3 p2 = target ? target->transform()->position() : p0;
    Vector3 p1 = ControlPoint(p0, p2);
    std::vector<Vector3> points;
    points.reserve(std::size_t(pointCount_));
    // Starts at 1 because the item already stands at p0; the last point has t = 1 and is exactly
    // p2.
    for (int i = 1; i <= pointCount_; ++i) points.push_back(Bezier(float(i) / float(pointCount_), p0, p1, p2));
    tw::DOPath(item->transform(), std::move(points), kFlightSeconds, 10).OnComplete([this, k] { OnArrived(k); });
    TimerSpawn(item->transform(), 0, 5, kItemCallbackSeconds, [this] {
        if (onItem_) onItem_();
    });
}

void CollectFx::OnArrived(std::size_t k) {
    if (engine::Image* img = images_[k].get()) {
        img->SetColor(hiddenColour_);
        img->transform()->SetLocalScale({kScale, kScale, kScale});
    }
    ++arrivedCount_;
    // Once per play, also when items of an earlier play land after a restart.
    if (reported_ || arrivedCount_ < flyCount_) return;
    reported_ = true;
    if (onAllArrived_) onAllArrived_();
}

void CollectFx::TimerSpawn(engine::Object* owner, float start, float end, float seconds, std::function<void()> action) {
    auto value = std::make_shared<float>(start);
    // The running value is shared by the getter and setter, which outlive this call. Only
    // `seconds` sets the delay; the range from start to end has no effect on it.
    tw::Tween t = tw::To([value] { return *value; }, [value](float v) { *value = v; }, end, seconds);
    t.SetTarget(owner).OnComplete([action = std::move(action)] {
        if (action) action();
    });
}
