#pragma once
// The age window "Windows/AgePanel" on the top layer: a dressed model beside a list of age ranges. Group A of
// the A/B test picks a range and confirms with OK; group B has a seventh "rather not tell" answer and its
// first tap confirms by itself 0.375 s later. The answer goes to analytics only. Nothing in the game opens it;
// it is registered by type name like every panel.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TemplateAsset;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

class LocalRoleData;
class SpineItem;

class AgePanel : public Zelt::PanelBase {
public:
    // One age button, on a copy of "prefabs/AgeItem".
    class AgeItem {
    public:
        AgeItem(engine::GameObject* root, const std::string& label);
        AgeItem(engine::GameObject* root, const std::string& label, const std::string& value);

        engine::Ref<engine::RectTransform> selectFrame;  // "SelectImg"
        engine::Ref<engine::Image> selectImage;          // its image
        engine::Ref<engine::Image> itemImage;            // the image of the root
        engine::Ref<engine::Text> label;                 // "SelectImg/Text"
        engine::Ref<engine::Button> mBtn;                // the button of the root
        std::string mAge;                                // reported when confirmed

        void OnSelect();   // frame at (-40, 0), the selected picture instead of the plain one
        void DIsSelect();  // frame at (0, 0), the plain picture
    };

    // The window built last; the age buttons report to it.
    static engine::Ref<AgePanel> Instance;

    // --- Fields, in declaration order ---
    engine::Ref<engine::RectTransform> grid;         // "BG/Grid"
    engine::Ref<engine::RectTransform> modelParent;  // "BG/PlayerContent"
    std::shared_ptr<engine::TemplateAsset> ageItemTemplate;
    std::array<std::string, 6> ageRanges{"0-6", "7-9", "10-12", "13-15", "16-18", "18+"};
    engine::Ref<engine::Button> okButton;  // "BG/OkButton"
    engine::Ref<engine::Image> okImage;
    engine::Ref<engine::Image> okSureImage;  // "BG/OkButton/SureImg"
    engine::Ref<engine::VerticalLayoutGroup> gridLayout;
    engine::Ref<engine::Text> titleText;  // "BG/TitleBg/Text"
    std::shared_ptr<AgeItem> selectedItem;
    std::vector<std::shared_ptr<AgeItem>> list_AgeItem;
    bool IsO = true;  // group A
    std::shared_ptr<SpineItem> model;

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;

    // A character of the group "10001" under `parent`, idle, wearing the record's garments except body items,
    // then its hair and body colours.
    static std::shared_ptr<SpineItem> CreateRoleInstance(const LocalRoleData& data, engine::GameObject* parent);
    // Reports the chosen range and closes the window. Also called by this name as a delayed call.
    void OkButtonOnClick();
    void EnableOkButton();
    void SwitchState(const std::shared_ptr<AgeItem>& item);
    void CreateAgeItems();

    static constexpr float kConfirmDelay = 0.375f;
    static constexpr int kTitleTextId = 10156;
    static constexpr int kNotTellTextId = 10158;

private:
    std::shared_ptr<AgeItem> AddItem(const std::string& label, const std::string& value);
};
