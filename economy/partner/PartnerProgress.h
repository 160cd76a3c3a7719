#pragma once
// The partners' live progress: the merge of the content rows with what the player's device stored, the
// stored form itself, the arrival stamps and the partners' hair colours. PartnerData's own operations
// (state/Registries.h) are defined beside these.
#include <cstdint>
#include <optional>
#include <string>

class PartnerTable;

namespace partner {

// Fills MakerCommonData::PartnerTable from the content rows and the store. A first load on this device only
// sets "isNewData"; with a stored table, the stored progress is kept and the content's fields are taken
// afresh. A stored value that cannot be read is logged and the content rows stand.
void LoadAndMerge();
// The stored table as it is, replacing the live one (no merge); false when nothing readable is stored.
bool LoadStoredOnly();

// The hair colour of a partner's figure by her id (six hexadecimal digits; empty for ids it does not know).
std::string HairColor(int partnerId);

// Arrival stamps, in the day-stamp form "yyyy-MM-dd HH:mm:ss" of local time, whatever the device's culture.
std::string StampIn(std::int64_t secondsFromNow);
// Seconds from now until the stamp (negative once passed); a missing stamp is now (0). A stamp that does not
// parse is logged and taken as now.
std::int64_t SecondsUntil(const std::optional<std::string>& stamp);
// The countdown text: "HH:mm:ss", with the whole days before it ("9d 23:59:59") from one day up; 0 and
// less show "00:00:00".
std::string FormatCountdown(std::int64_t seconds);

// Whether the record's current level is full (0.98 is enough).
inline bool LevelFull(float progress) { return progress >= 0.98f; }

}  // namespace partner
