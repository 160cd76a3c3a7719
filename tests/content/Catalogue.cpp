/*
 * Supplies game content by three routes: tables through the game's loader, bundles under "thumb/"
 * and JSON lists from the streaming assets. Load must run before GlobalList, which parses an entry
 * of the loaded global map. The free functions keep no state and look their file up on every call.
 */
#include "content/Catalogue.h"

#include <fstream>
#include <sstream>

#include "engine/core/Paths.h"
#include "framework/tables/TableManager.h"

namespace content_test {

void Catalogue::Load() {
    auto& tm = Zelt::TableManager::Instance();
    tm.LoadTable("Table/deploy_dressup", dressList);
    // Same table as above: the vector keeps row order, the map gives lookup by key.
    tm.LoadTable("Table/deploy_dressup", dress);
    tm.LoadTable("Table/filepath", paths);
    tm.LoadTable("Table/total_color", colours);
    tm.LoadTable("Table/clashEquip", clash);
    tm.LoadTable("Table/deploy_animation", motionList);
    tm.LoadTable("Table/deploy_animation", motions);
    tm.LoadTable("Table/deploy_pose", poses);
    tm.LoadTable("Table/deploy_face", faces);
    tm.LoadTable("Table/EffectPoint", effects);
    tm.LoadTable("Table/global", global);
}

// An unknown key gives an empty list, and empty pieces are dropped: "3##5" yields 3 and 5. A piece
// that does not start with a number makes stoi throw.
std::vector<int> Catalogue::GlobalList(const std::string& key) const {
    std::vector<int> out;
    auto it = global.find(key);
    if (it == global.end()) return out;
    std::stringstream ss(it->second.param1);
    for (std::string piece; std::getline(ss, piece, '#');)
        if (!piece.empty()) out.push_back(std::stoi(piece));
    return out;
}

std::shared_ptr<engine::AssetBundle> ThumbGroup(const std::string& group) {
    std::string file = engine::AssetBundle::FindFile("thumb/" + group);
    return file.empty() ? nullptr : engine::AssetBundle::LoadFromFile(file);
}

engine::SkeletonDataPtr GroupSkeleton(const std::string& group) {
    auto bundle = ThumbGroup(group);
    return bundle ? engine::SkeletonData::LoadFromBundle(*bundle, kSkeletonAsset) : nullptr;
}

nlohmann::json AttachmentList(const std::string& name) {
    std::string file = engine::Paths::FindStreamingAsset("SpineDressJson/" + name);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, malformed text yields a discarded value, which is distinct from the
    // null for a missing file.
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

}  // namespace content_test
