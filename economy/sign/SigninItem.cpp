#include "economy/sign/SigninItem.h"

#include "economy/UiFind.h"
#include "economy/gold/GoldShared.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tools/Tools.h"
#include "state/MakerCommonData.h"

namespace tw = engine::tween;

namespace {
constexpr const char* kOwner = "SigninItem";

}  // namespace

SigninItem::SigninItem(engine::GameObject* cell, const SigninTable& r, int signinDay, bool today) : row(r) {
    if (!cell) return;
    transform = cell->transform();
    show = economy::ComponentAt<engine::Image>(kOwner, cell, "show");
    light = economy::ComponentAt<engine::Image>(kOwner, cell, "Light/Image");
    num = economy::ComponentAt<engine::Text>(kOwner, cell, "num");
    Signined = economy::Child(kOwner, cell, "Signined");
    yes = economy::ComponentAt<engine::Image>(kOwner, cell, "Signined/yes");
    if (auto* label = economy::ComponentAt<engine::Text>(kOwner, cell, "Text")) label->SetText(gold::FormatText(10018, std::to_string(row.ID + 1)));
    if (auto* ads = economy::Child(kOwner, cell, "ads")) ads->SetActive(row.isUnlock);
    if (row.awardType == AwardType::Gold) {
        if (auto* s = show.get()) {
            s->SetSprite(gold::IconSprite("GoldIcon"));
            s->SetNativeSize();
        }
        if (auto* n = num.get()) n->SetText("x " + std::to_string(row.awardParam));
    } else if (row.awardType == AwardType::DressItem) {
        if (auto* s = show.get()) {
            s->SetSprite(MakerCommonData::Instance().GetThumbByID(row.awardParam));
            s->SetNativeSize();
            s->transform()->SetLocalScale({0.6f, 0.6f, 1});
        }
        if (auto* n = num.get()) n->gameObject()->SetActive(false);
    }
    if (row.ID < signinDay)
        if (auto* stamp = Signined.get()) stamp->SetActive(true);
    if (!today) return;
    if (auto* own = cell->GetComponent<engine::Image>()) own->SetMaterial(engine::Resources::Load<engine::Material>("ShinyFX"));
    if (auto* l = light.get()) l->SetColor(engine::Color::white());
    pulseTween = tw::NewSequence();
    pulseTween.AppendInterval(0.5f)
        .Append(tw::DOScale(transform.get(), 1.2f, 0.2f).SetEase(tw::Ease::Flash))
        .Append(tw::DOScale(transform.get(), 1.0f, 0.2f).SetEase(tw::Ease::Flash));
    pulseTween.SetLoops(-1, tw::LoopType::Yoyo).SetTarget(cell);
}

SigninItem::~SigninItem() { pulseTween.Kill(); }

void SigninItem::playSignedTW(std::function<void()> callback) {
    pulseTween.Pause();
    pulseTween.Kill();
    pulseTween = {};
    engine::RectTransform* cell = transform.get();
    engine::Image* mark = yes.get();
    if (cell) cell->SetLocalScale({1, 1, 1});
    if (auto* stamp = Signined.get()) stamp->SetActive(true);
    if (!mark) {
        // A cell without its stamp mark (a template fault, logged) still pays the day.
        if (callback) callback();
        return;
    }
    mark->transform()->SetLocalScale({0.6f, 0.6f, 1});
    mark->SetColor(engine::Color(1, 1, 1, 102.0f / 255.0f));
    engine::RectTransform* r = mark->transform();
    stampTween = tw::NewSequence();
    stampTween.Append(tw::DOScale(r, 0.8f, 0.3f).SetEase(tw::Ease::Flash))
        .Join(tw::DOFade(mark, 0.7f, 0.3f).SetEase(tw::Ease::Flash))
        .Append(tw::DOScale(r, 1.9f, 0.3f).SetEase(tw::Ease::Flash))
        .Join(tw::DOFade(mark, 0.5f, 0.3f).SetEase(tw::Ease::Flash))
        .Append(tw::DOScale(r, 1.0f, 0.3f).SetEase(tw::Ease::Flash))
        .Join(tw::DOFade(mark, 1.0f, 0.3f).SetEase(tw::Ease::Flash))
        .OnComplete(std::move(callback));
    stampTween.SetTarget(mark->gameObject());  // a calendar torn down mid-stamp takes the stamp with it
}
