#pragma once
// Skeleton data: the shared, immutable description of one exported skeleton (bones, slots in draw order,
// skins of attachments, animations), read from our JSON export format (docs/content.md, "Skeleton export
// format"). Every Skeleton, slot and animation state that uses it holds it alive through shared pointers:
// an attachment handed out by a skin is an aliasing pointer that keeps its whole data alive.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;
class AssetBundle;
class SkeletonData;

// --- Setup data ---
struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    std::string attachmentName;  // setup attachment, looked up in the default skin; empty for none
    Color color = Color::white();
};

// --- Attachments ---
enum class AttachmentType { Region };

class Attachment {
public:
    virtual ~Attachment() = default;
    const std::string& name() const { return name_; }
    AttachmentType type() const { return type_; }
    // The skeleton data this attachment belongs to (it lives exactly as long as that data).
    const SkeletonData& data() const { return *data_; }

protected:
    Attachment(std::string name, AttachmentType type, const SkeletonData* data)
        : name_(std::move(name)), type_(type), data_(data) {}

private:
    std::string name_;
    AttachmentType type_;
    const SkeletonData* data_;
};
using AttachmentPtr = std::shared_ptr<const Attachment>;

// A sprite drawn as a rectangle of `width` x `height` centred on (x, y) in its bone's space, rotated and
// scaled there, tinted by `color` (times the slot's colour).
class RegionAttachment : public Attachment {
public:
    RegionAttachment(std::string name, const SkeletonData* data) : Attachment(std::move(name), AttachmentType::Region, data) {}
    std::string spriteName;
    std::shared_ptr<Sprite> sprite;  // null when the export named a sprite that could not be found (logged)
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color = Color::white();

    // Corners in bone space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> LocalCorners() const;
};

// Attachments keyed by (slot index, attachment name), kept in the export's document order.
class Skin {
public:
    struct Entry {
        int slotIndex;
        std::string name;
        std::shared_ptr<Attachment> attachment;
    };
    const std::string& name() const { return name_; }
    // Null when the skin has no such attachment. The pointer keeps the skin's skeleton data alive.
    AttachmentPtr GetAttachment(int slotIndex, std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }
    // The slots the skin names, in the export's order, each once (a slot listed with no attachments too).
    const std::vector<int>& slotIndices() const { return slots_; }

private:
    friend class SkeletonDataParser;
    std::string name_;
    const SkeletonData* owner_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<int> slots_;
    std::map<std::pair<int, std::string>, std::size_t, std::less<>> index_;
};

// --- Animations ---
enum class CurveType { Linear, Stepped };

struct FloatKey { float time; float value; CurveType curve; };
struct Vector2Key { float time; Vector2 value; CurveType curve; };
struct ColorKey { float time; Color value; CurveType curve; };
struct AttachmentKey { float time; std::string name; };  // empty name empties the slot

struct BoneRotateTimeline { int bone; std::vector<FloatKey> keys; };      // degrees added to setup
struct BoneTranslateTimeline { int bone; std::vector<Vector2Key> keys; }; // added to setup x, y
struct BoneScaleTimeline { int bone; std::vector<Vector2Key> keys; };     // multiplies setup scale
struct SlotAttachmentTimeline { int slot; std::vector<AttachmentKey> keys; };
struct SlotColorTimeline { int slot; std::vector<ColorKey> keys; };

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};
struct EventKey { float time; EventData event; };

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneRotateTimeline> rotates;
    std::vector<BoneTranslateTimeline> translates;
    std::vector<BoneScaleTimeline> scales;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<SlotColorTimeline> colors;
    std::vector<EventKey> events;  // ascending time
};

// --- The data ---
class SkeletonData : public std::enable_shared_from_this<SkeletonData> {
public:
    // Finds a sprite by the name a region attachment gives; null when there is none.
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string& spriteName)>;

    // --- Loading (null with a logged error naming `name` when the text is malformed; never throws) ---
    static std::shared_ptr<const SkeletonData> Parse(std::string_view jsonText, std::string name,
                                                     const SpriteResolver& sprites);
    // The text asset `assetName` of the bundle, with sprites from the same bundle.
    static std::shared_ptr<const SkeletonData> LoadFromBundle(AssetBundle& bundle, std::string_view assetName);
    // A ".json" export file; sprites are the "<sprite name>.png" files (with optional ".sprite.json") beside it.
    static std::shared_ptr<const SkeletonData> LoadFromFile(const std::string& path);

    // --- What it holds ---
    const std::string& name() const { return name_; }
    // The export text as read.
    const std::string& jsonText() const { return json_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<std::unique_ptr<Skin>>& skins() const { return skins_; }
    const std::vector<Animation>& animations() const { return animations_; }

    int FindBoneIndex(std::string_view name) const;  // -1 when absent
    int FindSlotIndex(std::string_view name) const;  // -1 when absent
    const Skin* defaultSkin() const { return skins_.empty() ? nullptr : skins_.front().get(); }
    const Skin* FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    // Axis-aligned bounds of the setup pose's attachments in skeleton space (empty rect when none).
    Rect SetupBounds() const;

private:
    friend class SkeletonDataParser;
    std::string name_;
    std::string json_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::unique_ptr<Skin>> skins_;
    std::vector<Animation> animations_;
};
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// How an export holds colours: "RRGGBB" or "RRGGBBAA" hexadecimal, no "#".
inline constexpr ColorForms kSkeletonColors{.hash = ColorForms::Hash::None};
// A colour in the export's form; false when the text is not one.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
