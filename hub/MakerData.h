#pragma once
// The home hub's registry: the selected scene card, the roles on the stage and on the role cards, and the
// phone-side bridge. Reset to a fresh instance when the hub is destroyed.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/singleton/Singleton.h"

namespace engine {
class GameObject;
}
class MakerBGGridItem;
class SpineItem;

// Handle of the app's bridge class on the phone's Java side. The desktop has no Java side: a static bool
// method answers from `answers` (false when not set), and every call is counted in `calls`.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}
    const std::string& className() const { return className_; }
    bool CallStaticBool(const std::string& method);
    std::map<std::string, bool> answers;
    std::map<std::string, int> calls;

private:
    std::string className_;
};

class MakerData {
public:
    static MakerData& Instance() { return SingleTon<MakerData>::Instance(); }
    MakerData();

    std::shared_ptr<MakerBGGridItem> currentSelectBGGrid;
    int SceneRoleID = 0;
    AndroidJavaClass androidBridge;
    // Saved role number -> the character object on its card (empty once that object is gone).
    std::map<int, engine::Ref<engine::GameObject>> MakerGridRoleDict;
    // Stage role key (the element's PoseSceneID) -> its character. The character's graphic lives in the
    // role's element, so once the element is destroyed the entry reads as a character with nothing to show.
    std::map<int, std::shared_ptr<SpineItem>> MakerSceneRoleDict;
    bool splashShowed = false;

    // Whether the phone's splash screen has been shown; a true answer is remembered.
    bool isSplashShowed();
};
