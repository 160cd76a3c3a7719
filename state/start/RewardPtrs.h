#pragma once
// The records handed to the reward windows. The windows themselves come with the rewards economy; these
// plain records live here because the game's start (the praise reward) fills them before any window exists.
// Reward windows take them by shared pointer, as the game's other screens share records.
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// One reward shown by a reward window.
struct RewardPanelPtr {
    std::shared_ptr<engine::Sprite> show;  // the picture of the reward
    int num = 0;                           // shown as "X" plus the number only when above 1
    int roleAnimID = 0;                    // the motion the reward grants
    std::string Des;                       // the caption
    bool showDesBg = false;
    bool isRoleAnim = false;               // a motion: the window uses its motion star style
    bool isShowRoleAnim = false;           // the reward grants the motion roleAnimID as well
    bool isHave = false;
    bool isCallBySignPanel = false;
    std::function<void()> callBack;
};

// Several rewards shown one after another by "QueueRewardPanel", opened with
// [std::shared_ptr<QueueRewardPanelPtr>, RewardQueueClosed].
struct QueueRewardPanelPtr {
    std::deque<std::shared_ptr<RewardPanelPtr>> ptrs;
    bool isShowPartnerPanel = false;
};

// What the reward queue calls when its window is destroyed (with the text "name").
using RewardQueueClosed = std::function<void(const std::string&)>;
