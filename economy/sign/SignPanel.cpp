#include "economy/sign/SignPanel.h"

#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "economy/gold/GoldShared.h"
#include "economy/sign/SigninItem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsAskPanel.h"
#include "framework/ads/AdsController.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/Helper.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"

namespace {
constexpr const char* kOwner = "SignPanel";

void Banner(bool shown) {
    Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance();
    if (!ads) return;
    if (shown) ads->ShowBanner(1);
    else ads->HideBanner();
}

const SigninTable* RowOf(int key) {
    auto& table = MakerCommonData::Instance().SigninTable;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}
}  // namespace

void SignPanel::OnInit() {
    path = "Panel/SignPanel";
    panelOrder = Zelt::PanelOrder::CanvasWindows;
    cacheType = Zelt::CacheType::RealTime;
}

void SignPanel::Inited() {
    engine::GameObject* root = panelObject();
    target = economy::Child(kOwner, root, "BG/Grid");
    if (auto* bg = economy::ComponentAt<engine::Button>(kOwner, root, "BG"))
        bg->onClick.AddListener(engine::Action<>(this, &SignPanel::OnClickSign));
    auto set = [&](const char* at, int id) {
        if (auto* t = economy::ComponentAt<engine::Text>(kOwner, root, at)) t->SetText(Zelt::Tools::GetLanguage(id));
    };
    set("BG/roleTitle/Text", 10049);
    set("BG/title/Text", 10051);
    set("BG/Des", 10045);
}

void SignPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    // Opened again while it shows (the W key), the calendar stays as it is.
    if (!built_) Build();
}

void SignPanel::Build() {
    built_ = true;
    engine::GameObject* root = panelObject();
    const int day = GameData::Instance().SigninDay();
    // Today's cell is offered only on a day not signed yet: the calendar of a signed day shines nowhere.
    const bool open = Zelt::Helper::IsNewDay(kDayKey);
    auto cellTemplate = engine::Resources::Load<engine::TemplateAsset>("prefabs/SigninItem");
    if (!cellTemplate) engine::Log::Error("SignPanel: no template \"prefabs/SigninItem\"");
    const int rows = int(MakerCommonData::Instance().SigninTable.size());
    for (int key = 0; key < rows; ++key) {
        const SigninTable* row = RowOf(key);
        if (!row) {
            engine::Log::Error("SignPanel: \"Table/attendance\" has no row " + std::to_string(key));
            continue;
        }
        engine::GameObject* cell = nullptr;
        if (key == rows - 1) cell = economy::Child(kOwner, root, "BG/EndItem");
        else if (cellTemplate && target) cell = cellTemplate->Instantiate(target.get());
        if (!cell) continue;
        const bool today = open && row->ID == day;
        auto item = std::make_shared<SigninItem>(cell, *row, day, today);
        if (today) todayItem = item;
        cells_.push_back(std::move(item));
    }
    Banner(false);
}

void SignPanel::OnClickSign() {
    if (signing_) return;
    signing_ = true;
    if (!todayItem) {
        // Nothing to sign today (signed already, or every row signed): the tap closes the calendar.
        Close();
        Banner(true);
        return;
    }
    engine::Ref<SignPanel> self = this;
    todayItem->playSignedTW([self] {
        if (SignPanel* p = self.get()) p->Reward();
    });
}

void SignPanel::Reward() {
    Close();
    // The day is checked again at the payment itself, so no road pays one day twice.
    const int day = GameData::Instance().SigninDay();
    const SigninTable* found = Zelt::Helper::IsNewDay(kDayKey) ? RowOf(day) : nullptr;
    if (!found) {
        Banner(true);
        return;
    }
    const SigninTable row = *found;
    auto& panels = Zelt::PanelController::Instance();
    if (row.awardType == AwardType::DressItem && row.isUnlock) {
        Zelt::AdsAskPanelPtr offer;
        offer.show = MakerCommonData::Instance().GetThumbByID(row.awardParam);
        offer.Des = Zelt::Tools::GetLanguage(10006);
        offer.AdsFrom = "sign";
        const int garment = row.awardParam;
        offer.adsCallBack = [garment] {
            // An offer answered after the day was signed another way pays nothing more.
            if (Zelt::Helper::IsNewDay(kDayKey)) GrantDressReward(garment);
        };
        offer.noCallBack = &SignPanel::OnAdDeclined;
        panels.Open<Zelt::AdsAskPanel>({offer});
    } else if (row.awardType == AwardType::DressItem) {
        GrantDressReward(row.awardParam);
    } else if (row.awardType == AwardType::Gold) {
        auto record = gold::GoldRecord(row.awardParam);
        record->showDesBg = true;
        record->isCallBySignPanel = true;
        panels.Open<RewardPanel>({record});
        GameData& data = GameData::Instance();
        data.Gold(data.Gold() + row.awardParam);
        AdvanceSigninDay();
    }
    Banner(true);
}

void SignPanel::GrantDressReward(int garment) {
    GameData& data = GameData::Instance();
    auto record = std::make_shared<RewardPanelPtr>();
    record->show = MakerCommonData::Instance().GetThumbByID(garment);
    record->Des = gold::FormatText(10018, std::to_string(data.SigninDay() + 1));
    record->showDesBg = true;
    record->isCallBySignPanel = true;
    data.SetDressItem(garment);
    AdvanceSigninDay();
    Zelt::PanelController::Instance().Open<RewardPanel>({record});
}

void SignPanel::AdvanceSigninDay() {
    Zelt::Helper::SetNewDay(kDayKey);
    GameData& data = GameData::Instance();
    data.SigninDay(data.SigninDay() + 1);
}

void SignPanel::OnAdDeclined() { GameData::Instance().SetTaskState(8, true, true, nullptr); }

void SignPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    for (auto& cell : cells_) cell->pulseTween.Kill();
}

void SignPanel::OnDestroy() {
    cells_.clear();
    todayItem.reset();
    PanelBase::OnDestroy();
}
