// Script commands for the tutorial's state: tests and the demo set the state they need and check the step
// on screen.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Script.h"
#include "framework/storage/VessaData.h"
#include "tutorial/guide/GuideConstClass.h"
#include "tutorial/guide/GuideEvent.h"
#include "tutorial/guide/GuideInfoCollect.h"
#include "tutorial/overlay/GuidePanel.h"

namespace {

bool ParseStep(const std::string& text, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

void RegisterTutorialScriptCommands() {
    // "tutorial finished": the state of a player who has finished the tutorial (both stored records, the live
    // flag, the overlay hidden). "tutorial step N": the tutorial waits for step N, which shows when a screen
    // with its marker is shown next (the overlay goes until then).
    engine::ScriptCommands::Register("tutorial", [](engine::ScriptRunner& run, const engine::ScriptLine& line) {
        auto& prefs = Zelt::VessaData::Instance();
        if (line.args.size() == 1 && line.args[0] == "finished") {
            prefs.SetInt(GuideConstClass::GuideNextID, 0);
            engine::SaveFile::Default().SetBool(GuideConstClass::GuideIsFinished, true);
            if (GuideEvent* registry = GuideEvent::Instance()) {
                registry->IsFinished = true;
                registry->ClearGuideInfoDict();
            }
            GuideUIManager::Instance().CloseGuidePanel();
            return;
        }
        int step = 0;
        if (line.args.size() == 2 && line.args[0] == "step" && ParseStep(line.args[1], step)) {
            prefs.SetInt(GuideConstClass::GuideNextID, step);
            if (GuideEvent* registry = GuideEvent::Instance()) registry->ClearGuideInfoDict();
            GuideUIManager::Instance().CloseGuidePanel();
            return;
        }
        run.Fail("usage: tutorial finished | tutorial step N");
    });
    // "expect-guide N": the overlay is on screen showing step N; "expect-guide 0": no step is on screen.
    engine::ScriptCommands::Register("expect-guide", [](engine::ScriptRunner& run, const engine::ScriptLine& line) {
        int step = 0;
        if (line.args.size() != 1 || !ParseStep(line.args[0], step)) return run.Fail("usage: expect-guide N");
        GuidePanel* overlay = GuidePanel::Instance();
        bool shown = overlay && overlay->gameObject()->activeInHierarchy();
        int current = shown ? overlay->currentId() : 0;
        if (current != step)
            run.Fail("expect-guide: the tutorial shows " + (shown ? "step " + std::to_string(current) : std::string("nothing")) +
                     ", not " + (step ? "step " + std::to_string(step) : std::string("nothing")));
    });
}
