/*
 * Turns stage snapshots into JSON and back, and reads the list of preset file names. Text enters
 * through the two parse functions, which share one gate for empty, over-nested or malformed input;
 * only an object that passes it is unpacked field by field. The to_json and from_json pair has the
 * names and signatures that nlohmann::json looks up, so a snapshot can also sit inside a larger
 * JSON value. No state is kept between calls.
 */
#include "hub/studio/SweetHeartBaby.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// Assigns the key's value when it is there and of the field's kind.
template <class T>
void Read(const json& j, const char* key, T& field) {
    auto it = j.find(key);
    // Null counts as missing, which matches how Write stores an unset optional: it comes back
    // unset.
    if (it == j.end() || it->is_null()) return;
    // The bool branch has to come before the arithmetic one, because bool is itself an arithmetic
    // type and would be tested as a number there.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Integers and fractions both pass, so 1 fills a float field, and 2.7 read into an int
        // field becomes 2.
        if (it->is_number()) field = it->get<T>();
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (it->is_string()) field = it->get<std::string>();
    } else if constexpr (std::is_same_v<T, std::vector<int>> || std::is_same_v<T, std::optional<std::vector<int>>>) {
        // The array replaces the field's old content and drops entries that are not integers: [3,
        // "x", 4.5, 7] gives {3, 7}. An empty array sets an optional list to an empty one, which
        // is different from unset.
        if (!it->is_array()) return;
        std::vector<int> list;
        for (const auto& v : *it)
            if (v.is_number_integer()) list.push_back(v.get<int>());
        field = std::move(list);
    }
}

template <class T>
void Write(json& j, const char* key, const std::optional<T>& v) {
    // The key is written even when the value is unset, as null.
    j[key] = v ? json(*v) : json(nullptr);
}

// Keys must match those in ItemOf letter for letter. Read skips an unknown key without logging, so
// a rename on one side loses the field silently.
json ItemJson(const LocalRoomDataItem& i) {
    json j;
    j["SaveID"] = i.SaveID;
    j["posX"] = i.posX;
    j["posY"] = i.posY;
    j["type"] = int(i.type);
    j["ID"] = i.ID;
    j["PoseID"] = i.PoseID;
    j["FaceID"] = i.FaceID;
    Write(j, "Text", i.Text);
    j["scale"] = i.scale;
    j["isTurn"] = i.isTurn;
    Write(j, "ColorString", i.ColorString);
    j["RotateValue"] = i.RotateValue;
    return j;
}

LocalRoomDataItem ItemOf(const json& j) {
    LocalRoomDataItem i;
    // A non-object entry still yields a default record, so it keeps its place in the list.
    if (!j.is_object()) return i;
    Read(j, "SaveID", i.SaveID);
    Read(j, "posX", i.posX);
    Read(j, "posY", i.posY);
    // Read has no branch for enums, so the type passes through an int; a missing or non-numeric
    // one ends as enum value 0.
    int type = 0;
    Read(j, "type", type);
    i.type = RoomMoveType(type);
    Read(j, "ID", i.ID);
    Read(j, "PoseID", i.PoseID);
    Read(j, "FaceID", i.FaceID);
    Read(j, "Text", i.Text);
    Read(j, "scale", i.scale);
    Read(j, "isTurn", i.isTurn);
    Read(j, "ColorString", i.ColorString);
    Read(j, "RotateValue", i.RotateValue);
    return i;
}

json RoleJson(const LocalRoleData& r) {
    json j;
    j["SaveID"] = r.SaveID;
    j["ID"] = r.ID;
    j["PoseID"] = r.PoseID;
    j["FaceID"] = r.FaceID;
    j["posX"] = r.posX;
    j["posY"] = r.posY;
    j["scale"] = r.scale;
    j["isTurn"] = r.isTurn;
    j["RotateValue"] = r.RotateValue;
    j["DressIDList"] = r.DressIDList;
    Write(j, "BodyColor", r.BodyColor);
    Write(j, "HairColor", r.HairColor);
    Write(j, "NickName", r.NickName);
    Write(j, "Des", r.Des);
    // The spelling of this key is part of the stored format; changing it would drop the flag from
    // data already written.
    j["isFirend"] = r.isFirend;
    Write(j, "roleData", r.roleData);
    Write(j, "selectData", r.selectData);
    j["isSettedHairColor"] = r.isSettedHairColor;
    return j;
}

LocalRoleData RoleOf(const json& j) {
    LocalRoleData r;
    if (!j.is_object()) return r;
    Read(j, "SaveID", r.SaveID);
    Read(j, "ID", r.ID);
    Read(j, "PoseID", r.PoseID);
    Read(j, "FaceID", r.FaceID);
    Read(j, "posX", r.posX);
    Read(j, "posY", r.posY);
    Read(j, "scale", r.scale);
    Read(j, "isTurn", r.isTurn);
    Read(j, "RotateValue", r.RotateValue);
    Read(j, "DressIDList", r.DressIDList);
    Read(j, "BodyColor", r.BodyColor);
    Read(j, "HairColor", r.HairColor);
    Read(j, "NickName", r.NickName);
    Read(j, "Des", r.Des);
    Read(j, "isFirend", r.isFirend);
    Read(j, "roleData", r.roleData);
    Read(j, "selectData", r.selectData);
    Read(j, "isSettedHairColor", r.isSettedHairColor);
    return r;
}

std::optional<json> ParseObject(const std::string& text, const char* what) {
    // Empty text is returned as nothing without an error line, unlike the two failures below.
    if (text.empty()) return std::nullopt;
    // The nesting depth is checked on the raw text, before the parser builds anything from it.
    if (!engine::JsonDepthWithin(text, 32)) {
        engine::Log::Error(std::string("Studio: ") + what + " nests too deep");
        return std::nullopt;
    }
    // The false argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error(std::string("Studio: ") + what + " is not a JSON object");
        return std::nullopt;
    }
    return j;
}

}  // namespace

void to_json(json& j, const SweetHeartBaby& s) {
    j = json::object();
    j["BGID"] = s.BGID;
    // Starting from an explicit array makes an empty list come out as [] instead of null.
    j["RoomDatas"] = json::array();
    for (const auto& i : s.RoomDatas) j["RoomDatas"].push_back(ItemJson(i));
    j["RoleDatas"] = json::array();
    for (const auto& r : s.RoleDatas) j["RoleDatas"].push_back(RoleJson(r));
}

void from_json(const json& j, SweetHeartBaby& s) {
    // Resetting first keeps a reused object from holding on to old entries, since the loops below
    // only append.
    s = SweetHeartBaby{};
    if (!j.is_object()) return;
    Read(j, "BGID", s.BGID);
    if (auto it = j.find("RoomDatas"); it != j.end() && it->is_array())
        for (const auto& i : *it) s.RoomDatas.push_back(ItemOf(i));
    if (auto it = j.find("RoleDatas"); it != j.end() && it->is_array())
        for (const auto& r : *it) s.RoleDatas.push_back(RoleOf(r));
}

std::shared_ptr<SweetHeartBaby> ParseSweetHeartBaby(const std::string& text) {
    auto j = ParseObject(text, "a scene snapshot");
    // Null means unusable text only; "{}" gives a valid record with background 0 and two empty
    // lists.
    if (!j) return nullptr;
    auto s = std::make_shared<SweetHeartBaby>();
    from_json(*j, *s);
    return s;
}

std::optional<std::vector<std::string>> ParseSchemeFileList(const std::string& text) {
    auto j = ParseObject(text, "the preset file list");
    if (!j) return std::nullopt;
    auto it = j->find("fileList");
    if (it == j->end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& v : *it)
        if (v.is_string()) names.push_back(v.get<std::string>());
    // An empty list is still a result: {"fileList": []} gives zero names, while a missing list
    // gives nothing.
    return names;
}
