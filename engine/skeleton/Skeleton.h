#pragma once
// A live skeleton: one character's bones and slots over shared SkeletonData. Bones carry a local transform
// (the animation state writes it) and a world transform in skeleton space (y up, the graphic's local space);
// slots carry a colour and whichever attachment was put there, from this skeleton's data or any other.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Bone {
public:
    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone* parent() const { return parent_; }

    // Local transform against the parent bone.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    void SetToSetupPose();

    // World transform in skeleton space, valid after Skeleton::UpdateWorldTransform.
    const Matrix2D& worldTransform() const { return world_; }
    Vector2 worldPosition() const { return {world_.tx, world_.ty}; }
    float worldRotation() const;  // degrees of the bone's x axis
    Vector2 worldScale() const;

private:
    friend class Skeleton;
    const BoneData* data_ = nullptr;
    Bone* parent_ = nullptr;
    Matrix2D world_;
};

class Slot {
public:
    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone& bone() const { return *bone_; }

    Color color = Color::white();
    // The attachment shown, or null. Any skeleton data's attachment may be set; the slot keeps that data alive.
    const AttachmentPtr& attachment() const { return attachment_; }
    void SetAttachment(AttachmentPtr attachment) { attachment_ = std::move(attachment); }
    // Setup colour and the setup attachment of this skeleton's default skin.
    void SetToSetupPose();

private:
    friend class Skeleton;
    const SlotData* data_ = nullptr;
    Bone* bone_ = nullptr;
    const SkeletonData* owner_ = nullptr;
    AttachmentPtr attachment_;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    // --- Bones and slots (pointers stay valid for the skeleton's life) ---
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }
    // Draw order: the export's slot order.
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }
    Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const { return data_->FindSlotIndex(name); }

    // An attachment of this skeleton's default skin (null when absent).
    AttachmentPtr GetAttachment(int slotIndex, std::string_view attachmentName) const;
    // Puts this skeleton's own attachment `attachmentName` into the slot; an empty name empties it.
    // False (logged) when the slot or attachment does not exist.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    // --- Setup pose ---
    void SetToSetupPose();  // bones and slots
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // --- Placement ---
    void UpdateWorldTransform();
    // Bounds of the attachments shown now, in skeleton space, after UpdateWorldTransform (empty when none).
    Rect GetBounds() const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> drawOrder_;
};

}  // namespace engine
