#pragma once
// The game's shared enumerations. Values are stored in tables and saved records as plain numbers, so the
// numbering never changes.
#include "framework/events/EnumNames.h"

// Garment and body categories of the wardrobe ("Table/filepath" is keyed by them).
enum class BigEquipType {
    Anim = 0,
    Body = 1,
    FrontHair = 2,
    BackHair = 3,
    Eyes = 4,
    Brows = 5,
    Mouth = 6,
    Face = 7,
    Hat = 8,
    Top = 9,
    Bottom = 10,
    Dress = 11,
    Coat = 12,
    Socks = 13,
    Shoes = 14,
    Glasses = 15,
    Earring = 16,
    Wings = 17,
    Neck = 18,
};

// How a wardrobe or scene item is unlocked.
enum class unlockType { unLock = 0, Ads = 1, Gold = 2, Gacha = 3, Suit = 4 };

// Why the dressing panel opens.
enum class PanelOpenType { Create = 0, Edit = 1, Suit = 2 };

// Kinds of scene elements (the scene editor's categories).
enum class RoomMoveType { Bg = 1, Decorate = 2, Chat = 3, Word = 4, Role = 5 };

// What a sign-in day pays.
enum class AwardType { Gold = 1, DressItem = 3 };

template <>
struct Zelt::EnumNames<BigEquipType> {
    static constexpr std::string_view type = "BigEquipType";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"Anim",   "Body",   "FrontHair", "BackHair", "Eyes",
                                                     "Brows",  "Mouth",  "Face",      "Hat",      "Top",
                                                     "Bottom", "Dress",  "Coat",      "Socks",    "Shoes",
                                                     "Glasses", "Earring", "Wings",   "Neck"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<unlockType> {
    static constexpr std::string_view type = "unlockType";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"unLock", "Ads", "Gold", "Gacha", "Suit"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<PanelOpenType> {
    static constexpr std::string_view type = "PanelOpenType";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"Create", "Edit", "Suit"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<RoomMoveType> {
    static constexpr std::string_view type = "RoomMoveType";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"", "Bg", "Decorate", "Chat", "Word", "Role"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<AwardType> {
    static constexpr std::string_view type = "AwardType";
    static std::string_view Name(int v) { return v == 1 ? "Gold" : v == 3 ? "DressItem" : std::string_view{}; }
};
