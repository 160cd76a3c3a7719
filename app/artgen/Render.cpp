/*
 * Builds skeleton data from in-memory JSON, poses and dresses a skeleton, and paints its region
 * attachments into a texture. World transforms must be current before drawing: DrawView only reads
 * them, and PoseAt updates them as its last step. ClearSlots and then Dress leaves just one item
 * showing. DrawFitted picks a view rect and hands it to DrawView.
 */
#include "app/artgen/Render.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/skeleton/AnimationState.h"

namespace artgen {

engine::SkeletonDataPtr ParseInMemory(const nlohmann::ordered_json& skeleton, const std::vector<Art>& arts,
                                      const std::string& name) {
    return engine::SkeletonData::Parse(skeleton.dump(), name, [&arts](const std::string& sprite) {
        // An art without a painted texture counts as not found and yields null.
        for (auto& a : arts)
            if (a.name == sprite && a.painted.texture) return engine::Sprite::Create(a.painted.texture, sprite);
        return std::shared_ptr<engine::Sprite>();
    });
}

engine::TexturePtr DrawView(const engine::Skeleton& skeleton, engine::Rect view, int w, int h, engine::Color bg) {
    auto target = engine::Texture::Create(w, h, "thumbnail");
    engine::SoftwarePainter painter(*target);
    painter.SetWorldToPixel(engine::SoftwarePainter::MapRectToTarget(view, w, h));
    painter.Begin(bg);
    for (const engine::Slot* slot : skeleton.drawOrder()) {
        auto* a = slot->attachment().get();
        // The type check is what makes the static_cast below valid.
        if (!a || a->type() != engine::AttachmentType::Region) continue;
        auto& region = static_cast<const engine::RegionAttachment&>(*a);
        if (!region.sprite || !region.sprite->texture) continue;
        auto local = region.LocalCorners();
        const engine::Matrix2D& bone = slot->bone().worldTransform();
        engine::Vector2 corners[4] = {bone.Apply(local[0]), bone.Apply(local[1]), bone.Apply(local[2]), bone.Apply(local[3])};
        painter.DrawQuad(region.sprite->texture.get(), corners, region.sprite->uvMin(), region.sprite->uvMax(),
                         slot->color * region.color);
    }
    return engine::UnpremultipliedCopy(*target);
}

engine::TexturePtr DrawFitted(const engine::Skeleton& skeleton, int w, int h, engine::Color bg, float margin) {
    engine::Rect b = skeleton.GetBounds();
    if (b.width <= 0 || b.height <= 0) b = {-50, -50, 100, 100};
    float aspect = float(w) / float(h);
    // Widens the bounds to the picture's aspect so nothing is stretched: 100 x 300 in a square
    // picture at margin 0.08 gives 300 * 1.16 = 348 both ways.
    float vw = std::max(b.width, b.height * aspect) * (1 + 2 * margin);
    float vh = vw / aspect;
    engine::Vector2 c = b.center();
    return DrawView(skeleton, {c.x - vw / 2, c.y - vh / 2, vw, vh}, w, h, bg);
}

void ClearSlots(engine::Skeleton& skeleton) {
    for (auto& s : skeleton.slots()) s->SetAttachment(nullptr);
}

void Dress(engine::Skeleton& skeleton, const engine::SkeletonData& item) {
    const engine::Skin* skin = item.defaultSkin();
    if (!skin) return;
    for (auto& e : skin->entries()) {
        // The skin's indices count the item's own slots, so names link them to the skeleton's.
        // Slots the item does not name keep their attachments.
        const std::string& slotName = item.slots()[std::size_t(e.slotIndex)].name;
        if (engine::Slot* slot = skeleton.FindSlot(slotName)) slot->SetAttachment(skin->GetAttachment(e.slotIndex, e.name));
    }
}

void PoseAt(engine::Skeleton& skeleton, const std::string& animation, float time) {
    // Clears any earlier pose from bones the animation does not move.
    skeleton.SetBonesToSetupPose();
    if (!animation.empty()) {
        engine::AnimationState state(skeleton.dataPtr());
        if (state.SetAnimation(0, animation, false)) {
            state.Update(time);
            state.Apply(skeleton);
        }
    }
    skeleton.UpdateWorldTransform();
}

}  // namespace artgen
