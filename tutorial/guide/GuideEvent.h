#pragma once
// The tutorial's registry of steps whose markers are on screen: the one scene component of its type.
#include <functional>
#include <map>

#include "framework/singleton/MonoSingleTonBase.h"
#include "tutorial/guide/GuideInfo.h"

class GuideEvent : public MonoSingleTonBase<GuideEvent> {
public:
    std::string_view TypeName() const override { return "GuideEvent"; }

    bool IsFinished = false;       // loaded from the save file's "GuideIsFinished" on waking
    bool IsClickRoleSave = false;  // run flags, never stored
    bool IsClickBgSave = false;
    bool IsClickGachaOK = false;
    std::map<int, GuideInfo> guideInfoDict;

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
    // Shows the registered step with the smallest id on the tutorial overlay.
    void ShowGuideIfNeed();
    bool GetGuideIsFinished() const;
    void ClearGuideInfoDict() { guideInfoDict.clear(); }
    void Dispose() { guideInfoDict.clear(); }

    // The overlay installs how a step is shown (0 closes it); until then ShowGuideIfNeed shows nothing.
    static void SetStepPresenter(std::function<void(int id)> show);
};
