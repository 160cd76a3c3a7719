#pragma once
// The capsule machine's six capsule colours and the names of their sprites in the asset group
// "CapsuleToyBalls": the whole capsule that drops out of the chute and its two halves. Shared by the panel and
// the art generator that draws them.
namespace gacha {

struct CapsuleSprites {
    const char* chute;  // the whole capsule
    const char* right;  // "gacha/gachaRight": the coloured half
    const char* left;   // "gacha/gachaLeft": the milky half
};

inline constexpr const char* kCapsuleGroup = "CapsuleToyBalls";
inline constexpr CapsuleSprites kCapsules[6] = {
    {"maker_UI_a0045_1", "maker_UI_a0045", "maker_UI_a0046"}, {"maker_UI_a0047_1", "maker_UI_a0047", "maker_UI_a0048"},
    {"maker_UI_a0049_1", "maker_UI_a0049", "maker_UI_a0050"}, {"maker_UI_a0056_1", "maker_UI_a0056", "maker_UI_a0057"},
    {"maker_UI_a0058_1", "maker_UI_a0058", "maker_UI_a0059"}, {"maker_UI_a0060_1", "maker_UI_a0060", "maker_UI_a0061"},
};

}  // namespace gacha
