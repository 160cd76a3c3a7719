/*
 * Keeps the registered tutorial steps in a map ordered by id and shows the one with the smallest
 * id, on the overlay or through a presenter if one is set. Awake works out from two stored records
 * whether the tutorial is finished, then fills two maps of named handlers, one for starting and
 * one for tapping each of steps 1 to 21. The Call methods look a handler up by a name such as
 * "Guide3StartEvent"; before Awake has run they find nothing and do nothing. The handlers act on
 * the rest of the game by opening windows and broadcasting events.
 */
#include "tutorial/guide/GuideEvent.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/storage/VessaData.h"
#include "state/GameEnums.h"
#include "state/MakerCommonData.h"
#include "tutorial/guide/GuideConstClass.h"
#include "tutorial/guide/GuideTable.h"
#include "tutorial/overlay/GuidePanel.h"

using Bus = Zelt::EventCenter;

namespace {
// One shared slot, created on first use and returned by reference, so the setter can fill it and
// ShowGuideIfNeed can test it.
std::function<void(int)>& Presenter() {
    static std::function<void(int)> show;
    return show;
}

// The tutorial windows come with their own screens; until one is built, opening it is a logged seam.
void OpenWindow(const char* name) {
    if (!Zelt::PanelTypes::Has(name)) {
        engine::Log::Warning(std::string("GuideEvent: the tutorial window ") + name + " is not built yet");
        return;
    }
    Zelt::PanelController::Instance().OpenByName(name, {});
}
}  // namespace

void GuideEvent::SetStepPresenter(std::function<void(int id)> show) { Presenter() = std::move(show); }

void GuideEvent::Awake() {
    auto& save = engine::SaveFile::Default();
    auto& prefs = Zelt::VessaData::Instance();
    // The two records of the end are written one after the other ("GuideNextID" 0 first): either one read
    // alone still means finished, and the other is repaired, so a run stopped between them is not lost.
    bool chainEnded = prefs.HasKey(GuideConstClass::GuideNextID) && prefs.GetInt(GuideConstClass::GuideNextID, 1) == 0;
    // On a fresh save neither record exists: the flag reads false and the missing key keeps
    // chainEnded false, so the tutorial is not finished.
    IsFinished = save.GetBool(GuideConstClass::GuideIsFinished, false) || chainEnded;
    if (IsFinished) {
        if (!save.GetBool(GuideConstClass::GuideIsFinished, false)) save.SetBool(GuideConstClass::GuideIsFinished, true);
        if (!chainEnded) prefs.SetInt(GuideConstClass::GuideNextID, 0);
    }
    GuideUIManager::Instance().Init();
    RegisterHandlers();
    // The table loads with the content tables, after the language texts.
    MakerCommonData::GuideTableLoader() = [] { GuideCommonData::Instance().Init(); };
}

bool GuideEvent::IsHaveGuideInfo(int id) const { return guideInfoDict.count(id) > 0; }

void GuideEvent::AddGuideInfoToDict(int id, GuideInfo info) { guideInfoDict.insert_or_assign(id, std::move(info)); }

void GuideEvent::RemoveGuideInfoByID(int id) {
    if (id == 0 || guideInfoDict.empty()) return;
    if (guideInfoDict.erase(id) == 0)
        engine::Log::Error("RemoveGuideInfoByID: tutorial step " + std::to_string(id) + " is not registered");
}

// Returns a copy, so changing the result does not change the registry. Id 0 is logged but still
// looked up, and the record made for an unknown id is not added.
GuideInfo GuideEvent::GetGuideInfo(int id) const {
    if (id == 0) engine::Log::Error("没有这个教程 - " + std::to_string(id));
    auto it = guideInfoDict.find(id);
    if (it != guideInfoDict.end()) return it->second;
    return GuideInfo(id, nullptr);
}

int GuideEvent::GetFirstGuideID() {
    if (guideInfoDict.empty()) return 0;
    // The map is sorted by key, so its first entry has the smallest id.
    int first = guideInfoDict.begin()->first;
    // This makes the call more than a query: with 16 and 18 registered every call broadcasts, with
    // 15 and 16 none does.
    if (first == 16) {
        engine::Log::Info("第一个新手引导为16，广播事件GachaAnimOver");
        Bus::Broadcast(EventType::GachaAnimOver);
    }
    return first;
}

void GuideEvent::ShowGuideIfNeed() {
    // A presenter replaces the overlay completely. Either way GetFirstGuideID is called once, so
    // its broadcast is not doubled.
    if (auto& show = Presenter()) {
        show(GetFirstGuideID());
        return;
    }
    GuideUIManager::Instance().OpenGuidePanel();
    if (GuidePanel* overlay = GuidePanel::Instance()) overlay->ShowGuideStepById(GetFirstGuideID());
}

void GuideEvent::CallStartMethodByName(const std::string& name) {
    auto it = startEvents.find(name);
    // An unknown name is ignored, and so is an empty function, which would throw if called.
    if (it != startEvents.end() && it->second) it->second();
}

void GuideEvent::CallClickMethodByName(const std::string& name) {
    auto it = clickEvents.find(name);
    if (it != clickEvents.end() && it->second) it->second();
}

void GuideEvent::RegisterStartEvent(const std::string& name, std::function<void()> action) {
    startEvents.insert_or_assign(name, std::move(action));
}

void GuideEvent::RegisterClickEvent(const std::string& name, std::function<void()> action) {
    clickEvents.insert_or_assign(name, std::move(action));
}

bool GuideEvent::GetGuideIsFinished() const {
    // Reads the stored record each time and not IsFinished, so the two can differ right after step
    // 21's click, which does not write this key.
    return Zelt::VessaData::Instance().GetInt(GuideConstClass::GuideNextID, 1) == 0;
}

void GuideEvent::RegisterHandlers() {
    // Asks the overlay to end the step by itself after the given seconds; does nothing when there
    // is no overlay.
    auto selfEnd = [](float seconds) {
        if (GuidePanel* overlay = GuidePanel::Instance()) overlay->SetClickEventDelay(seconds);
    };
    // What each step does beyond its log line, when it starts and when it is tapped.
    std::map<int, std::function<void()>> start{
        {3, [] {
             OpenWindow("GuideDressPanel");
             Bus::Broadcast(EventType::GuideHideDressCloseBtn);
         }},
        {4, [] { Bus::Broadcast(EventType::GuideHideDressCloseBtn); }},
        {11, [] { Bus::Broadcast(EventType::GuideShowOrHideMask, true); }},
        {12, [] { OpenWindow("GuideCapsulePanel"); }},
        {15, [selfEnd] { selfEnd(8); }},
        {17, [] { OpenWindow("GuideFriendPanel"); }},
        {19, [selfEnd] { selfEnd(3); }},
        {21, [] { OpenWindow("GuideRewardPanel"); }},
    };
    std::map<int, std::function<void()>> click{
        {2, [] {
             auto& panels = Zelt::PanelController::Instance();
             panels.Close("MakerPanel");
             panels.OpenByName("DressPanel", {PanelOpenType::Create});
         }},
        {6, [] { Bus::Broadcast(EventType::GuideClickBGButton); }},
        {7, [] {
             Bus::Broadcast(EventType::GuideClickBGAddButton);
             Bus::Broadcast(EventType::GuideHideRoomCloseBtn);
         }},
        {9, [] { Bus::Broadcast(EventType::GuideClickRoleButton); }},
        {10, [] { Bus::Broadcast(EventType::GuideClickMakerRoleItem); }},
        {11, [] { Bus::Broadcast(EventType::GuideShowOrHideMask, false); }},
        {13, [] { Bus::Broadcast(EventType::GuideClickMakerCapsule); }},
        {14, [] { Bus::Broadcast(EventType::GuideClickStartCapsule); }},
        {16, [] { Bus::Broadcast(EventType::GuideClickCapsuleNo); }},
        {18, [] { Bus::Broadcast(EventType::GuideClickCapsuleFriend); }},
        {19, [] { Bus::Broadcast(EventType::GuideHideNewFriendView); }},
        {20, [] { Bus::Broadcast(EventType::GuideClickFriendDialog); }},
        {21, [this] {
             // Writes only this one of the two records; if the other is not 0 by the next start,
             // Awake sets it.
             IsFinished = true;
             engine::SaveFile::Default().SetBool(GuideConstClass::GuideIsFinished, true);
         }},
    };
    for (int step = 1; step <= 21; ++step) {
        std::string n = std::to_string(step);
        // The handler keeps its own copy of the extra action, since the local map is gone when
        // this method returns. A step without an entry, such as 1, gets an empty function from the
        // lookup and only logs.
        RegisterStartEvent("Guide" + n + "StartEvent", [n, extra = start[step]] {
            engine::Log::Info("教程 " + n + " 开始");
            if (extra) extra();
        });
    }
    for (int step = 1; step <= 21; ++step) {
        std::string n = std::to_string(step);
        RegisterClickEvent("Guide" + n + "ClickEvent", [n, extra = click[step]] {
            engine::Log::Info("教程 " + n + " 点击");
            if (extra) extra();
        });
    }
}
