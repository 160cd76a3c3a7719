#pragma once
// The framework's shared data holder: the language list, the global parameters, the current language's
// texts and the flags several screens share.
#include <map>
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
    engine::Ref<engine::GameObject> LastItemObj;
    bool IsInSlideScene = false;
    bool IsInStudio = false;
    bool IsShowVerticalGroup = false;

    // The first start-up handler: the language list, then the global parameters. A table that fails to load
    // is logged with its path and line; start-up goes on with what loaded.
    static void Init();
    void LoadTables();
};

}  // namespace Zelt
