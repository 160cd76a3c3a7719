/*
 * Makes the economy's windows known by name and opens them with a check that the name exists.
 * RegisterEconomy has to run before anything opens one of these panels, and before the framework's
 * launch event, or the listener that queues owed task rewards would miss it.
 */
#include "economy/Economy.h"

#include "economy/QueueRewardPanel.h"
#include "economy/RewardPanel.h"
#include "economy/TaskPanel.h"
#include "economy/TaskRewardPanel.h"
#include "economy/gold/DormantRewardPanels.h"
#include "economy/gold/GetGoldPanel.h"
#include "economy/gold/GoldUnlockPanel.h"
#include "economy/sign/SignPanel.h"
#include "economy/gacha/GachaItems.h"
#include "economy/gacha/GachaPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "economy/UiFind.h"
#include "economy/partner/PartnerRegistry.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "state/TaskData.h"

namespace {
// A plain function, so that its address can serve as the event listener without an object behind
// it.
void QueueOwedTaskRewards() { TaskData::Instance().QueueOwedRewards(); }
}  // namespace

// An unknown name ends in a warning that carries the caller's name, and the arguments are dropped.
// Otherwise they are moved on to the panel controller.
void economy::OpenByName(const char* owner, const std::string& name, engine::Args args) {
    if (!Zelt::PanelTypes::Has(name)) {
        engine::Log::Warning(std::string(owner) + ": the panel " + name + " is not available");
        return;
    }
    Zelt::PanelController::Instance().OpenByName(name, std::move(args));
}

void RegisterEconomy() {
    Zelt::PanelTypes::Register<RewardPanel>("RewardPanel");
    Zelt::PanelTypes::Register<QueueRewardPanel>("QueueRewardPanel");
    Zelt::PanelTypes::Register<TaskPanel>("TaskPanel");
    Zelt::PanelTypes::Register<TaskRewardPanel>("TaskRewardPanel");
    Zelt::PanelTypes::Register<GetGoldPanel>("GetGoldPanel");
    Zelt::PanelTypes::Register<GoldUnlockPanel>("GoldUnlockPanel");
    Zelt::PanelTypes::Register<GachaAnimPanel>("GachaAnimPanel");
    Zelt::PanelTypes::Register<RoleRewardPanel>("RoleRewardPanel");
    Zelt::PanelTypes::Register<SignPanel>("SignPanel");
    Zelt::PanelTypes::Register<GachaPanel>("GachaPanel");
    // This one goes to the component registry, not the panel types, as it is attached to an object
    // rather than opened by name.
    engine::ComponentRegistry::Register<GachaColorPanel>("GachaColorPanel");
    RegisterPartnerPanels();
    // The tables are loaded by then; what is queued waits for the hub to run its show queue.
    Zelt::EventCenter::AddListener(Zelt::FrameEventType::FrameWorkLanuch, &QueueOwedTaskRewards);
}
