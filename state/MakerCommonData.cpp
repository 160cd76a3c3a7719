/*
 * Loads the game's content tables and the garment JSON files into memory, then answers lookups on
 * them. LoadAllTables fills one map after another, mostly this registry's own but also those of
 * the gacha and partner registries, then reads the garment files and runs the guide loader if one
 * is installed. Thumbnails, global values and the base look are read from those maps, so they find
 * nothing until loading has run. Faults in content are logged and answered with a null, a zero or
 * a shorter list.
 */
#include "state/MakerCommonData.h"

#include <charconv>

#include "engine/core/FileRead.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "framework/loader/LoaderManager.h"
#include "framework/tables/TableManager.h"
#include "framework/tools/Tools.h"
#include "state/AssetPath.h"
#include "state/Registries.h"

namespace {
// One table into one map. A table that fails (missing, or a row the mapper rejects) is logged with its
// path and line and keeps the rows read before the fault; the other tables still load.
template <class Map>
void LoadOne(const char* path, Map& into) {
    try {
        Zelt::TableManager::Instance().LoadTable(path, into);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}
}  // namespace

void MakerCommonData::Init() { LoadAllTables(); }

void MakerCommonData::LoadAllTables() {
    LoadOne(AssetPath::global, GlobalTable);
    LoadOne(AssetPath::Dressup, DressTableData);
    LoadOne(AssetPath::FilePath, DressPath);
    LoadOne(AssetPath::RoomFilePath, RoomPath);
    LoadOne(AssetPath::Color, BodyColor);
    LoadOne(AssetPath::deploy_clash, ClashTable);
    LoadOne(AssetPath::deploy_gacha, GachaData::Instance().GachaTable);
    LoadOne(AssetPath::taskjson, TaskTable);
    LoadOne(AssetPath::signinJson, SigninTable);
    LoadOne(AssetPath::deploy_animation, RoleAnimationTable);
    LoadOne(AssetPath::deploy_partner, PartnerData::Instance().PartnerTable);
    LoadOne(AssetPath::dialogue, DialogueTable);
    LoadOne(AssetPath::deploy_pose, PoseTable);
    LoadOne(AssetPath::EffectPoint, DicEffectPoint);
    LoadOne(AssetPath::deploy_face, FaceTable);
    LoadOne(AssetPath::Room, RoomTableData);
    LoadSpineDressJson();
    // Runs last, so an installed loader finds the other tables already read; an empty function is
    // skipped.
    if (auto& guide = GuideTableLoader()) guide();
}

namespace {
struct GuideLoaderSlot {
    std::function<void()> loader;
};
}  // namespace

// The slot lives in the current services object, not in a static. It is returned by reference, so
// a loader is installed by assigning to the result, which must happen before LoadAllTables to take
// effect in that load.
std::function<void()>& MakerCommonData::GuideTableLoader() {
    return engine::CurrentServices().Get<GuideLoaderSlot>().loader;
}

namespace {
// Maps a JSON text to a record; false (with the reason) when it is not JSON of the record's shape.
template <class T>
bool MapText(const std::string& text, T& out, std::string& why) {
    // Checked before parsing, so text nested too deeply is refused without building a JSON value
    // from it.
    if (!engine::JsonDepthWithin(text)) {
        why = engine::JsonTooDeepMessage();
        return false;
    }
    // With exceptions off, bad syntax gives a discarded value instead of a throw. ReadJson can
    // still throw on a wrong shape, possibly after filling part of `out`, so callers drop the
    // record on false.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "not JSON";
        return false;
    }
    try {
        out.ReadJson(j);
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    return true;
}
}  // namespace

void MakerCommonData::LoadSpineDressJson() {
    const std::string folder = "SpineDressJson/";
    SpineFileListData list;
    std::string why;
    std::string text = Zelt::Tools::GetTextForStreamingAssets(folder + "SpineFileList");
    if (text.empty() || !MapText(text, list, why) || list.fileList.empty()) {
        engine::Log::Error("Spine Dress Json的文件列表集合为空");
        return;
    }
    for (int id : list.fileList) {
        std::string key = std::to_string(id);
        SpineJsonData data;
        std::string fileText = Zelt::Tools::GetTextForStreamingAssets(folder + key);
        // A garment file that is missing or cannot be mapped is left out, so wearing it changes nothing.
        if (fileText.empty()) continue;
        if (!MapText(fileText, data, why)) {
            engine::Log::Error("SpineDressJson/" + key + ": " + why);
            continue;
        }
        // The first occurrence of an id wins.
        SpineJsonDataDict.emplace(key, std::move(data));
    }
}

namespace {
std::shared_ptr<engine::Sprite> ThumbFromGroup(const std::string& group, const std::string& name) {
    auto& loader = Zelt::LoaderManager::Instance().loader;
    if (!loader) {
        engine::Log::Error("GetThumbByID: no loader installed");
        return nullptr;
    }
    return loader->GetGroupAssetsFromAB<engine::Sprite>(group, name);
}
}  // namespace

// Goes from garment to category row to asset: a garment 57 in category Hat (8) uses the path of
// DressPath row 8 as the group and "57" as the asset name. Returns null if either row or the
// loader is missing.
std::shared_ptr<engine::Sprite> MakerCommonData::GetThumbByID(int id) {
    auto row = DressTableData.find(id);
    if (row == DressTableData.end()) {
        engine::Log::Error("GetThumbByID: no garment " + std::to_string(id));
        return nullptr;
    }
    auto path = DressPath.find(int(row->second.BigEquipTypeID));
    if (path == DressPath.end()) {
        engine::Log::Error("GetThumbByID: no category row for garment " + std::to_string(id));
        return nullptr;
    }
    return ThumbFromGroup(path->second.path, std::to_string(id));
}

// Null means the key is absent, which differs from a present but empty text. The pointer refers
// into GlobalTable and must not outlive its row.
const std::string* MakerCommonData::GlobalValue(const std::string& key) const {
    auto it = GlobalTable.find(key);
    return it == GlobalTable.end() ? nullptr : &it->second.param1;
}

namespace {
bool ParsePiece(std::string_view piece, int& out) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus, so the plus is removed here.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // The whole piece must be consumed: " +5 " gives 5, while "5x", an empty piece and a number
    // too large for int fail.
    return !piece.empty() && ec == std::errc() && p == piece.data() + piece.size();
}
}  // namespace

// Splits on '#' and skips bad pieces, so "3#x#7" logs "x" and gives {3, 7}: later numbers move up
// a position. An empty text counts as one bad piece and gives an empty list.
std::vector<int> ParseGlobalIntList(const std::string& key, const std::string* text) {
    std::vector<int> out;
    if (!text) {
        engine::Log::Error("global value \"" + key + "\" is missing");
        return out;
    }
    std::string_view rest = *text;
    while (true) {
        auto hash = rest.find('#');
        std::string_view piece = rest.substr(0, hash);
        int v = 0;
        if (ParsePiece(piece, v)) out.push_back(v);
        else engine::Log::Error("global value \"" + key + "\": \"" + std::string(piece) + "\" is not a number");
        if (hash == std::string_view::npos) break;
        rest.remove_prefix(hash + 1);
    }
    return out;
}

// A result of 0 can be a real zero or a failure; only the log tells them apart.
int ParseGlobalInt(const std::string& key, const std::string* text) {
    if (!text) {
        engine::Log::Error("global value \"" + key + "\" is missing");
        return 0;
    }
    int v = 0;
    if (ParsePiece(*text, v)) return v;
    engine::Log::Error("global value \"" + key + "\": \"" + *text + "\" is not a number");
    return 0;
}

// Takes the first active, freely unlocked garment of each listed category, in table order. A
// category without one adds nothing, so the result can hold fewer than four ids and a position
// does not identify its category.
std::vector<int> BaseLookIds() {
    std::vector<int> ids;
    for (BigEquipType category : {BigEquipType::BackHair, BigEquipType::Eyes, BigEquipType::Brows, BigEquipType::Mouth}) {
        for (auto& [id, row] : MakerCommonData::Instance().DressTableData) {
            if (row.BigEquipTypeID == category && row.isActive && row.unlockType == ::unlockType::unLock) {
                ids.push_back(id);
                break;
            }
        }
    }
    return ids;
}
