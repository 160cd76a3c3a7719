#include "hub/MakerBGGridItem.h"

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "hub/MakerData.h"
#include "hub/MakerPanel.h"
#include "hub/MakerRoleGridItem.h"
#include "hub/RoomMoveItem.h"
#include "state/GameData.h"
#include "state/GameEnums.h"
#include "state/records/LocalDataManager.h"

const char* MakerBGGridItem::kSelectedColor = "#FF4D6D";
const char* MakerBGGridItem::kIdleColor = "#FFFFFF";

namespace {

template <class T>
T* Find(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    return g ? g->GetComponent<T>() : nullptr;
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

std::shared_ptr<engine::Sprite> Picture(int id) {
    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    return loader ? loader->GetABAsset<engine::Sprite>(std::to_string(id)) : nullptr;
}

engine::Color ColorOf(const char* hex) {
    engine::Color c = engine::Color::white();
    if (!hex) return c;
    unsigned v = std::stoul(std::string(hex + 1), nullptr, 16);
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
}

engine::Routine Appear(engine::Ref<engine::GameObject> card, engine::Ref<engine::CanvasGroup> cardGroup,
                       engine::Ref<engine::CanvasGroup> maskGroup) {
    co_await engine::Seconds{1.0f};
    if (auto* c = card.get()) engine::tween::DOScale(c->transform(), 1.0f, 0.5f);
    if (auto* g = cardGroup.get()) engine::tween::DOFade(g, 1.0f, 0.5f);
    if (auto* m = maskGroup.get()) engine::tween::DOFade(m, 0.0f, 0.7f).SetDelay(0.3f);
}

}  // namespace

MakerBGGridItem::MakerBGGridItem(engine::GameObject* card, std::shared_ptr<LocalRoomData> record, bool isNewest)
    : localRoomData(std::move(record)), transform(card) {
    if (!card || !localRoomData) return;
    cardFrame = card->GetComponent<engine::Image>();
    BG = Find<engine::Image>(card, "BG");
    if (isNewest) ShowMiniature();
    if (auto* b = Find<engine::Button>(card, "Edit")) b->onClick.AddListener(engine::Action<>("edit", [this] { Edit(); }));
    if (auto* b = Find<engine::Button>(card, "Delete")) b->onClick.AddListener(engine::Action<>("delete", [this] { Delete(); }));
    cardGroup = card->GetComponent<engine::CanvasGroup>();
    maskGroup = Find<engine::CanvasGroup>(card, "MaskContent");
    New = Find<engine::Image>(card, "New");
    RefreshNewBadge();
    GameData& data = GameData::Instance();
    if (isNewest && data.isCreateBGGirdItem) {
        card->transform()->SetLocalScale({0.3f, 0.1f, 1.0f});
        if (auto* g = cardGroup.get()) g->SetAlpha(0);
        if (auto* m = maskGroup.get()) m->SetAlpha(1);
        if (auto* launcher = Zelt::GameLanuch::_instance.get()) launcher->StartRoutine(Appear(transform, cardGroup, maskGroup));
        data.isCreateBGGirdItem = false;
    }
}

void MakerBGGridItem::ShowMiniature() {
    if (miniatureShown_ || !localRoomData) return;
    miniatureShown_ = true;
    if (auto* bg = BG.get()) bg->SetSprite(Picture(localRoomData->BGID));
    createSmallItem();
}

void MakerBGGridItem::BindTap() {
    // The tap holds the card weakly: the hub owns it, and a tap cannot outlive the hub's objects anyway.
    std::weak_ptr<MakerBGGridItem> self = weak_from_this();
    if (auto* b = Find<engine::Button>(transform.get(), "."))
        b->onClick.AddListener(engine::Action<>("select", [self] {
            if (auto card = self.lock()) card->OnSelect();
        }));
    else if (auto* go = transform.get())
        if (auto* b = go->GetComponent<engine::Button>())
            b->onClick.AddListener(engine::Action<>("select", [self] {
                if (auto card = self.lock()) card->OnSelect();
            }));
}

bool MakerBGGridItem::badgeShown() const {
    auto* n = New.get();
    return n && n->gameObject()->activeSelf();
}

void MakerBGGridItem::RefreshNewBadge() {
    GameData& data = GameData::Instance();
    int id = localRoomData ? localRoomData->SaveID : -1;
    bool show = Contains(data.getNewHomeBG, id) && !Contains(data.getNewHomeTouchedBG, id);
    if (auto* n = New.get()) n->gameObject()->SetActive(show);
}

void MakerBGGridItem::MarkTouched() {
    if (!badgeShown() || !localRoomData) return;
    GameData::Instance().SetNewHomeTouchedBG(localRoomData->SaveID);
    if (auto* n = New.get()) n->gameObject()->SetActive(false);
}

void MakerBGGridItem::SetHighlight(bool on) {
    if (auto* frame = cardFrame.get()) frame->SetColor(ColorOf(on ? kSelectedColor : kIdleColor));
}

void MakerBGGridItem::OnSelect() {
    MakerData& maker = MakerData::Instance();
    std::shared_ptr<MakerBGGridItem> self = shared_from_this();
    if (maker.currentSelectBGGrid == self) return;
    if (auto previous = maker.currentSelectBGGrid) {
        if (auto* hub = MakerPanel::_instance.get()) hub->Save();
        previous->SetHighlight(false);
    }
    MarkTouched();
    ShowMiniature();
    maker.currentSelectBGGrid = self;
    SetHighlight(true);
    if (auto* bg = MakerPanel::BG.get()) bg->SetSprite(Picture(localRoomData->BGID));
    if (auto* layer = MakerPanel::RoleContent.get()) CreateRoomInstance(*localRoomData, layer);
}

void MakerBGGridItem::CreateRoomInstance(const LocalRoomData& record, engine::GameObject* layer) {
    cleanItem();
    for (const auto& item : record.localRoomDataItems) CreateStageItem(item, layer);
    Zelt::EventCenter::Broadcast(EventType::BgItemCreated);
}

void MakerBGGridItem::CreateStageItem(const LocalRoomDataItem& item, engine::GameObject* layer) {
    // The stage's element rules are the scene file's own; other types build nothing.
    ::LocalDataManager::Instance().CreateRoomItem(item, layer);
}

void MakerBGGridItem::cleanItem() {
    engine::GameObject* layer = MakerPanel::RoleContent.get();
    if (!layer) return;
    std::vector<engine::GameObject*> doomed;
    for (auto* child : layer->children()) {
        auto* element = child->GetComponent<RoomMoveItem>();
        if (!element || element->moveType != RoomMoveType::Role) doomed.push_back(child);
    }
    // Destruction waits for the end of the frame; switched off now, the old elements are out of any save
    // that runs before then.
    for (auto* child : doomed) {
        child->SetActive(false);
        engine::Destroy(child);
    }
}

void MakerBGGridItem::createSmallItem() {
    auto* bg = BG.get();
    if (!bg || !localRoomData) return;
    ::LocalDataManager::Instance().CreateRoomInstance(*localRoomData, bg->gameObject());
}

void MakerBGGridItem::Edit() {
    // Held through the close: the hub that owns this card is being destroyed.
    std::shared_ptr<MakerBGGridItem> self = shared_from_this();
    auto& panels = Zelt::PanelController::Instance();
    panels.Close("MakerPanel");
    panels.OpenByName("RoomPanel", {PanelOpenType::Edit, localRoomData});
    MarkTouched();
}

void MakerBGGridItem::Delete() {
    std::weak_ptr<MakerBGGridItem> self = weak_from_this();
    Zelt::AskCallback answer = [self](bool yes) {
        if (auto card = self.lock()) card->OnDeleteConfirmed(yes);
    };
    Zelt::PanelController::Instance().Open<Zelt::AskPanel>(
                                                 {answer, Zelt::Tools::GetLanguage(MakerRoleGridItem::kDeleteQuestionId)});
}

void MakerBGGridItem::OnDeleteConfirmed(bool yes) {
    Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
    if (!yes || !localRoomData) return;
    MarkTouched();
    if (auto* card = transform.get()) engine::Destroy(card);
    ::LocalDataManager::Instance().DeleteFile(engine::Paths::PersistentDataPath() + "/RoomSave/RoomSave" +
                                              std::to_string(localRoomData->SaveID) + ".data");
    MakerData& maker = MakerData::Instance();
    if (maker.currentSelectBGGrid.get() == this) maker.currentSelectBGGrid.reset();
}
