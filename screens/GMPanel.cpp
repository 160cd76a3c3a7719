/*
 * Gives testers buttons that change the player's state directly. Inited ties each button under
 * "List" to a member function, and most of these make one call on shared game state and show a
 * toast. The partner unlock is the exception: it first merges stored progress into the live
 * partner map, then changes every row and writes the whole map back to the save file. That merge
 * has to succeed before anything is written, because the write replaces the stored map.
 */
#include "screens/GMPanel.h"

#include <map>

#include "engine/storage/SaveFile.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "screens/ScreenUi.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "character/DressData.h"
#include "state/Registries.h"

namespace {
constexpr const char* kName = "GMPanel";

// Fills the live partner map as the partner screens do: the pristine rows, replaced by the stored ones where
// the save file has them, stored ids the table lacks after them. False (logged) when the stored map exists
// but cannot be read: writing over it then would lose the player's progress.
bool BringPartnerMapUpToDate() {
    auto& live = MakerCommonData::Instance().PartnerTable;
    if (!live.empty()) return true;  // a partner screen has filled it in this launch
    auto& file = engine::SaveFile::Default();
    // Stored rows are gathered here first and the live map is touched only after all of them were
    // read. A failure halfway therefore leaves the live map empty, and the next attempt starts
    // afresh.
    std::map<int, PartnerTable> stored;
    if (file.HasKey(ConstClass::PartnerDataDictKey)) {
        std::string error;
        auto j = file.GetJson(ConstClass::PartnerDataDictKey, DressData::Instance().EncryptSettings, &error);
        try {
            // A failed read is turned into an exception so that it shares the handler below with
            // wrong types and bad keys.
            if (!j) throw std::runtime_error(error);
            if (!j->is_object()) throw std::runtime_error("not a map");
            for (auto& [k, v] : j->items()) {
                std::size_t used = 0;
                int id = std::stoi(k, &used);
                // std::stoi stops at the first character that is not a digit, so "12a" would pass
                // as 12. Comparing the characters used (2) with the key's length (3) rejects it.
                if (used != k.size()) throw std::runtime_error("key \"" + k + "\" is not a number");
                stored[id] = v.get<PartnerTable>();
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("GMPanel: the stored partner progress cannot be read (") + e.what() +
                               "); it is left as it is");
            return false;
        }
    }
    // With table ids 1, 2, 3 and stored ids 2, 5, the live map gets 1 and 3 from the table and 2
    // from the save. Erasing 2 from `stored` leaves only 5 for the last loop.
    for (auto& [id, row] : PartnerData::Instance().PartnerTable) {
        auto it = stored.find(id);
        if (it != stored.end()) {
            live.emplace(id, std::move(it->second));
            stored.erase(it);
        } else {
            live.emplace(id, row);
        }
    }
    for (auto& [id, row] : stored) live.emplace(id, std::move(row));
    return true;
}
}  // namespace

void GMPanel::OnInit() {
    path = "Panel/GMPanel";
    // The preference is set as soon as the panel is initialised, before any button is pressed.
    Zelt::VessaData::Instance().SetInt("OpenGM", 1);
}

void GMPanel::Inited() {
    engine::GameObject* root = panelObject();
    engine::Ref<GMPanel> self = this;
    // Takes a member function pointer so that all buttons share one guarded handler: the Ref is
    // checked at each click, and a destroyed panel ignores it. The path and function are copied or
    // used at once, so the lambda itself need not outlive Inited.
    auto bind = [&](const char* path, void (GMPanel::*fn)()) {
        screens::OnClick(kName, root, path, [self, fn] { if (GMPanel* p = self.get()) (p->*fn)(); });
    };
    bind("List/GoldAdd", &GMPanel::GoldAdd);
    bind("List/GoldSub", &GMPanel::GoldSub);
    bind("List/LeafAdd", &GMPanel::LeafAdd);
    bind("List/LeafSub", &GMPanel::LeafSub);
    bind("List/UnLockAllRoleAnim", &GMPanel::UnLockAllRoleAnim);
    bind("List/UnLockAllRolePose", &GMPanel::UnLockAllRolePose);
    bind("List/UnLockAllRoleFace", &GMPanel::UnLockAllRoleFace);
    bind("List/UnLockABTestToA", &GMPanel::UnLockABTestToA);
    bind("List/UnLockABTestToB", &GMPanel::UnLockABTestToB);
    bind("List/UnLockPartnerDress", &GMPanel::UnlockPartnerGarments);
    screens::OnClick(kName, root, "List/Close", [] { Zelt::PanelController::Instance().Close(kName); });
}

void GMPanel::GoldAdd() {
    // Gold is read and written through two overloads of the same name: without an argument it
    // returns the amount, with one it stores it.
    auto& game = GameData::Instance();
    game.Gold(game.Gold() + kStep);
    Zelt::Tools::ShowToast("哈哈，金币加了了9999个！");
}
void GMPanel::GoldSub() {
    auto& game = GameData::Instance();
    game.Gold(game.Gold() - kStep);  // stored as 0 when it would go below
    Zelt::Tools::ShowToast("伤心，金币减了9999个...");
}
void GMPanel::LeafAdd() {
    auto& game = GameData::Instance();
    game.Leaf(game.Leaf() + kStep);
    Zelt::Tools::ShowToast("哈哈，四叶草加了了9999个！");
}
void GMPanel::LeafSub() {
    auto& game = GameData::Instance();
    game.Leaf(game.Leaf() - kStep);
    Zelt::Tools::ShowToast("伤心，四叶草减了9999个...");
}
void GMPanel::UnLockAllRoleAnim() {
    GameData::Instance().UnlockAllRoleAnimItem(true);
    Zelt::Tools::ShowToast("动作已经全部解锁啦~");
}
void GMPanel::UnLockAllRolePose() {
    GameData::Instance().UnlockAllRolePoseItem(true);
    Zelt::Tools::ShowToast("Pose已经全部解锁啦~");
}
void GMPanel::UnLockAllRoleFace() {
    GameData::Instance().UnlockAllRoleFaceItem(true);
    Zelt::Tools::ShowToast("Face已经全部解锁啦~");
}
// The group of this run only: "abkey" keeps the stored one for the next launch.
void GMPanel::UnLockABTestToA() {
    // 0 stands for group A and 1 for group B, matching the toasts.
    Zelt::CommonData::Instance().ABTest = 0;
    Zelt::Tools::ShowToast("已经设置为A方案啦~");
}
void GMPanel::UnLockABTestToB() {
    Zelt::CommonData::Instance().ABTest = 1;
    Zelt::Tools::ShowToast("已经设置为B方案啦~");
}

void GMPanel::UnlockPartnerGarments() {
    // On failure nothing is changed, saved or confirmed by a toast; the log entry is the only
    // trace.
    if (!BringPartnerMapUpToDate()) return;
    auto& live = MakerCommonData::Instance().PartnerTable;
    auto& game = GameData::Instance();
    // The rows are changed by reference, so partner screens that use the live map see the unlock
    // in this run too, not just after the save is loaded again.
    for (auto& [id, row] : live) {
        for (int dress : row.dressId) game.SetDressItem(dress);
        row.isGet = true;
        row.progress = 1.0f;
        row.curLV = row.maxLv;
        // A row without garments keeps the one she wears.
        if (!row.dressId.empty()) row.curDressId = row.dressId.back();
    }
    nlohmann::json j = nlohmann::json::object();
    // JSON object keys are strings, so id 12 is written as "12", the form BringPartnerMapUpToDate
    // parses back. All rows are written, not only changed ones, because SetJson stores the
    // complete map under the key.
    for (auto& [id, row] : live) j[std::to_string(id)] = row;
    // Uses the same key and encryption settings as the read above; if the two differed, the next
    // launch could not read the map.
    engine::SaveFile::Default().SetJson(ConstClass::PartnerDataDictKey, j, DressData::Instance().EncryptSettings);
    Zelt::Tools::ShowToast("伙伴时装已经全部解锁啦~");
}
