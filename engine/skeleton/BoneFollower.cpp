/*
 * Moves a game object onto a skeleton bone and binds to that bone by name when it is needed.
 * Initialize records the attempt, looks the bone up and stores it with the graphic and skeleton it
 * came from. From then on bone() hands the pointer out only while those two still match, and
 * UpdatePosition binds again when they don't. Graphics have to be posed before UpdatePosition
 * runs, because it reads the bone's world transform.
 */
#include "engine/skeleton/BoneFollower.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Properties.h"
#include "engine/core/Template.h"
#include "engine/skeleton/SkeletonFrame.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace engine {

bool BoneFollower::Initialize() {
    // Recorded before any check, so failed attempts count too. UpdatePosition compares against it
    // to avoid repeating the same failure, and its log line, every frame.
    tried_ = {skeletonGraphic.get(), skeletonGraphic ? skeletonGraphic->skeleton() : nullptr, boneName};
    bone_ = nullptr;
    boundSkeleton_ = nullptr;
    boundGraphic_ = skeletonGraphic;
    SkeletonGraphic* g = skeletonGraphic.get();
    if (!g || !g->skeleton()) {
        Log::Error("BoneFollower on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                   "\": no skeleton graphic to follow");
        return false;
    }
    bone_ = g->skeleton()->FindBone(boneName);
    if (!bone_) {
        Log::Error("BoneFollower on \"" + (gameObject() ? gameObject()->name() : std::string()) + "\": bone \"" +
                   boneName + "\" not found in skeleton \"" + g->skeleton()->data().name() + "\"");
        return false;
    }
    // Has to be set before UpdatePosition: bone() would otherwise see a mismatch and return null,
    // and the object would not be placed.
    boundSkeleton_ = g->skeleton();
    UpdatePosition();
    return true;
}

bool BoneFollower::SetBone(std::string name) {
    boneName = std::move(name);
    return Initialize();
}

Bone* BoneFollower::bone() const {
    // A bone stays valid only while its graphic keeps the skeleton it was found in.
    SkeletonGraphic* g = boundGraphic_.get();
    // Compares addresses only, so a bone pointer from a replaced skeleton is rejected without
    // being dereferenced.
    if (!bone_ || !g || g != skeletonGraphic.get() || g->skeleton() != boundSkeleton_) return nullptr;
    return bone_;
}

void BoneFollower::UpdatePosition() {
    Bone* b = bone();
    if (!b) {
        // Bind on first use, and again after the graphic was re-initialised; a failed binding is not
        // retried (nor logged again) until something it depends on changes.
        SkeletonGraphic* g = skeletonGraphic.get();
        if (!g || !g->skeleton() || boneName.empty()) return;
        // Calling Initialize or SetBone directly skips this test and forces a new attempt.
        if (tried_.graphic == g && tried_.skeleton == g->skeleton() && tried_.bone == boneName) return;
        Initialize();  // places the object when it binds
        return;
    }
    SkeletonGraphic* g = boundGraphic_.get();
    // The bone's transform is in the graphic's local space, so the graphic's matrix goes on the
    // left to reach world space.
    Matrix2D world = g->transform()->localToWorld() * b->worldTransform();
    RectTransform* rt = transform();
    Vector3 p = rt->position();
    rt->SetPosition({world.tx, world.ty, p.z});
    if (followBoneRotation) {
        // The angle of the bone's x axis in the world, made relative to the parent: a bone at 100
        // degrees under a parent at 30 gives a local rotation of 70.
        float worldRot = std::atan2(world.b, world.a) * Rad2Deg;
        float parentRot = rt->parent() ? rt->parent()->rotation() : 0;
        rt->SetLocalRotation(WrapAngle(worldRot - parentRot));
    }
    if (followLocalScale) {
        // This scale is measured in skeleton space, so the graphic's own scale is not part of it.
        Vector2 s = b->worldScale();
        rt->SetLocalScale({s.x, s.y, rt->localScale().z});
    }
}

void BoneFollower::OnEnable() { skeleton_frame::Track(this); }

// The skeleton reference is resolved as a SkeletonGraphic (a missing one is reported) and starts following.
const PropertyList<BoneFollower>& BoneFollower::Fields() {
    static const PropertyList<BoneFollower> list = PropertyList<BoneFollower>()
        .Custom("skeletonGraphic",
                [](const BoneFollower& f, nlohmann::json& out, const TemplateContext& ctx) {
                    out["skeletonGraphic"] = ctx.PathOf(f.skeletonGraphic.get());
                },
                [](BoneFollower& f, const nlohmann::json& in, TemplateContext& ctx) {
                    auto it = in.find("skeletonGraphic");
                    // A missing or empty path leaves the current reference untouched.
                    if (it == in.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return;
                    ctx.Resolve<SkeletonGraphic>(it->get<std::string>(), [&f](SkeletonGraphic* g) {
                        f.skeletonGraphic = g;
                        f.Initialize();
                    });
                })
        .Field("boneName", &BoneFollower::boneName)
        .Field("followBoneRotation", &BoneFollower::followBoneRotation)
        .Field("followLocalScale", &BoneFollower::followLocalScale);
    return list;
}
const PropertyListBase* BoneFollower::Properties() const { return &Fields(); }

}  // namespace engine
