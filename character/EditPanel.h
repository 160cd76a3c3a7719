#pragma once
// "Windows/EditPanel": the small window in which the player renames a saved role and edits its description,
// with the role shown beside the two fields. It stores nothing itself: the close button hands the texts
// back, as typed, in a new EditorPtr through the caller's callback.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"
#include "state/records/SavedRecords.h"

namespace engine {
class RectTransform;
}
namespace Zelt {
class X2InputField;
}
class SpineItem;

// The texts carried in and out of the editor. The caller fills the fields; on the way out `localRoleData`
// is empty (the caller keeps its own record).
struct EditorPtr {
    std::shared_ptr<LocalRoleData> localRoleData;
    std::string nameText;
    std::string desText;
};
using EditorCloseCallback = std::function<void(std::shared_ptr<EditorPtr>)>;

class EditPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::RectTransform> roleParent;  // "BG/RoleBG/mask/Role"
    engine::Ref<Zelt::X2InputField> nameText;       // "BG/EditBG/Name"
    engine::Ref<Zelt::X2InputField> desText;        // "BG/EditBG/Des"
    EditorCloseCallback closeCallback;

    void OnInit() override;
    void Inited() override;
    // [EditorPtr (shared or by value), EditorCloseCallback]
    void OnShow(const engine::Args& para) override;
    void OnClickClose();

    std::shared_ptr<SpineItem> role;  // the role shown; its graphic lives under roleParent
};
