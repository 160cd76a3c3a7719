/*
 * Shows or hides canvas groups, and keeps per-key day stamps in VessaData. FormatDayStamp and
 * ParseDayStamp are the two halves of one text form, so a change to either must be matched in the
 * other. Asking IsNewDay does not use up the day: the caller follows with SetNewDay, which
 * replaces the stamp with the current local time.
 */
#include "framework/storage/Helper.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/storage/VessaData.h"

namespace Zelt {

void Helper::SetActive(engine::CanvasGroup* group, bool show) {
    if (!group) return;
    group->SetBlocksRaycasts(show);
    group->SetInteractable(show);
    group->SetAlpha(show ? 1.0f : 0.0f);
}

std::string Helper::FormatDayStamp(const std::tm& t) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::optional<std::tm> Helper::ParseDayStamp(const std::string& text) {
    std::tm t{};
    int y, mo, d, h, mi, s;
    char tail;
    // The trailing %c converts only when something follows the seconds, which makes the count 7,
    // so requiring exactly 6 rejects both short text and trailing characters.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-03-01 is held as 124, 2, 1.
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

namespace {
// The local date and time one day before `now` (normalised through the calendar).
std::tm Yesterday(std::tm now) {
    // The day may drop to 0, which timegm normalises: 1 March 2024 becomes day 0 of March and
    // comes out as 29 February.
    now.tm_mday -= 1;
    now.tm_isdst = -1;
    std::tm copy = now;
    std::time_t t = timegm(&copy);  // day arithmetic only; the zone does not matter for the fields
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}
}  // namespace

bool Helper::IsNewDay(const std::string& key) {
    auto& prefs = VessaData::Instance();
    std::tm now = engine::Time::LocalNow();
    if (!prefs.HasKey(key)) {
        prefs.SetString(key, FormatDayStamp(Yesterday(now)));
        return true;
    }
    std::string stored = prefs.GetString(key, "");
    auto t = ParseDayStamp(stored);
    if (!t) {
        engine::Log::Warning("day stamp \"" + stored + "\" under \"" + key + "\" does not parse; counted as a new day");
        return true;
    }
    if (t->tm_year < now.tm_year) return true;
    if (t->tm_mon < now.tm_mon) return true;
    return t->tm_mday < now.tm_mday;
}

void Helper::SetNewDay(const std::string& key) {
    VessaData::Instance().SetString(key, FormatDayStamp(engine::Time::LocalNow()));
}

}  // namespace Zelt
