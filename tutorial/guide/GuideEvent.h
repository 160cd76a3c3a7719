#pragma once
// The tutorial's registry of steps whose markers are on screen, the named start and click handlers of the
// 21 steps, and the tutorial's flags: the one scene component of its type.
#include <functional>
#include <map>
#include <string>

#include "framework/singleton/MonoSingleTonBase.h"
#include "tutorial/guide/GuideInfo.h"

class GuideEvent : public MonoSingleTonBase<GuideEvent> {
public:
    std::string_view TypeName() const override { return "GuideEvent"; }

    bool IsFinished = false;       // loaded on waking; set by step 21's click
    bool IsClickRoleSave = false;  // run flags, never stored: the wardrobe saved a role in this run
    bool IsClickBgSave = false;    // the scene editor saved a scene in this run
    bool IsClickGachaOK = false;   // the gacha's prize view took another draw in this run
    std::map<int, GuideInfo> guideInfoDict;
    std::map<std::string, std::function<void()>> startEvents;
    std::map<std::string, std::function<void()>> clickEvents;

    // Reads the finished flag, prepares the overlay's manager and registers the 42 handlers.
    void Awake() override;

    bool IsHaveGuideInfo(int id) const;
    // Registers `info` under `id`, replacing an earlier record.
    void AddGuideInfoToDict(int id, GuideInfo info);
    // Unregisters `id`; id 0 or an empty registry is ignored; an unknown id is logged.
    void RemoveGuideInfoByID(int id);
    // The registered record, or a new unregistered one for an unknown id.
    GuideInfo GetGuideInfo(int id) const;
    // The smallest registered id, 0 when none; 16 first also broadcasts GachaAnimOver.
    int GetFirstGuideID();
    // Opens the overlay on the registered step with the smallest id (0 closes it).
    void ShowGuideIfNeed();
    void CallStartMethodByName(const std::string& name);
    void CallClickMethodByName(const std::string& name);
    void RegisterStartEvent(const std::string& name, std::function<void()> action);
    void RegisterClickEvent(const std::string& name, std::function<void()> action);
    bool GetGuideIsFinished() const;
    void ClearGuideInfoDict() { guideInfoDict.clear(); }
    void Dispose() {
        guideInfoDict.clear();
        startEvents.clear();
        clickEvents.clear();
    }

    // Tests may show steps elsewhere than on the overlay; empty (the default) shows them on the overlay.
    static void SetStepPresenter(std::function<void(int id)> show);

private:
    void RegisterHandlers();
};
