#pragma once
// One card of the hub's role grid ("prefabs/MakerRoleGridItem"): the saved role in miniature with its name
// and description. A tap on the role puts a copy on the hub's stage; the card also edits the role in the
// dressing panel, deletes it after a question, edits its name and description, shows a "new" badge until
// touched, and lets the card of a role just created appear with a short animation.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "state/records/SavedRecords.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class RoomMoveItem;
class SpineItem;

class MakerRoleGridItem : public std::enable_shared_from_this<MakerRoleGridItem> {
public:
    MakerRoleGridItem(engine::GameObject* card, std::shared_ptr<LocalRoleData> record, bool isNewest);
    ~MakerRoleGridItem();
    MakerRoleGridItem(const MakerRoleGridItem&) = delete;
    MakerRoleGridItem& operator=(const MakerRoleGridItem&) = delete;

    engine::Ref<engine::GameObject> transform;
    engine::Ref<engine::GameObject> roleParent;  // "RoleBG/mask/Role"
    std::shared_ptr<LocalRoleData> role;
    engine::Ref<engine::Text> nameText;  // "Note/tip"
    engine::Ref<engine::Text> descText;  // "Note/Des"
    std::shared_ptr<SpineItem> roleSkeleton;
    engine::Ref<engine::CanvasGroup> cardGroup, maskGroup;
    engine::Ref<engine::Image> New;
    engine::Ref<engine::Button> roleButton;

    void Edit();
    void Delete();
    void Note();
    // What the buttons and the tutorial reach (public so the stage and the tests can drive them).
    RoomMoveItem* PlaceOnStage();
    void OnDeleteConfirmed(bool yes);
    void OnNoteEdited(const std::string& name, const std::string& description);
    // Writes the name and description into the record and its file "BodySave/BodySave<n>.data".
    static void StoreNote(LocalRoleData& record, const std::string& name, const std::string& description);
    void OnTutorialPlaceRole();
    bool badgeShown() const;

    static constexpr int kDeleteQuestionId = 10013;

private:
    void RefreshNewBadge();
    void MarkTouched();
    void ApplyFriendLook();
    bool listening_ = false;
};
