#include "economy/partner/PartnerRegistry.h"

#include <string>

#include "economy/partner/FriendPanel.h"
#include "economy/partner/NoticePanels.h"
#include "engine/time/Script.h"
#include "framework/panels/PanelTypes.h"
#include "state/GameData.h"

void RegisterPartnerPanels() {
    Zelt::PanelTypes::Register<FriendPanel>("FriendPanel");
    Zelt::PanelTypes::Register<NoticeNormalPanel>("NoticeNormalPanel");
    Zelt::PanelTypes::Register<NoticePartnerPanel>("NoticePartnerPanel");
    engine::ScriptCommands::Register("clovers", [](engine::ScriptRunner& run, const engine::ScriptLine& line) {
        if (line.args.size() != 1) return run.Fail("usage: clovers N");
        try {
            std::size_t used = 0;
            int n = std::stoi(line.args[0], &used);
            if (used != line.args[0].size() || n < 0 || n > 1000000) return run.Fail("clovers: a count from 0 to 1000000");
            GameData::Instance().Leaf(n);
        } catch (const std::exception&) {
            run.Fail("clovers: the count is a number");
        }
    });
}
