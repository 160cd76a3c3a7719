#include "economy/Economy.h"

#include "economy/QueueRewardPanel.h"
#include "economy/RewardPanel.h"
#include "economy/TaskPanel.h"
#include "economy/TaskRewardPanel.h"
#include "economy/gacha/GachaItems.h"
#include "economy/gacha/GachaPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelTypes.h"
#include "state/TaskData.h"

namespace {
void QueueOwedTaskRewards() { TaskData::Instance().QueueOwedRewards(); }
}  // namespace

void RegisterEconomy() {
    Zelt::PanelTypes::Register<RewardPanel>("RewardPanel");
    Zelt::PanelTypes::Register<QueueRewardPanel>("QueueRewardPanel");
    Zelt::PanelTypes::Register<TaskPanel>("TaskPanel");
    Zelt::PanelTypes::Register<TaskRewardPanel>("TaskRewardPanel");
    Zelt::PanelTypes::Register<GachaPanel>("GachaPanel");
    engine::ComponentRegistry::Register<GachaColorPanel>("GachaColorPanel");
    // The tables are loaded by then; what is queued waits for the hub to run its show queue.
    Zelt::EventCenter::AddListener(Zelt::FrameEventType::FrameWorkLanuch, &QueueOwedTaskRewards);
}
