#pragma once
// Shared by the stage's pose, face and motion buttons: what they read of the stage and the restore of a
// role's saved look before a new animation (motions and poses change attachments).
#include <functional>
#include <memory>
#include <string>

#include "framework/ads/AdsTypes.h"

namespace engine {
class Sprite;
}
class SpineItem;

namespace rolelook {

// Resets the role to its setup pose, clears its animation tracks and dresses it again from its worn ids
// (key order), then puts its body and hair colours back and wears `faceId` when it is above 0.
void RestoreRoleLook(SpineItem& role, int faceId);
// The face of the element last touched on the stage (0 when there is none).
int CurrentElementFace();
// The icon named `name` in the thumbnail group of the motion category (poses by name, faces by id).
std::shared_ptr<engine::Sprite> MotionGroupIcon(const std::string& name);
// The character the stage buttons act on: the studio's selected role while the studio is shown, else the
// hub stage's.
std::shared_ptr<SpineItem> SelectedRole();
// Whether an element of a stage is selected (the buttons do nothing without one).
bool HasSelectedElement();
// Asks for a rewarded video to unlock item `id` (the reward location "unlockitem", the first reward id);
// `paid` runs only when the video paid out.
void AskForUnlockAd(int id, std::function<void()> paid, RewardScene scene, DontRequireLocation place);
// The reward window of an unlocked pose, face or motion: text 10046 and the icon, in its motion style.
void ShowUnlockedReward(std::shared_ptr<engine::Sprite> icon);

}  // namespace rolelook
