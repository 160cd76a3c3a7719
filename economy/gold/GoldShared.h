#pragma once
// What the gold windows and the sign-in share: the pictures of the asset group "Icon", a language text with
// its "{0}" filled, and the gold reward window of every grant of gold.
#include <memory>
#include <string>

#include "state/start/RewardPtrs.h"

namespace engine {
class Sprite;
}

namespace gold {

// The picture `name` of the bundle group "Icon" ("Gold3", "GoldIcon", "gold1"); none without a loader.
std::shared_ptr<engine::Sprite> IconSprite(const std::string& name);
// The text of language id `id` with its first "{0}" replaced by `value`.
std::string FormatText(int id, const std::string& value);
// The gold reward's record: "Gold3", the amount and text 10046.
std::shared_ptr<RewardPanelPtr> GoldRecord(int amount);

}  // namespace gold
