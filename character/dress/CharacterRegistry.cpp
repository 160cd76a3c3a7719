/*
 * Makes the character screens reachable by name: three panels go into the panel table, three
 * components into the component table, and the script command "open-dress" opens the wardrobe for
 * a new or a saved role. The names are lookup keys, so renaming one here breaks whatever asks for
 * it by the old text.
 */
#include <memory>
#include <string>

#include "character/EditPanel.h"
#include "character/GetMotionPanel.h"
#include "character/dress/CustomColorPanel.h"
#include "character/dress/DressCirclePanel.h"
#include "character/dress/MoreColorPanel.h"
#include "character/dress/DressPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/time/Script.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/storage/LocalDataManager.h"
#include "state/GameEnums.h"
#include "state/records/SavedRecords.h"

void RegisterCharacterPanels() {
    Zelt::PanelTypes::Register<DressPanel>("DressPanel");
    Zelt::PanelTypes::Register<EditPanel>("EditPanel");
    Zelt::PanelTypes::Register<GetMotionPanel>("GetMotionPanel");
    engine::ComponentRegistry::Register<DressCirclePanel>("DressCirclePanel");
    engine::ComponentRegistry::Register<CustomColorPanel>("CustomColorPanel");
    engine::ComponentRegistry::Register<MoreColorPanel>("MoreColorPanel");
    // The hub opens the wardrobe; until it exists a script reaches it directly: "open-dress create" for a
    // new role, "open-dress edit N" for the saved role N.
    engine::ScriptCommands::Register("open-dress", [](engine::ScriptRunner& run, const engine::ScriptLine& line) {
        if (line.args.empty()) return run.Fail("open-dress: expected create or edit N");
        auto& panels = Zelt::PanelController::Instance();
        if (line.args[0] == "create" && line.args.size() == 1) {
            panels.Open<DressPanel>({PanelOpenType::Create});
            return;
        }
        // "create" with an extra argument also ends here: "create 5" fails the size test above and
        // is not "edit".
        if (line.args[0] != "edit" || line.args.size() != 2) return run.Fail("open-dress: expected create or edit N");
        int number = 0;
        try {
            number = std::stoi(line.args[1]);
        } catch (...) {
            // std::stoi throws both for text without a number and for one too large for an int;
            // both end as this message.
            return run.Fail("open-dress: " + line.args[1] + " is not a role number");
        }
        // The parsed number, not the typed text, builds the file name, so "edit 03" reads the same
        // record as "edit 3". Reading comes before opening, so a missing role opens no panel.
        std::unique_ptr<LocalRoleData> record = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>(
            std::string(DressPanel::kSavePrefix) + std::to_string(number) + ".data");
        if (!record) return run.Fail("open-dress: no saved role " + line.args[1]);
        panels.Open<DressPanel>({PanelOpenType::Edit, std::shared_ptr<LocalRoleData>(std::move(record))});
    });
}
