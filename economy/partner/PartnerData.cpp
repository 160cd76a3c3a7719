// PartnerData's operations and the partners' stored progress (economy/partner/PartnerProgress.h).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "character/DressData.h"
#include "economy/partner/PartnerProgress.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clock.h"
#include "framework/storage/Helper.h"
#include "framework/storage/VessaData.h"
#include "framework/tools/Tools.h"
#include "state/ConstClass.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"
#include "state/SavedMap.h"

namespace {

// Absent until the first LoadAndMerge, which sets it; from then on the stored map is looked for.
constexpr const char* kNewDataKey = "isNewData";

// The live table holds progress and is what gets saved. PartnerData's own member, also called
// PartnerTable, holds the content rows, which is why the record type is written ::PartnerTable
// inside that class.
Zelt::KeyedTable<int, PartnerTable>& Live() { return MakerCommonData::Instance().PartnerTable; }

// Entry i (0-based) of a "#"-separated list of numbers; 0 (logged) when it is missing or not a number.
int ListEntry(const std::string& list, int index, const char* what, int partnerId) {
    int i = 0;
    std::size_t start = 0;
    // Steps past one "#" per round. For "10#20#30" and index 1, start becomes 3 and the entry is
    // "20"; for index 3 the scan stops at i = 2 and the entry counts as missing.
    while (i < index) {
        std::size_t hash = list.find('#', start);
        if (hash == std::string::npos) break;
        start = hash + 1;
        ++i;
    }
    if (i == index) {
        // For the last entry find gives npos; the length is then far too large and substr cuts it
        // at the end of the string.
        std::string part = list.substr(start, list.find('#', start) - start);
        try {
            std::size_t used = 0;
            int v = std::stoi(part, &used);
            // The whole entry must be consumed, so "12a" is refused although stoi reads 12 from
            // it. An empty or out-of-range entry makes stoi throw and ends in the same logged 0.
            if (used == part.size()) return v;
        } catch (const std::exception&) {
        }
    }
    engine::Log::Error("PartnerData: partner " + std::to_string(partnerId) + " has no " + what + " entry " +
                       std::to_string(index + 1) + " in \"" + list + "\"");
    return 0;
}

// Turns the 1-based level into a list index held within the level range: with maxLv 3, level 0
// gives 0, level 2 gives 1 and level 5 gives 2.
int LevelIndex(const PartnerTable& r) { return std::max(1, std::min(r.curLV, r.maxLv)) - 1; }

// The stored map in the content table's order (ids it lacks follow, ascending); none when absent or
// unreadable (logged).
std::optional<std::vector<std::pair<int, PartnerTable>>> ReadStored() {
    return ReadSavedMap<PartnerTable>(ConstClass::PartnerDataDictKey, DressData::Instance().EncryptSettings,
                                      PartnerData::Instance().PartnerTable,
                                      "PartnerData: the stored partner progress cannot be read: ",
                                      "PartnerData: the stored partner progress is not a map of partners: ");
}

// The local wall-clock time as naive seconds (the broken-down local fields read as if they were UTC), the
// scale stamps are compared on.
std::int64_t LocalNaiveNow() {
    std::tm now = engine::Time::LocalNow();
    return std::int64_t(timegm(&now));
}

}  // namespace

// --- PartnerData ---

::PartnerTable* PartnerData::getNewPartner() {
    ::PartnerTable* last = nullptr;
    // The first partner in table order who is not yet befriended becomes the visitor. Befriended
    // ones before her lose isIterate; rows after her are not touched. With everyone befriended the
    // last row is returned, and null comes back only for an empty table. The pointer leads into
    // the live table, so it must not be kept across a reload.
    for (auto& [id, r] : Live()) {
        if (r.isGet) {
            r.isIterate = false;
            last = &r;
            continue;
        }
        r.isIterate = true;
        Zelt::Tools::Log(std::string("得到伙伴数据:") + std::to_string(r.ID));
        SavePartnerProgress();
        return &r;
    }
    SavePartnerProgress();
    return last;
}

void PartnerData::SavePartnerProgress() {
    // Starting from an object makes an empty table save as {} rather than null. Keys are strings
    // and this json type sorts them as text, "10" before "2", so table order is not in the save
    // and ReadStored has to restore it.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [id, row] : Live()) j[std::to_string(id)] = row;
    engine::SaveFile::Default().SetJson(ConstClass::PartnerDataDictKey, j, DressData::Instance().EncryptSettings);
}

bool PartnerData::checkUser() { return Zelt::VessaData::Instance().GetBool(kNewDataKey, false); }

int PartnerData::getMaxNum(const ::PartnerTable& r) { return ListEntry(r.favorMax, LevelIndex(r), "favour maximum", r.ID); }

int PartnerData::getCostNum(const ::PartnerTable& r) {
    // Besides returning the cost, this leaves it in the costNum member; a bad list entry sets that
    // to 0.
    costNum = ListEntry(r.cloverOnce, LevelIndex(r), "gift cost", r.ID);
    return costNum;
}

// --- Load and merge ---

namespace partner {

void LoadAndMerge() {
    auto& live = Live();
    const auto& content = PartnerData::Instance().PartnerTable;
    // Content rows go in first, so both early returns below leave a usable table at its starting
    // values.
    for (auto& [id, row] : content) live[id] = row;
    auto& prefs = Zelt::VessaData::Instance();
    if (!PartnerData::Instance().checkUser()) {
        prefs.SetBool(kNewDataKey, true);
        return;
    }
    auto stored = ReadStored();
    if (!stored) return;
    live.clear();
    // Ids found only in the save stay in the table, since nothing below removes them.
    for (auto& [id, row] : *stored) live[id] = std::move(row);
    for (auto& [id, row] : content) {
        auto it = live.find(id);
        if (it == live.end()) {
            live[id] = row;
            continue;
        }
        PartnerTable& r = it->second;
        // Content decides these fields, so changed texts, costs or rewards reach existing saves.
        // The others, such as curLV and isGet, keep their stored values. A stored level above a
        // lowered maxLv is capped by LevelIndex when the lists are read.
        r.ID = row.ID;
        r.nameId = row.nameId;
        r.introduceId = row.introduceId;
        r.maxLv = row.maxLv;
        r.curDressId = row.curDressId;
        r.dressId = row.dressId;
        r.rewardId = row.rewardId;
        r.cloverOnce = row.cloverOnce;
        r.favorMax = row.favorMax;
    }
}

// Replaces the live table with the save as it stands, without refreshing fields from content. On
// false the live table is untouched.
bool LoadStoredOnly() {
    auto stored = ReadStored();
    if (!stored) return false;
    auto& live = Live();
    live.clear();
    for (auto& [id, row] : *stored) live[id] = std::move(row);
    return true;
}

std::string HairColor(int partnerId) {
    switch (partnerId) {
        case 1: return ConstClass::PartnerHairColor1;
        case 2: return ConstClass::PartnerHairColor2;
        case 3: return ConstClass::PartnerHairColor3;
        default: return "";
    }
}

std::string StampIn(std::int64_t secondsFromNow) {
    // gmtime_r undoes the timegm in LocalNaiveNow, so the fields come out as local wall-clock time
    // with day and month carried: 22:00 plus 10800 seconds gives 01:00 the next day.
    std::time_t t = std::time_t(LocalNaiveNow() + secondsFromNow);
    std::tm out{};
    gmtime_r(&t, &out);
    return Zelt::Helper::FormatDayStamp(out);
}

std::int64_t SecondsUntil(const std::optional<std::string>& stamp) {
    if (!stamp) return 0;
    auto t = Zelt::Helper::ParseDayStamp(*stamp);
    if (!t) {
        engine::Log::Warning("PartnerData: the arrival stamp \"" + *stamp + "\" does not parse; taken as now");
        return 0;
    }
    // Both sides are on the same naive local scale, so no zone offset enters the difference. It is
    // negative once the stamp has passed.
    return std::int64_t(timegm(&*t)) - LocalNaiveNow();
}

std::string FormatCountdown(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 93784 seconds split into 1 day and 7384 left over, printed as "1d 02:03:04"; below one day
    // the day part is dropped.
    std::int64_t days = seconds / 86400, rest = seconds % 86400;
    char buf[64];
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%lldd %02d:%02d:%02d", static_cast<long long>(days), int(rest / 3600),
                      int(rest / 60 % 60), int(rest % 60));
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
    return buf;
}

}  // namespace partner
