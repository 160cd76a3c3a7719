/*
 * Plays a queue of rewards through a single card. OnShow takes the first record, and each OK runs
 * NextAfterPause to bring in the next until the queue is empty and OnOk closes the window.
 * ShowReward hides OK, and the ShowRewardOkBtn event brings it back through ShowOkButton. Title,
 * stars, pulse and glow are borrowed from RewardPanel's static helpers. The event listener and the
 * pulse outlive a single reward and have to be released on both ways out, OnClosing and OnDestroy.
 */
#include "economy/QueueRewardPanel.h"

#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "engine/core/RectTransform.h"
#include "engine/media/Animator.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelController.h"
#include "state/MakerCommonData.h"

namespace {
constexpr const char* kOwner = "QueueRewardPanel";
}

void QueueRewardPanel::OnInit() {
    path = "Windows/QueueRewardPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
}

void QueueRewardPanel::Inited() {
    engine::GameObject* root = panelObject();
    show = economy::ComponentAt<engine::Image>(kOwner, root, "Ani/BG/itemBg/show");
    descBg = economy::ComponentAt<engine::Image>(kOwner, root, "Ani/BG/DesBg");
    num = economy::ComponentAt<engine::Text>(kOwner, root, "Ani/BG/NumText");
    Des = economy::ComponentAt<engine::Text>(kOwner, root, "Ani/BG/DesBg/Des");
    glow = economy::Child(kOwner, root, "Ani/BG/ef");
    card = economy::Child(kOwner, root, "Ani/BG");
    animEffect = economy::Child(kOwner, root, "Ani/BG/animEffect");
    clip = economy::ComponentAt<engine::Animator>(kOwner, root, "Ani");
    ok_ = economy::Child(kOwner, root, "Ani/BG/OK");
    if (auto* ok = economy::ComponentAt<engine::Button>(kOwner, root, "Ani/BG/OK"))
        ok->onClick.AddListener(engine::Action<>(this, &QueueRewardPanel::OnOk));
    RewardPanel::SetTitle(kOwner, root);
    Zelt::EventCenter::AddListener(EventType::ShowRewardOkBtn, Zelt::Bind(this, &QueueRewardPanel::ShowOkButton));
    // Remembers that the listener is registered, so StopListening removes it once however often it
    // is called.
    listening_ = true;
}

void QueueRewardPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    std::shared_ptr<QueueRewardPanelPtr> record;
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // argument ends in the warning below.
    if (!para.empty())
        if (auto* p = std::any_cast<std::shared_ptr<QueueRewardPanelPtr>>(&para[0])) record = *p;
    if (record && !record->ptrs.empty()) {
        queue = record;
        // The record is taken off the queue before it is shown, so the queue holds only what is
        // still to come. With three rewards, opening leaves two, two OKs show those, and the third
        // OK closes.
        auto first = queue->ptrs.front();
        queue->ptrs.pop_front();
        if (first) ShowReward(*first);
    } else {
        // Nothing to show: OK is offered at once and closes the window.
        engine::Log::Warning("QueueRewardPanel: opened without a reward to show");
        ShowOkButton();
    }
    if (para.size() > 1)
        if (auto* l = std::any_cast<RewardQueueClosed>(&para[1])) closeListener = *l;
}

void QueueRewardPanel::ShowReward(const RewardPanelPtr& record) {
    // OK stays hidden until the event asks for it, so a reward can't be skipped before then.
    if (auto* ok = ok_.get()) ok->SetActive(false);
    if (auto* picture = show.get()) {
        picture->SetSprite(record.show);
        picture->SetNativeSize();
    }
    if (auto* b = descBg.get()) b->SetEnabled(record.showDesBg);
    if (auto* d = Des.get()) d->SetText(record.Des);
    if (record.num > 1) {
        if (auto* n = num.get()) {
            n->gameObject()->SetActive(true);
            n->SetText("X" + std::to_string(record.num));
        }
    }
    if (auto* a = clip.get()) a->Play();
    RewardPanel::StartStars(card.get(), record.isRoleAnim);
}

void QueueRewardPanel::ShowOkButton() {
    engine::GameObject* ok = ok_.get();
    if (!ok) return;
    ok->SetActive(true);
    // Made once: it keeps pulsing while the button is hidden between rewards.
    if (!okPulse.IsActive()) okPulse = RewardPanel::MakeOkPulse(ok->transform());
}

// Taps during the pause are ignored; a second routine would take another record and skip a reward.
void QueueRewardPanel::OnOk() {
    if (pausing_) return;
    if (!queue || queue->ptrs.empty()) {
        Close();
        MakerCommonData::Instance().ExitGameID = 0;
        Zelt::PanelController::Instance().Close("AppraisePanel");
        // The partner panel plays its arrival once the rewards are seen.
        MakerCommonData::Instance().isPlayFriendAni = true;
        return;
    }
    StartRoutine(NextAfterPause());
}

// Hides the card for the pause, then shows it with the next record. The queue is tested again
// after the wait because ClearQueue may have emptied it meanwhile.
engine::Routine QueueRewardPanel::NextAfterPause() {
    pausing_ = true;
    if (auto* c = card.get()) c->SetActive(false);
    co_await engine::Seconds(kPauseSeconds);
    pausing_ = false;
    if (auto* c = card.get()) c->SetActive(true);
    if (!queue || queue->ptrs.empty()) co_return;
    auto next = queue->ptrs.front();
    // Popping first is harmless to the record, since `next` shares ownership of it.
    queue->ptrs.pop_front();
    if (next) ShowReward(*next);
}

void QueueRewardPanel::Update() { RewardPanel::SpinGlows(glow.get(), animEffect.get()); }

void QueueRewardPanel::StopListening() {
    if (!listening_) return;
    // The removal binds the same object and method as the registration in Inited, which is how the
    // bus can match the two.
    Zelt::EventCenter::RemoveListener(EventType::ShowRewardOkBtn, Zelt::Bind(this, &QueueRewardPanel::ShowOkButton));
    listening_ = false;
}

void QueueRewardPanel::OnClosing() {
    PanelBase::OnClosing();
    StopListening();
    // The pulse loops without end and animates the button's transform, so it must be stopped
    // before that goes away.
    okPulse.Kill();
    RewardPanel::StopStars(card.get());
}

void QueueRewardPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    if (closeListener) {
        // Called through a copy, so the function stays alive even if the listener causes
        // closeListener to be cleared while it runs.
        auto listener = closeListener;
        listener("name");
    }
    ClearQueue();
}

// The queue is shared with the opener, so clearing it also empties the opener's record; resetting
// the pointer alone would leave unseen rewards in it.
void QueueRewardPanel::ClearQueue() {
    if (queue) queue->ptrs.clear();
    queue.reset();
    closeListener = nullptr;
}

// Covers the case where the object is freed without a close. After a normal close both calls find
// nothing left to do.
void QueueRewardPanel::OnDestroy() {
    StopListening();
    okPulse.Kill();
    PanelBase::OnDestroy();
}
