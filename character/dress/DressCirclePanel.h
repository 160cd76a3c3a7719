#pragma once
// DressCirclePanel: the show-off after a role is saved. The role plays a random celebration motion, the
// panel's controls go, the role's stage moves to the middle and grows, the thumbnails of the worn garments
// of the "displayType" categories pop out from the centre onto a circle, and a yellow mask fades in. Then
// an interstitial may play, the dressing panel closes and the hub opens on its role grid.
//
// A component of the dressing panel's template ("DressCirclePanel"); it lives and dies with that panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "framework/events/EventTypes.h"
#include "state/GameEnums.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class TemplateAsset;
}  // namespace engine

class DressCirclePanel : public engine::Component {
public:
    using CircleType = DressCirclePanelCircleType;

    // One garment on the circle.
    class CircleItem {
    public:
        CircleItem(engine::GameObject* t, int garmentId, engine::Vector2 target, bool last);
        void Show();

        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> show;
        engine::Vector2 targetPos{};
        engine::Ref<engine::Animator> animator;
        bool isLast = false;
    };

    std::string_view TypeName() const override { return "DressCirclePanel"; }

    // --- Fields, in declaration order ---
    static engine::Ref<DressCirclePanel> Instance;
    float radius = 330;
    float Angle = 0;
    float StartAngle = 0;
    std::shared_ptr<engine::TemplateAsset> circleItemPrefab;
    engine::Ref<engine::RectTransform> playerBG;
    engine::Ref<engine::Image> playerBg;
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::RectTransform> dressPanel;
    engine::Ref<engine::GameObject> fx_star;
    engine::Ref<engine::Image> yellowMask;
    engine::Ref<engine::RectTransform> BG;
    engine::Ref<engine::RectTransform> player;
    std::vector<CircleItem> list_CircleItem;
    BigEquipType currentBigEquipType = BigEquipType::Anim;
    std::vector<int> dressIds;
    bool showAniCallBack = false;

    void Awake() override;
    void OnDestroy() override;
    // The template properties (engine/core/Properties.h).
    static const engine::PropertyList<DressCirclePanel>& Fields();
    const engine::PropertyListBase* Properties() const override;

    // Starts the show (once, after a save).
    void CreateItemInit();
    engine::Vector2 CurrentPosByIndex(int i) const;
    static void FadeImage(engine::Image* image, float alpha, float duration, std::function<void()> callback);

    static constexpr int kFirstMotion = 516001;
    static constexpr int kMotionEnd = 516010;
    static constexpr float kTimeoutSeconds = 4;

private:
    engine::Routine MovePanelRoutine();
    engine::Routine BuildCircleRoutine();
    engine::Routine ShowCircleItemsRoutine();
    engine::Routine AnimTimeoutRoutine();
    void OnShowAnimComplete();
    void RaiseDone();
    void OnCircleDone();
    void ReturnToMaker();
};
