#pragma once
// PoseItem and FaceItem: the stage's pose and face buttons. The hub builds one per row of the saved pose or
// face map (its pose list, and the photo-mode side panel that the studio borrows). A tap on an unlocked
// button records the pose or face on the selected scene element and shows it on that role; a locked button
// asks for a rewarded video, whose payout unlocks it with a "new" mark and shows the reward window. Each
// change of a row is saved into the encrypted save file's map at once.
//
// Plain objects held by std::shared_ptr (the button lists of DressData); their views are template instances
// held by Ref, so a button whose panel is gone does nothing.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "state/TableRecords.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class PoseItem : public std::enable_shared_from_this<PoseItem> {
public:
    // The button over the template instance `t` (children "show", "ads", "selected", "new") for `row`;
    // `isInCapture` is true for the photo-mode set.
    static std::shared_ptr<PoseItem> Create(engine::GameObject* t, std::shared_ptr<PoseTable> row, bool isInCapture);

    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> Trans;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> adsMark;
    engine::Ref<engine::Image> selectedMark;
    engine::Ref<engine::Image> newMark;
    std::shared_ptr<PoseTable> PoseData;
    bool IsInCapture = false;

    void RefreshView();
    void SetSelectBg(bool on);
    // 0 for the same row id, -1 otherwise (an equality test).
    int CompareTo(const PoseItem& other) const;
    // The tap (public so the side panel and the tests can drive it as the button does).
    void OnClick();
    // The ad's payout.
    void OnAdRewarded();


private:
    PoseItem() = default;
    void SelectAmongPoseItems();
    void PlayUnlockAd();
};

class FaceItem : public std::enable_shared_from_this<FaceItem> {
public:
    static std::shared_ptr<FaceItem> Create(engine::GameObject* t, std::shared_ptr<FaceTable> row);

    engine::Ref<engine::GameObject> Trans;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> adsMark;
    engine::Ref<engine::Image> selectedMark;
    engine::Ref<engine::Image> newMark;
    std::shared_ptr<FaceTable> FaceData;

    void RefreshView();
    void SetSelectedBg(bool on);
    int CompareTo(const FaceItem& other) const;
    void OnClick();
    void OnAdRewarded();

private:
    FaceItem() = default;
    void SelectAmongFaceItems();
    void PlayUnlockAd();
};
