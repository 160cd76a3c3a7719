#pragma once
// SpineItem: one character (a role) drawn in the interface as a skeleton graphic, the game's paper doll.
// The body is one skeleton ("10001"); every garment, hair piece and face part is a skeleton of its own whose
// attachments are copied into the body's same-named slots. Wearing copies an item's attachments, and one
// frame later the clash table hides the slots the new item covers; taking an item off empties its slots and,
// for a coat, brings back the sleeves it hid. A body colour tints the 21 skin slots, a hair colour the slots
// "bangs" and "hair". The worn ids are kept in SaveData, so a role can be saved and rebuilt.
//
// A SpineItem is a plain object, normally held by std::shared_ptr (registries, panels). It creates its
// graphic object under the parent it is given; the graphic goes with that parent. Nothing here keeps a raw
// pointer across frames: the graphic is a Ref (empty once the object is freed), the clash routines hold the
// character itself (or, for one not held by a shared_ptr, an engine::Ref to it: the character is Tracked, so
// the Ref reads empty once it is gone), and the slot caches follow the graphic's live skeleton. A character whose graphic is gone does nothing.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace engine {
class GameObject;
class Material;
class Routine;
}  // namespace engine

class SpineItem : public std::enable_shared_from_this<SpineItem>, public engine::Tracked {
public:
    // Reads like the skeleton it points to, always the graphic's live one (empty once the graphic is gone).
    class SkeletonHandle {
    public:
        engine::Skeleton* get() const { return graphic_ ? graphic_->skeleton() : nullptr; }
        engine::Skeleton* operator->() const { return get(); }
        engine::Skeleton& operator*() const { return *get(); }
        explicit operator bool() const { return get() != nullptr; }

    private:
        friend class SpineItem;
        engine::Ref<engine::SkeletonGraphic> graphic_;
    };

    // --- Creation ---
    // The character of asset group `group` (the body is "10001") under `parent`; with `playIdle`, "Idle"
    // loops on track 0. When the group has no skeleton data the error is logged and the character shows
    // nothing (every operation then does nothing).
    SpineItem(const std::string& group, engine::GameObject* parent, bool playIdle);
    // The same; `withFollower` adds the object "Spawn" that follows the bone "role" (effects go under it).
    SpineItem(const std::string& group, engine::GameObject* parent, bool playIdle, bool withFollower);
    SpineItem(const SpineItem&) = delete;
    SpineItem& operator=(const SpineItem&) = delete;

    // --- Colours (hexadecimal text without "#": RRGGBB, RRGGBBAA, RGB or RGBA) ---
    // The 21 skin slots, in their fixed order (an entry is null where the skeleton lacks the slot).
    const std::vector<engine::Slot*>& BodySlots();
    const std::string& BodyColorID() const { return bodyColorID_; }
    // Stores the text and tints the skin slots. A text that does not parse is logged and leaves the
    // colours as they are.
    void BodyColorID(const std::string& text);
    const std::string& HairColorID() const { return hairColorID_; }
    // Stores the text and tints "bangs" and "hair" (same parsing rule).
    void HairColorID(const std::string& text);

    // --- Wearing ---
    // Copies the item's attachments into the same-named slots and records the id. An id without skeleton
    // data ("spine not find:" logged with the debug flag) or without an attachment list is worn by nothing
    // and recorded nowhere; its skeleton data is asked of the loader once per run.
    void WearOn(const std::string& id);
    // Empties every slot the item's skin names (a coat also brings back the sleeves it hid) and forgets it.
    void TakeOff(const std::string& id);
    // Empties every slot but the 21 skin slots; the worn ids, remembered sleeves and colours stay.
    void ClearAllSlot();

    // --- What other screens read ---
    std::map<int, bool> SaveData;  // the ids worn now (the value is always true)
    engine::Color parsedColor;     // the colour of the last colour text that parsed
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<const engine::SkeletonData> skeletonDataAsset;
    SkeletonHandle _Skeleton;
    engine::Ref<engine::SkeletonGraphic> _SkeletonGraphic;
    // Attachments the clash rules took out of slots, by slot name, to bring back later.
    std::map<std::string, engine::AttachmentPtr> hiddenAttachments;
    bool isSettedHairColor = false;  // saved with the role; not used here
    engine::Ref<engine::BoneFollower> _boneFollowerGraphic;  // "Spawn" of the follower variant, else empty

    static constexpr std::array<const char*, 4> dressSleeveSlots = {"dress_armR_down", "dress_armR_up",
                                                                     "dress_armL_up", "dress_armL_down"};
    static constexpr std::array<const char*, 4> lsts_body = {"lsts_armR_up", "lsts_armR_down", "lsts_armL_up",
                                                             "lsts_armL_down"};
    static constexpr std::array<const char*, 2> ssts = {"ssts_armR", "ssts_armL"};
    static const std::array<const char*, 21>& BodySlotNames();

    // The item's skeleton data from SpineManager.skeletonDict, asked of the loader the first time. A screen
    // that knows what it will show may ask ahead, so the first wear does not read the item from its bundle.
    static std::shared_ptr<const engine::SkeletonData> ItemData(const std::string& id);

private:
    // The character's slot of that name (null when it has none or its graphic is gone), cached by name.
    engine::Slot* GetSlotCached(const std::string& name);
    // Who a clash routine works on: the character itself when a shared_ptr holds it (kept alive until the
    // routine has run), else a Ref that reads empty once the character is gone.
    struct ClashOwner {
        std::shared_ptr<SpineItem> strong;
        engine::Ref<SpineItem> weak;
        SpineItem* get() const { return strong ? strong.get() : weak.get(); }
    };
    ClashOwner Owner() { return {weak_from_this().lock(), engine::Ref<SpineItem>(this)}; }
    // The routine that applies the clash row of `slotName` one frame from now.
    engine::Routine ResolveClashNextFrame(std::string slotName);
    static engine::Routine ClashRoutine(ClashOwner owner, std::string slotName);
    void ApplyClash(const std::string& slotName);
    void RestoreSleeves();

    std::string bodyColorID_;
    std::string hairColorID_;
    // Slots are cached by index into the body's data, so a cache entry can never outlive the skeleton it
    // names: each use takes the slot from the graphic's live skeleton.
    std::map<std::string, int> slotCache;
    std::vector<int> bodySlotIndex_;       // built once, at the first use
    std::vector<engine::Slot*> bodySlots_;  // the live slots of bodySlotIndex_, refreshed on each read
};
