#pragma once
// The framework's shared data holder: the language list, the global parameters, the current language's
// texts and the flags several screens share.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/singleton/Singleton.h"
#include "framework/tables/FrameworkRows.h"
#include "framework/tables/KeyedTable.h"

namespace engine {
class GameObject;
}

namespace Zelt {

// The button that last changed a role's animation: a pose button or a wardrobe item playing a motion. The
// kind is kept even when the button is gone, since the role still shows what that button did to it.
struct LastAppliedButton {
    enum class Kind { None, Pose, Wardrobe };
    Kind kind = Kind::None;
    std::weak_ptr<const void> button;
    bool IsPose() const { return kind == Kind::Pose; }
    bool IsWardrobe() const { return kind == Kind::Wardrobe; }
    // Whether `item` is the one recorded (false once it is gone).
    bool Is(const void* item) const { auto b = button.lock(); return b && b.get() == item; }
};

class CommonData {
public:
    static CommonData& Instance() { return SingleTon<CommonData>::Instance(); }

    KeyedTable<int, LanguageInfoJsonObject> LanguageTable;
    KeyedTable<std::string, GlobalJsonObject> GlobalTable;
    KeyedTable<int, LanguageJsonObject> LanguageData;
    bool analyzeCountry = true;
    bool canPlayInsert = false;
    float insertTimer = 0;
    std::vector<std::string> analyzeCountryList{"us", "jp", "by", "ru", "th", "kr"};
    int ABTest = 0;
    std::string CurOpenPanelName;
    std::string CurClosePanelName;
    float CurPanelStayTime = 0;
    bool IsPlayingInsertAd = false;
    bool IsPlayingSimulateAd = false;
    std::vector<std::string> AllowDurationPanelNames{"DressPanel", "RoomPanel", "GachaPanel",
                                                     "FriendPanel", "MakerPanel", "SlidePanel"};
    std::vector<std::string> AllowQuitPanelNames{"DressPanel", "RoomPanel",    "TaskPanel", "GachaPanel",
                                                 "FriendPanel", "ContactPanel", "MakerPanel", "SetPanel",
                                                 "AskPanel",    "AgePanel",     "SlidePanel"};
    std::vector<std::string> AllowFocusPanelNames{"AgePanel", "GetGoldPanel"};
    LastAppliedButton LastItemObj;
    bool IsInSlideScene = false;
    bool IsInStudio = false;
    bool IsShowVerticalGroup = false;

    // The first start-up handler: the language list, then the global parameters. A table that fails to load
    // is logged with its path and line; start-up goes on with what loaded.
    static void Init();
    void LoadTables();
};

}  // namespace Zelt
