#pragma once
// The vocabulary of the ad and analytics services. The values are plain ints; where a value's name is sent
// as text (the scene of a request, a scenario report, an analytics value), AdName(value) gives it.
#include <string>
#include <string_view>

#include "framework/events/EnumNames.h"

// Place of a rewarded request (third argument of PlayStimulateAds); reported when no video was available.
enum class DontRequireLocation { None = 0, Dressitem = 1, Roomitem = 2, Homepose = 3, Studioitem = 4, CoinAds = 5, Signin = 6 };
// The name is the scene of a rewarded request and the rewarded scenario reported by EntryAdScene.
enum class RewardScene { DressPanelReward = 0, RoomPanelReward = 1, GetGoldReward = 2, PoseReward = 3, StudioReward = 4 };
// The name is the scene of an interstitial request and the interstitial scenario reported by EntryAdScene.
enum class InsertScene { DressPanelInsert = 0, RoomPanelInsert = 1, GaChaPanelInsert = 2, FriendPanelInsert = 3, HomePanelInsert = 4 };
// Recorded in AdsInsert before a rewarded request: unlocking an item, ad for coins, sign-in reward.
enum class RewardLocation { unlockitem = 0, adstranscoin = 1, sign = 2 };
// Recorded in AdsInsert before an interstitial request.
enum class InsertLocation { DressPanel = 0, RoomPanel = 1, GaChaPanel = 2, FriendPanel = 3, HomePanel = 4 };
// Recorded in AdsInsert by the coin windows.
enum class AdCoinTransForm { None = 0, HomePanel = 1, RoomPanel = 2, GaChaPanel = 3, TaskPanel = 4 };
// Argument of the mediation bridge's play report; its value is not used.
enum class AdsType { INSERT = 0, REWARDS = 1 };
// Kind of an analytics user property.
enum class PropertyType { Once = 0, Replace = 1, Add = 2 };
// What the debug ad window shows.
enum class TestADType { Video = 0, Insert = 1, Banner = 2 };

template <>
struct Zelt::EnumNames<DontRequireLocation> {
    static constexpr std::string_view type = "DontRequireLocation";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"None",       "Dressitem", "Roomitem", "Homepose",
                                                     "Studioitem", "CoinAds",   "Signin"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<RewardScene> {
    static constexpr std::string_view type = "RewardScene";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"DressPanelReward", "RoomPanelReward", "GetGoldReward",
                                                     "PoseReward", "StudioReward"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<InsertScene> {
    static constexpr std::string_view type = "InsertScene";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"DressPanelInsert", "RoomPanelInsert", "GaChaPanelInsert",
                                                     "FriendPanelInsert", "HomePanelInsert"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<RewardLocation> {
    static constexpr std::string_view type = "RewardLocation";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"unlockitem", "adstranscoin", "sign"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<TestADType> {
    static constexpr std::string_view type = "TestADType";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"Video", "Insert", "Banner"};
        return Zelt::NameAt(names, v);
    }
};

namespace Zelt {
// The value's name as text ("GetGoldReward", "CoinAds").
template <class E>
std::string AdName(E value) {
    return std::string(EnumNames<E>::Name(int(value)));
}
}  // namespace Zelt
