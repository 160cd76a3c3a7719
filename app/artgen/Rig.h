#pragma once
// The paper-doll body of group "10001": bones, slots in draw order, the body's own pictures and every
// animation. Garments are drawn against the same bones (Shapes.h gives the limb geometry), so an item's
// attachment set into the body's slot of the same name sits on the body in every pose.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/artgen/Raster.h"

namespace artgen {

struct BoneDef {
    std::string name, parent;
    float x = 0, y = 0, rotation = 0;
};
// Which colour a slot takes from the character: the body colour tints skin slots, the hair colour the
// slots "hair" and "bangs".
enum class Tint { None, Skin, Hair };
struct SlotDef {
    std::string name, bone;
    Tint tint = Tint::None;
};

const std::vector<BoneDef>& Bones();
const std::vector<SlotDef>& Slots();  // draw order, first drawn first
const SlotDef* FindSlot(const std::string& name);
int SlotOrder(const std::string& name);  // index in draw order, -1 when absent
// The 21 skin slots, in the order the character lists them.
const std::vector<std::string>& BodySlotNames();

// Colours the body's slots start with (RRGGBB), until the character is given its own.
inline constexpr const char* kSetupSkin = "FFDCC2";
inline constexpr const char* kSetupHair = "7A4A2E";

// One region attachment: the picture and where it sits in its slot's bone space.
struct Art {
    std::string slot;
    std::string name;  // attachment and sprite name
    Painted painted;
};

// The body's own attachments (skin slots and the alternative hand shapes), drawn white for tinting.
std::vector<Art> BodyArt();
// Every animation of the body skeleton, in the export format.
nlohmann::ordered_json BodyAnimations();
// Names of the body's animations in export order.
std::vector<std::string> AnimationNames(const nlohmann::ordered_json& animations);

// The export text of a skeleton: every bone of the body; `allSlots` gives the body's full slot list (with
// the setup attachments of `arts` and the setup tints), otherwise only the slots `arts` dress.
nlohmann::ordered_json SkeletonJson(const std::vector<Art>& arts, bool allSlots, const nlohmann::ordered_json* animations);

}  // namespace artgen
