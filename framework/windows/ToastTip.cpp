/*
 * Shows a short message, slides it into place and closes it by timer. OnShow chooses the text from
 * the argument list, either by language id or directly. OpenAnimation restarts the slide, whose
 * completion starts the timer that calls Delet. The timer is known by the name "Delet", which the
 * cancelling and the starting call must share.
 */
#include "framework/windows/ToastTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "framework/loader/AssetsPath.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"
#include "framework/windows/Windows.h"

namespace Zelt {

void ToastTip::OnInit() {
    path = AssetsPath::Toast;
    cacheType = CacheType::Cache;
    panelOrder = PanelOrder::CanvasTips;
}

void ToastTip::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    engine::GameObject* root = panelObject();
    engine::GameObject* label = root ? root->Find("Text") : nullptr;
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::Error("ToastTip: the template has no text \"Text\"");
        return;
    }
    if (para.size() < 2) {
        engine::Log::Error("ToastTip: opened without [ToastType, id or text]");
        return;
    }
    // The pointer form of any_cast gives null for another type instead of throwing; such a first
    // argument is then treated like ToastType::Text.
    const ToastType* type = std::any_cast<ToastType>(&para[0]);
    if (type && *type == ToastType::LangID) {
        const int* id = std::any_cast<int>(&para[1]);
        if (!id) {
            engine::Log::Error("ToastTip: a language toast needs an int id");
            return;
        }
        auto& texts = CommonData::Instance().LanguageData;
        auto it = texts.find(*id);
        if (it == texts.end()) engine::Log::Warning("ToastTip: no text " + std::to_string(*id) + " in the current language");
        // An unknown id empties the label, so a reused toast does not show its previous message.
        text->SetText(it == texts.end() ? std::string() : it->second.text);
    } else {
        text->SetText(ArgToString(para[1]));
    }
}

void ToastTip::OpenAnimation() {
    PanelBase::OpenAnimation();
    // Drops the close still pending from an earlier toast. If one opens at 0 s and the next at 0.8
    // s, the old timer would close it at 1.1 s; now it closes at about 1.9 s.
    CancelInvoke("Delet");
    engine::RectTransform* rect = panelTransform.get();
    if (!rect) return;
    // Ends a slide still running, so that two tweens do not move the same transform.
    engine::tween::Kill(rect);
    engine::Vector3 p = rect->localPosition();
    // Each slide starts 300 below the resting height, centred in x and with its depth kept.
    rect->SetLocalPosition({0, kSlideFrom, p.z});
    // The reference turns null when the toast is destroyed during the slide, so the completion
    // then does nothing.
    engine::Ref<ToastTip> self(this);
    engine::tween::DOLocalMoveY(rect, 0, kSlideSeconds).OnComplete([self] {
        if (ToastTip* t = self.get()) t->Invoke("Delet", kShowSeconds, [t] { t->Delet(); });
    });
}

void ToastTip::Delet() { PanelController::Instance().Close(PanelName()); }

}  // namespace Zelt
