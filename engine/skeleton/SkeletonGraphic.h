#pragma once
// The user-interface component that shows a skeleton: it owns a Skeleton and an AnimationState over one
// SkeletonData, advances the state in the frame's animation phase (after LateUpdate; completion and event
// callbacks are delivered once every graphic has been updated), and draws the slots' attachments in draw
// order, tinted by graphic colour x slot colour x attachment colour. Skeleton space is the graphic's local
// space: the skeleton's origin sits at the rect's pivot, one skeleton unit is one canvas unit.
// Hit tests use the rect, which NewSkeletonGraphicGameObject fits to the setup pose's bounds.
#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;

class SkeletonGraphic : public Graphic {
public:
    std::string_view TypeName() const override { return "SkeletonGraphic"; }
    // The material name skeleton exports use for user-interface skeletons (drawn plainly by the painter).
    static constexpr std::string_view kShaderName = "SkeletonGraphic";

    // --- Creation ---
    // A new object named after the data under `parent` (last child) with a graphic of that data; the rect
    // is fitted to the setup bounds. Null (logged) without data.
    static SkeletonGraphic* NewSkeletonGraphicGameObject(SkeletonDataPtr data, GameObject* parent,
                                                         std::shared_ptr<Material> material = nullptr);
    // Builds a fresh skeleton and animation state over `data` (the old ones and their pending callbacks go).
    void Initialize(SkeletonDataPtr data);
    const SkeletonDataPtr& skeletonData() const { return data_; }

    // --- What it shows (null until initialised) ---
    Skeleton* skeleton() const { return skeleton_.get(); }
    engine::AnimationState* animationState() const { return state_.get(); }

    // Played looping-or-not on track 0 when the graphic is initialised (templates set it).
    std::string startingAnimation;
    bool startingLoop = true;
    // Multiplies the frame's time for this graphic's animation state.
    float timeScale = 1;
    // A frozen graphic keeps its pose: its state is not advanced.
    bool freeze = false;
    // Kept for the content's benefit: the software renderer draws every attachment of one graphic anyway.
    bool allowMultipleCanvasRenderers = false;

    // Sizes the rect to the attachments shown now and moves the pivot so the skeleton origin stays at it.
    void MatchRectTransformWithBounds();

    // --- Frame work ---
    // Advances the state by dt (scaled by timeScale), poses the skeleton and updates world transforms.
    void UpdateAnimation(float dt);
    // Runs the callbacks the last update collected, then re-poses if they changed the state.
    void DeliverAnimationEvents();

    void Draw(Painter& painter) override;
    const Texture* mainTexture() const override;

    void OnEnable() override;
    // The template properties (engine/core/Properties.h).
    static const PropertyList<SkeletonGraphic>& Fields();
    const PropertyListBase* Properties() const override;

private:
    void Pose();
    SkeletonDataPtr data_;
    std::string dataPath_;  // resource path the data came from, when it came from a template
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<engine::AnimationState> state_;
};

// Template components of this module.
void RegisterSkeletonComponents();

}  // namespace engine
