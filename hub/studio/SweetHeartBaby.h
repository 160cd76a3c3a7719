#pragma once
// SweetHeartBaby: one frozen copy of a stage for the studio (its background, its scene elements and its roles
// with garments, colours, pose and face), as a slot stores it in the save file and as the preset files under
// "StudioJsonData/" give it. Both use the same JSON object: "BGID", "RoomDatas" (objects with the keys of
// LocalRoomDataItem) and "RoleDatas" (objects with the keys of LocalRoleData). Keys are matched by name; a
// missing key, or a value of another kind, leaves its field at the default.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "state/records/SavedRecords.h"

class SweetHeartBaby {
public:
    int BGID = 0;
    std::vector<LocalRoomDataItem> RoomDatas;
    std::vector<LocalRoleData> RoleDatas;
};

void to_json(nlohmann::json& j, const SweetHeartBaby& s);
void from_json(const nlohmann::json& j, SweetHeartBaby& s);

// The record of a JSON text; nothing when the text is empty, is not JSON or is not an object.
std::shared_ptr<SweetHeartBaby> ParseSweetHeartBaby(const std::string& text);

// "SchemeFileList": {"fileList": [names]}. Nothing when the text is not an object holding that list; names
// that are not strings are left out.
std::optional<std::vector<std::string>> ParseSchemeFileList(const std::string& text);
