#include "tutorial/guide/GuideTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "framework/tools/Tools.h"

namespace {

using Json = nlohmann::json;

// A cell that breaks the table's rules: the loader names the row and the key.
struct BadCell {
    std::string key;
};

// The text of a scalar cell as the table wrote it (numbers in their shortest round-trip form).
std::string CellText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number()) return v.dump();
    return {};
}

std::optional<std::int64_t> ParseWhole(std::string_view s) {
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return out;
}

// A 32-bit integer: a JSON number whose text is a whole number in range (or such a string).
int Int32(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !(it->is_number() || it->is_string())) throw BadCell{key};
    auto whole = ParseWhole(CellText(*it));
    if (!whole || *whole < INT32_MIN || *whole > INT32_MAX) throw BadCell{key};
    return int(*whole);
}

// The value's text parsed as a float, with '.' as the decimal point whatever the locale.
float Float(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !(it->is_number() || it->is_string())) throw BadCell{key};
    std::string s = CellText(*it);
    float out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) throw BadCell{key};
    return out;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// true or false, or their names as strings in any letter case.
bool Bool(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end()) throw BadCell{key};
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) {
        std::string s = Lower(it->get<std::string>());
        if (s == "true") return true;
        if (s == "false") return false;
    }
    throw BadCell{key};
}

// A name cell: a string as written; absent or null is the empty name.
std::string Name(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return {};
    if (!it->is_string()) throw BadCell{key};
    return it->get<std::string>();
}

// An enumeration cell: the member's name (letter case as declared) or its number, as text or as a number.
template <class E, std::size_t N>
E Enum(const Json& row, const char* key, const std::array<const char*, N>& names) {
    auto it = row.find(key);
    if (it == row.end() || !(it->is_number() || it->is_string())) throw BadCell{key};
    std::string s = CellText(*it);
    for (std::size_t i = 0; i < N; ++i)
        if (s == names[i]) return E(i);
    if (auto n = ParseWhole(s); n && *n >= 0 && *n < std::int64_t(N)) return E(*n);
    throw BadCell{key};
}

constexpr std::array<const char*, 5> kDialogDir{"Left", "Right", "Top", "Bottom", "Mid"};
constexpr std::array<const char*, 3> kShowType{"None", "Clone", "Mask"};
constexpr std::array<const char*, 3> kMaskType{"None", "Circle", "Rect"};
constexpr std::array<const char*, 2> kClickType{"FullScreen", "Button"};
constexpr std::array<const char*, 3> kMidOffset{"Left", "Right", "None"};

std::unique_ptr<GuideTableData> ReadRow(const Json& row) {
    if (!row.is_object()) throw BadCell{"(row)"};
    auto r = std::make_unique<GuideTableData>();
    r->ID = Int32(row, "ID");
    r->GuideNextID = Int32(row, "NextID");
    r->GuideCircleMaskRadius = Float(row, "GuideCircleMaskRadius");
    r->GuideIsShowBG = Bool(row, "IsShowBG");
    r->GuideIsShowAperture = Bool(row, "IsShowAperture");
    r->GuideTextStr = Zelt::Tools::GetLanguage(Int32(row, "GuideText"));
    r->GuideRoleSprite = Name(row, "RoleSprite");
    r->GuideStartEvent = Name(row, "StartEvent");
    r->GuideClickEvent = Name(row, "ClickEvent");
    r->GuideDialogDir = Enum<DialogDir>(row, "DirlogDir", kDialogDir);
    r->GuideShowType = Enum<ShowType>(row, "ShowType", kShowType);
    r->GuideMaskType = Enum<MaskType>(row, "MaskType", kMaskType);
    r->GuideClickArea = Enum<ClickType>(row, "ClickArea", kClickType);
    r->GuideMidOffset = Enum<MidOffset>(row, "MidOffset", kMidOffset);
    return r;
}

}  // namespace

void GuideCommonData::Init() {
    auto asset = engine::Resources::Load<engine::TextAsset>(kTablePath);
    if (!asset || asset->bytes.empty()) return;
    LoadText(asset->text());
}

void GuideCommonData::LoadText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
    Json doc = engine::JsonDepthWithin(text) ? Json::parse(text, nullptr, false) : Json();
    if (doc.is_discarded() || !doc.is_array()) {
        engine::Log::Error(std::string(kTablePath) + ": not a JSON array of rows; the tutorial has no steps");
        return;
    }
    for (std::size_t i = 0; i < doc.size(); ++i) {
        try {
            AddTableData(ReadRow(doc[i]));
        } catch (const BadCell& bad) {
            engine::Log::Error(std::string(kTablePath) + ": row " + std::to_string(i + 1) + " skipped: \"" + bad.key +
                               "\" is missing or not of its kind");
        }
    }
}

void GuideCommonData::AddTableData(std::unique_ptr<GuideTableData> row) {
    if (!row) return;
    int id = row->ID;
    GuideTableDataDict.try_emplace(id, std::move(row));
}

const GuideTableData* GuideCommonData::Row(int id) const {
    auto it = GuideTableDataDict.find(id);
    return it == GuideTableDataDict.end() ? nullptr : it->second.get();
}
