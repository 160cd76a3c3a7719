/*
 * Builds a poseable skeleton from shared data and works out where its bones end up. The
 * constructor creates bones and slots in data order, then applies the setup pose and the world
 * transforms, so a new skeleton can be read at once. Later changes to local bone values show in
 * world positions, scales and GetBounds only after UpdateWorldTransform has run again. Bones and
 * slots point into the data, which the skeleton keeps alive through its shared pointer.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

float Bone::worldRotation() const { return std::atan2(world_.b, world_.a) * Rad2Deg; }

// The lengths of the transformed x and y axes, so signs are lost: a root bone with scaleX -2
// reports 2.
Vector2 Bone::worldScale() const {
    return {std::sqrt(world_.a * world_.a + world_.b * world_.b), std::sqrt(world_.c * world_.c + world_.d * world_.d)};
}

void Slot::SetToSetupPose() {
    color = data_->color;
    // Without a default skin or a setup attachment name the slot ends up empty, and an attachment
    // set by hand is dropped either way.
    const Skin* skin = owner_->defaultSkin();
    attachment_ = (skin && !data_->attachmentName.empty()) ? skin->GetAttachment(data_->index, data_->attachmentName)
                                                           : nullptr;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    for (const BoneData& bd : data_->bones()) {
        auto b = std::make_unique<Bone>();
        b->data_ = &bd;
        // The parent is already in the list because the parser accepts only earlier bones as
        // parents.
        b->parent_ = bd.parent >= 0 ? bones_[std::size_t(bd.parent)].get() : nullptr;
        bones_.push_back(std::move(b));
    }
    for (const SlotData& sd : data_->slots()) {
        auto s = std::make_unique<Slot>();
        s->data_ = &sd;
        s->bone_ = bones_[std::size_t(sd.bone)].get();
        s->owner_ = data_.get();
        drawOrder_.push_back(s.get());
        slots_.push_back(std::move(s));
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) const {
    int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : bones_[std::size_t(i)].get();
}

Slot* Skeleton::FindSlot(std::string_view name) const {
    int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : slots_[std::size_t(i)].get();
}

AttachmentPtr Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    const Skin* skin = data_->defaultSkin();
    return skin ? skin->GetAttachment(slotIndex, attachmentName) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Error("Skeleton \"" + data_->name() + "\": no slot \"" + std::string(slotName) + "\"");
        return false;
    }
    // Handled before the lookup, so clearing a slot is not reported as a missing attachment.
    if (attachmentName.empty()) {
        slot->SetAttachment(nullptr);
        return true;
    }
    AttachmentPtr a = GetAttachment(slot->data().index, attachmentName);
    if (!a) {
        Log::Error("Skeleton \"" + data_->name() + "\": no attachment \"" + std::string(attachmentName) +
                   "\" for slot \"" + std::string(slotName) + "\"");
        return false;
    }
    slot->SetAttachment(std::move(a));
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : slots_) s->SetToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the export, so one pass in order suffices.
    for (auto& b : bones_) {
        // The local matrix is applied first, then the parent's: under an unrotated root at x 10
        // with scale 2, a child at x 5 lands at 10 + 2 * 5 = 20.
        Matrix2D local = Matrix2D::TRS({b->x, b->y}, b->rotation, {b->scaleX, b->scaleY});
        b->world_ = b->parent_ ? b->parent_->world_ * local : local;
    }
}

Rect Skeleton::GetBounds() const {
    // Starts with the limits inverted, so the first corner replaces all four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const Slot* s : drawOrder_) {
        const Attachment* a = s->attachment().get();
        if (!a || a->type() != AttachmentType::Region) continue;
        const auto& r = static_cast<const RegionAttachment&>(*a);
        for (Vector2 c : r.LocalCorners()) {
            // Corners are in bone space. All four are tested, since rotation can make a different
            // corner the extreme one.
            Vector2 w = s->bone().worldTransform().Apply(c);
            minX = std::min(minX, w.x);
            minY = std::min(minY, w.y);
            maxX = std::max(maxX, w.x);
            maxY = std::max(maxY, w.y);
            any = true;
        }
    }
    if (!any) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
