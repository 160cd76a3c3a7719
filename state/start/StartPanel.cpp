#include "state/start/StartPanel.h"

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/panels/TemplateLookup.h"
#include "framework/tables/LanguageCodes.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "state/ScreenshotObjects.h"

namespace {

engine::GameObject* Child(engine::GameObject* root, const char* path) { return Zelt::TemplateChild("StartPanel", root, path); }

template <class T>
T* ComponentAt(engine::GameObject* root, const char* path) {
    return Zelt::TemplateComponentAt<T>("StartPanel", root, path);
}

}  // namespace

bool StartPanel::IsChineseLanguage(int code) {
    using Zelt::SystemLanguage;
    return code == int(SystemLanguage::ChineseSimplified) || code == int(SystemLanguage::Chinese) ||
           code == int(SystemLanguage::ChineseTraditional);
}

void StartPanel::OnInit() { path = "Panel/StartPanel"; }

void StartPanel::Inited() {
    engine::GameObject* root = panelObject();
    if (auto* gm = ComponentAt<engine::Button>(root, "BG/GM"))
        gm->onClick.AddListener(engine::Action<>(this, &StartPanel::OnGMButtonClick));
    if (auto* start = ComponentAt<engine::Button>(root, "BG/StartButton")) {
        startButton = start->transform();
        start->onClick.AddListener(engine::Action<>(this, &StartPanel::OnStartButtonClick));
    }
    if (auto* label = ComponentAt<engine::Text>(root, "BG/StartButton/Text"))
        label->SetText(Zelt::Tools::GetLanguage(kStartTextId));

    // Only the art of the player's group is switched on; the other keeps what the template gives it.
    bool chinese = IsChineseLanguage(Zelt::LanguageManager::Instance().TargetLanguage);
    if (auto* art = Child(root, chinese ? "BG/INLAND" : "BG/EN")) art->SetActive(true);

    if (auto* rect = startButton.get())
        engine::tween::DOScale(rect, kPulseScale, kPulseSeconds).SetLoops(-1, engine::tween::LoopType::Yoyo);

    keptImages.clear();
    keptMaterials.clear();
    if (engine::RectTransform* canvasRoot = Zelt::PanelController::Instance().root.get()) {
        for (auto* image : canvasRoot->gameObject()->GetComponentsInChildren<engine::Image>(false)) {
            keptImages.emplace_back(image);
            keptMaterials.push_back(image->material());
        }
    }

    ScreenshotObjects::Instance().SetMaskIamge(false);

    Tip = Child(root, "Tip");
    tipImage = ComponentAt<engine::Image>(root, "Tip/Image");
    if (auto* tip = Tip.get()) tip->SetActive(true);
}

void StartPanel::OnShowed() {
    PanelBase::OnShowed();
    PlayTipFadeIn();
}

void StartPanel::PlayTipFadeIn() {
    engine::Image* image = tipImage.get();
    if (!image) return;
    image->SetColor({1, 1, 1, 0});
    // The tween dies with the image and the delayed call with this panel: a title destroyed meanwhile
    // never sees either.
    engine::Ref<StartPanel> self = this;
    engine::tween::DOFade(image, 1, kTipFadeInSeconds).OnComplete([self] {
        if (StartPanel* panel = self.get()) panel->Invoke("tipEndAni", kTipShowSeconds, [self] {
            if (StartPanel* p = self.get()) p->tipEndAni();
        });
    });
}

void StartPanel::tipEndAni() {
    engine::Image* image = tipImage.get();
    if (!image) return;
    engine::Ref<engine::GameObject> tip = Tip;
    engine::tween::DOFade(image, 0, kTipFadeOutSeconds).OnComplete([tip] {
        if (engine::GameObject* t = tip.get()) t->SetActive(false);
    });
}

void StartPanel::OnGMButtonClick() {
    if (Zelt::PanelTypes::Has("GMPanel")) Zelt::PanelController::Instance().OpenByName("GMPanel", {});
    else engine::Log::Warning("StartPanel: the debug panel GMPanel is not available");
    if (auto* gm = panelObject() ? panelObject()->Find("BG/GM") : nullptr) gm->SetActive(false);
}

void StartPanel::OnStartButtonClick() {
    auto& panels = Zelt::PanelController::Instance();
    panels.MainPanelName = "MakerPanel";
    if (!Zelt::PanelTypes::Has("MakerPanel")) {
        engine::Log::Warning("StartPanel: the home hub MakerPanel is not available; the title screen stays");
        return;
    }
    panels.OpenByName("MakerPanel", {0});
    panels.Close("StartPanel");
}

void StartPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    // Our materials hold no textures of their own (an image draws its sprite's), so clearing "_MainTex" and
    // "_AlphaTex" comes down to letting go of what the title kept. The images and materials themselves are
    // left alone: other panels' images were collected too, and shared sprites and materials must not blank.
    keptMaterials.clear();
    keptImages.clear();
}
