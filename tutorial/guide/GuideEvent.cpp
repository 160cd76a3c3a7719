#include "tutorial/guide/GuideEvent.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/VessaData.h"
#include "tutorial/guide/GuideConstClass.h"

namespace {
std::function<void(int)>& Presenter() {
    static std::function<void(int)> show;
    return show;
}
}  // namespace

void GuideEvent::SetStepPresenter(std::function<void(int id)> show) { Presenter() = std::move(show); }

void GuideEvent::Awake() { IsFinished = engine::SaveFile::Default().GetBool(GuideConstClass::GuideIsFinished, false); }

bool GuideEvent::IsHaveGuideInfo(int id) const { return guideInfoDict.count(id) > 0; }

void GuideEvent::AddGuideInfoToDict(int id, GuideInfo info) { guideInfoDict.insert_or_assign(id, std::move(info)); }

void GuideEvent::RemoveGuideInfoByID(int id) {
    if (id == 0 || guideInfoDict.empty()) return;
    if (guideInfoDict.erase(id) == 0)
        engine::Log::Error("RemoveGuideInfoByID: tutorial step " + std::to_string(id) + " is not registered");
}

GuideInfo GuideEvent::GetGuideInfo(int id) const {
    if (id == 0) engine::Log::Error("没有这个教程 - " + std::to_string(id));
    auto it = guideInfoDict.find(id);
    if (it != guideInfoDict.end()) return it->second;
    return GuideInfo(id, nullptr);
}

int GuideEvent::GetFirstGuideID() {
    if (guideInfoDict.empty()) return 0;
    int first = guideInfoDict.begin()->first;
    if (first == 16) {
        engine::Log::Info("第一个新手引导为16，广播事件GachaAnimOver");
        Zelt::EventCenter::Broadcast(EventType::GachaAnimOver);
    }
    return first;
}

void GuideEvent::ShowGuideIfNeed() {
    // The overlay opens with the tutorial; until it is there no step can be shown.
    if (auto show = Presenter()) show(GetFirstGuideID());
}

bool GuideEvent::GetGuideIsFinished() const {
    return Zelt::VessaData::Instance().GetInt(GuideConstClass::GuideNextID, 1) == 0;
}
