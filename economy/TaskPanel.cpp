/*
 * Builds the task list for the set chosen by TaskData's TaskType, measures progress towards that
 * set's big reward, and lets the player claim it or jump to where a task is done. Inited() loads
 * the two templates first, then walks the task table twice, for open rows and for done ones. That
 * walk also picks out bigRewardRow, so the big reward's labels can be built only after it.
 * Completion lives in GameData and is read while the rows and the progress bar are set up. The
 * close button goes through the Leave() tween to ReturnToMaker(), while the two claims close the
 * panel at once.
 */
#include "economy/TaskPanel.h"

#include "character/SpineItem.h"
#include "economy/UiFind.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsController.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/Helper.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tables/LanguageCodes.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/GameEnums.h"
#include "state/MakerCommonData.h"
#include "state/TaskData.h"

namespace tw = engine::tween;
using economy::Child;
using economy::ComponentAt;

namespace {

constexpr const char* kPanel = "TaskPanel";
constexpr const char* kRow = "TaskItem";
constexpr const char* kTip = "TaskTipItem";
// Compared as exact text with a row's jumpToId, so it must stay identical to what the task table
// holds; any other value gives the row a working jump button.
constexpr const char* kNoJump = "不用跳转";
// First id of a block of 999, 516001 to 516999, whose pictures may be stored under an animation
// name instead of the id.
constexpr int kMotionBase = 516001;

engine::Color Gray(float v) { return {v, v, v, 1}; }

// Does nothing for a null object or one without an Outline, so the result of a lookup can be
// passed straight in.
void SetOutline(engine::GameObject* g, engine::Color c) {
    if (auto* o = g ? g->GetComponent<engine::Outline>() : nullptr) o->SetEffectColor(c);
}

void OpenByName(const std::string& name, engine::Args args) { economy::OpenByName(kPanel, name, std::move(args)); }

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// Logs and returns null when the asset is missing. Callers need no check of their own:
// CreateItems() skips its rows and BuildTaskTips() returns an empty list when the template is
// null.
std::shared_ptr<engine::TemplateAsset> LoadTemplate(const char* owner, const std::string& path) {
    auto asset = engine::Resources::Load<engine::TemplateAsset>(path);
    if (!asset) engine::Log::Error(std::string(owner) + ": no template \"" + path + "\"");
    return asset;
}

}  // namespace

// Prefers the material set on the launcher and loads "UIGray" from the resources only when there
// is no launcher or its field is empty.
std::shared_ptr<engine::Material> GrayMaterial() {
    if (auto* launcher = Zelt::GameLanuch::_instance.get(); launcher && launcher->garyMate) return launcher->garyMate;
    return engine::Resources::Load<engine::Material>("UIGray");
}

std::shared_ptr<engine::Material> ShinyMaterial() { return engine::Resources::Load<engine::Material>("ShinyFX"); }

// --- TaskTipItem ---

TaskTipItem::TaskTipItem(engine::GameObject* root, int background, int kind, int itemId, int amount,
                         const std::string& iconName)
    : transform(root) {
    // With a null root the label stays unbound, and Disable() later returns early for the same
    // reason.
    if (!root) return;
    if (auto* bg = Child(kTip, root, background == 1 ? "Bg1" : "Bg2")) bg->SetActive(true);
    if (kind == Item) {
        auto* icon = ComponentAt<engine::Image>(kTip, root, "icon");
        if (!icon) return;
        icon->gameObject()->SetActive(true);
        std::shared_ptr<engine::Sprite> sprite;
        // A named icon wins over the id: the picture then comes from "Task/" and itemId is not
        // looked at.
        if (!iconName.empty()) {
            sprite = engine::Resources::Load<engine::Sprite>("Task/" + iconName);
        } else {
            // Without an icon name, the garment's BigEquipTypeID selects the asset group in
            // DressPath and the id itself is the picture's name. Both lookups must succeed; an id
            // missing from DressTableData has no category and ends in the error below, even when
            // it lies in the motion range.
            auto& common = MakerCommonData::Instance();
            auto garment = common.DressTableData.find(itemId);
            auto category = garment == common.DressTableData.end() ? common.DressPath.end()
                                                                     : common.DressPath.find(int(garment->second.BigEquipTypeID));
            std::string name = std::to_string(itemId);
            int offset = itemId - kMotionBase;
            // Swaps the name for ids in the motion block. For example, 516005 gives offset 4 and
            // takes aminName from RoleAnimationTable if it has a row there, else keeps "516005";
            // 517000 gives offset 999 and is left alone.
            if (offset >= 0 && offset <= 998) {
                auto motion = common.RoleAnimationTable.find(itemId);
                if (motion != common.RoleAnimationTable.end()) name = motion->second.aminName;
            }
            Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
            if (category != common.DressPath.end() && loader)
                sprite = loader->GetGroupAssetsFromAB<engine::Sprite>(category->second.path, name);
            else
                engine::Log::Error("TaskTipItem: no picture for garment " + std::to_string(itemId));
        }
        icon->SetSprite(sprite);
        // Must follow SetSprite(), since the size is taken from the sprite just assigned.
        icon->SetNativeSize();
    } else if (kind == Leaf || kind == Gold) {
        auto* label = Child(kTip, root, kind == Leaf ? "leaf" : "gold");
        if (!label) return;
        label->SetActive(true);
        SetText(ComponentAt<engine::Text>(kTip, label, "Text"), "x " + std::to_string(amount));
    }
}

// Treats all three pictures and both amounts, whichever kind the label shows, so the kind need not
// be remembered.
void TaskTipItem::Disable() {
    engine::GameObject* root = transform.get();
    if (!root) return;
    auto gray = GrayMaterial();
    for (const char* name : {"gold", "leaf", "icon"})
        if (auto* img = ComponentAt<engine::Image>(kTip, root, name)) img->SetMaterial(gray);
    for (const char* name : {"gold/Text", "leaf/Text"}) {
        engine::GameObject* g = Child(kTip, root, name);
        SetOutline(g, engine::Color::black());
        if (auto* t = g ? g->GetComponent<engine::Text>() : nullptr) t->SetColor(engine::Color::white());
    }
}

// Adds nothing for an award that is zero, negative or empty. A row with awardParam 100, two ids in
// awardId, no iconId and awardOther 5 yields four tips: gold, the two garments, leaves. A null
// parent or template yields none.
std::vector<std::shared_ptr<TaskTipItem>> BuildTaskTips(const TaskTable& row, engine::GameObject* parent,
                                                        const std::shared_ptr<engine::TemplateAsset>& tipTemplate,
                                                        int background) {
    std::vector<std::shared_ptr<TaskTipItem>> tips;
    if (!parent || !tipTemplate) return tips;
    auto add = [&](int kind, int id, int amount, const std::string& icon) {
        tips.push_back(std::make_shared<TaskTipItem>(tipTemplate->Instantiate(parent), background, kind, id, amount, icon));
    };
    if (row.awardParam > 0) add(TaskTipItem::Gold, 0, row.awardParam, {});
    if (!row.awardId.empty()) {
        // One picture stands for all the garments when the row names one.
        if (!row.iconId.empty()) add(TaskTipItem::Item, row.awardId.front(), 0, row.iconId);
        else
            for (int id : row.awardId) add(TaskTipItem::Item, id, 0, {});
    }
    if (row.awardOther > 0) add(TaskTipItem::Leaf, 0, row.awardOther, {});
    return tips;
}

// --- TaskItem ---

TaskItem::TaskItem(engine::GameObject* root, const TaskTable& r, std::shared_ptr<engine::TemplateAsset> tips_)
    : transform(root), row(r), tipTemplate(std::move(tips_)) {
    // A null root leaves every handle empty; the style methods test each handle, so they can still
    // be called.
    if (!root) return;
    desText = ComponentAt<engine::Text>(kRow, root, "Des");
    goldText = ComponentAt<engine::Text>(kRow, root, "gold");
    rewardText = ComponentAt<engine::Text>(kRow, root, "Reward");
    rowImage = root->GetComponent<engine::Image>();
    goldImage = ComponentAt<engine::Image>(kRow, root, "goldImage");
    jumpButton = Child(kRow, root, "JumpTo");
    Suc = Child(kRow, root, "Suc");
    ItemGroup = Child(kRow, root, "ItemGroup");

    SetText(desText.get(), Zelt::Tools::GetLanguage(row.nameId));
    SetText(goldText.get(), std::to_string(row.awardParam));
    SetText(rewardText.get(), Zelt::Tools::GetLanguage(10046));
    auto* button = ComponentAt<engine::Button>(kRow, root, "JumpTo");
    // The id is copied out so that the listener does not capture this, and a click can't reach a
    // row object that has already been released.
    int id = row.ID;
    if (button) button->onClick.AddListener(engine::Action<>([id] { TaskItem::JumpTo(id); }));
    adOfferAnswer = &TaskItem::OnAdOfferAnswer;
    // A row without a jump keeps its button, with another caption and not clickable; only
    // completion hides the button.
    bool canJump = row.jumpToId != kNoJump;
    SetText(ComponentAt<engine::Text>(kRow, root, "JumpTo/Text"), Zelt::Tools::GetLanguage(canJump ? 10047 : 10203));
    if (button) button->SetInteractable(canJump);
    // Has to come before the style is chosen, because ShowCompletedStyle() greys the tips found in
    // this list.
    tips = BuildTaskTips(row, ItemGroup.get(), tipTemplate, 1);
    if (GameData::Instance().GetTaskState(row.ID)) ShowCompletedStyle();
    else ShowPendingStyle();
}

// Swaps the jump button for the done mark and greys texts, outlines, pictures and every reward
// label of the row.
void TaskItem::ShowCompletedStyle() {
    if (auto* j = jumpButton.get()) j->SetActive(false);
    if (auto* s = Suc.get()) s->SetActive(true);
    if (auto* d = desText.get()) d->SetColor(Gray(0.521f));
    if (auto* r = rewardText.get()) SetOutline(r->gameObject(), Gray(0.67f));
    if (auto* g = goldText.get()) {
        g->SetColor(Gray(0.635f));
        SetOutline(g->gameObject(), Gray(0.42f));
    }
    auto gray = GrayMaterial();
    if (auto* i = goldImage.get()) i->SetMaterial(gray);
    if (auto* i = rowImage.get()) i->SetMaterial(gray);
    for (auto& tip : tips) tip->Disable();
}

// Sets the colours of an open row and clears the grey material from its two images. It leaves the
// tips alone, so it does not undo a Disable() on them; the constructor calls just one of the two
// styles, on freshly built tips.
void TaskItem::ShowPendingStyle() {
    if (auto* j = jumpButton.get()) j->SetActive(true);
    if (auto* s = Suc.get()) s->SetActive(false);
    if (auto* d = desText.get()) d->SetColor({0.64f, 0.407f, 0.447f, 1});
    if (auto* r = rewardText.get()) SetOutline(r->gameObject(), {0.962f, 0.45f, 0.322f, 1});
    if (auto* g = goldText.get()) {
        g->SetColor({0.388f, 1, 0.949f, 1});
        SetOutline(g->gameObject(), {0.498f, 0.149f, 0.678f, 1});
    }
    if (auto* i = goldImage.get()) i->SetMaterial(nullptr);
    if (auto* i = rowImage.get()) i->SetMaterial(nullptr);
}

// Maps a task id to the place where that task is done. The ids are fixed here, so renumbering the
// table means changing these cases too; an id without a case, such as 7 or 17, does nothing and
// leaves the panel open.
void TaskItem::JumpTo(int taskId) {
    auto& panels = Zelt::PanelController::Instance();
    auto& common = MakerCommonData::Instance();
    switch (taskId) {
    case 0: case 9: case 13: case 14:
        panels.Close(kPanel);
        OpenByName("MakerPanel", {0});
        break;
    case 1: case 10:
        panels.Close(kPanel);
        OpenByName("MakerPanel", {1});
        break;
    case 2:
        panels.Close("MakerPanel");
        panels.Close(kPanel);
        OpenByName("DressPanel", {PanelOpenType::Create});
        break;
    // Works on the MakerPanel instance found by its path under the launcher: its screenshot part
    // is shown and its normal UI hidden before the event goes out. If either object is not found,
    // that switch is skipped and the event is still sent.
    case 3: {
        panels.Close(kPanel);
        engine::GameObject* launcher = Zelt::GameLanuch::_instance ? Zelt::GameLanuch::_instance->gameObject() : nullptr;
        if (auto* screen = launcher ? launcher->Find("Canvas/MakerPanel(Clone)/ScreenPanel") : nullptr)
            Zelt::Helper::SetActive(screen->GetComponent<engine::CanvasGroup>(), true);
        if (auto* ui = launcher ? launcher->Find("Canvas/MakerPanel(Clone)/UI") : nullptr)
            Zelt::Helper::SetActive(ui->GetComponent<engine::CanvasGroup>(), false);
        Zelt::EventCenter::Broadcast(EventType::TaskTouchScreenShotShare);
        break;
    }
    case 4:
        common.ExitGameID = 4;
        panels.Close(kPanel);
        Zelt::Tools::OpenAppStore();
        break;
    case 5:
        OpenByName("ContactPanel", {});
        common.ExitGameID = 5;
        panels.Close(kPanel);
        break;
    case 6:
        panels.Close(kPanel);
        OpenByName("GetGoldPanel", {});
        break;
    case 11: case 12:
        panels.Close(kPanel);
        panels.Close("MakerPanel");
        OpenByName("GachaPanel", {});
        break;
    default:
        break;
    }
}

// A "no" just closes the question window. A "yes" starts the rewarded ad and closes the window
// only if the ad really started; with no ads object or a failed start the window stays open.
void TaskItem::OnAdOfferAnswer(bool yes) {
    if (yes) {
        GameData::Instance().SetFirstRewardID(888);
        Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance();
        bool shown = ads && ads->PlayStimulateAds(&TaskItem::OnAdRewardGranted, "",
                                                  DontRequireLocation::CoinAds);
        if (!shown) return;
    }
    Zelt::PanelController::Instance().Close("Zelt.AskPanel");
}

// Passed to the ad call as its reward callback, so task 6 is completed from here and not by the
// "yes" answer itself.
void TaskItem::OnAdRewardGranted() { GameData::Instance().SetTaskState(6, true, true, nullptr); }

// --- TaskPanel ---

void TaskPanel::OnInit() {
    path = "Panel/TaskPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
}

// The result is used as part of object paths under "Ani/Tip/Group/", so it must match the names in
// the prefab.
std::string TaskPanel::SetName() const { return TaskData::Instance().TaskType == 1 ? "DailyTask" : "GuideTask"; }

void TaskPanel::Inited() {
    engine::GameObject* root = panelObject();
    if (auto* a = Child(kPanel, root, "Ani")) ani_ = a->transform();
    if (auto* close = ComponentAt<engine::Button>(kPanel, root, "Ani/BG/Close"))
        close->onClick.AddListener(engine::Action<>(this, &TaskPanel::Leave));
    auto title = [&](const std::string& text) {
        SetText(ComponentAt<engine::Text>(kPanel, root, "Ani/BG/title/Text"), text);
    };
    title(Zelt::Tools::GetLanguage(10016));
    itemTemplate = LoadTemplate(kPanel, "prefabs/TaskItem");
    tipTemplate = LoadTemplate(kPanel, "prefabs/TaskTipItem");
    taskContent = Child(kPanel, root, "Ani/BG/Scroll View/Viewport/Content");
    suitParent = Child(kPanel, root, "Ani/Tip/Group/GuideTask/SpineParent");

    auto& tasks = TaskData::Instance();
    // Runs before the rows are built and before TaskType is read below, so whatever it updates in
    // the task data is already seen by the list.
    tasks.checkNewGuideTask();
    if (auto* ads = Zelt::AdsController::Instance().AdsInstance()) ads->HideBanner();

    // Both sets get their texts, although only the current one has its group made visible further
    // down.
    for (const char* set : {"GuideTask", "DailyTask"}) {
        std::string base = std::string("Ani/Tip/Group/") + set + "/";
        SetText(ComponentAt<engine::Text>(kPanel, root, base + "ReceiveBtn/Text"), Zelt::Tools::GetLanguage(10198));
        SetText(ComponentAt<engine::Text>(kPanel, root, base + "BottomTitle/Text"), Zelt::Tools::GetLanguage(10167));
        SetText(ComponentAt<engine::Text>(kPanel, root, base + "DesTxt"), Zelt::Tools::GetLanguage(10197));
    }

    // Open rows are created first, which puts them above the done ones in the list. Both passes
    // are also needed to find the big reward, since it turns up only in the pass that matches its
    // own state.
    CreatePendingTaskItems();
    CreateDoneTaskItems();

    bool daily = tasks.TaskType == 1;
    if (auto* bg = Child(kPanel, root, daily ? "Ani/BG/title/DailyBg" : "Ani/BG/title/GuideBg")) bg->SetActive(true);
    rewardGroup = Child(kPanel, root, daily ? "Ani/Tip/Group/DailyTask/rewardGroup" : "Ani/Tip/Group/GuideTask/rewardGroup");
    std::string heading = Zelt::Tools::GetLanguage(daily ? 10200 : 10199) + Zelt::Tools::GetLanguage(10016);
    title(heading);
    SetText(ComponentAt<engine::Text>(kPanel, root, "Ani/BG/title/shadow"), heading);
    if (auto* group = ComponentAt<engine::CanvasGroup>(kPanel, root, "Ani/Tip/Group/" + SetName()))
        Zelt::Helper::SetActive(group, true);
    if (!daily) CreateSuitPreviewRole();

    int language = Zelt::LanguageManager::Instance().TargetLanguage;
    const char* art = language == int(Zelt::SystemLanguage::ChineseTraditional) ? "tw"
                      : (language == int(Zelt::SystemLanguage::Chinese) || language == int(Zelt::SystemLanguage::ChineseSimplified)) ? "cn"
                                                                                                                               : "en";
    if (auto* t = Child(kPanel, root, std::string("Ani/Tip/Group/Title/") + art)) t->SetActive(true);

    // The background follows the set: TaskType 1 gives 2 and so "Bg2", TaskType 0 gives 1 and so
    // "Bg1".
    if (hasBigRewardRow) BuildTaskTips(bigRewardRow, rewardGroup.get(), tipTemplate, tasks.TaskType + 1);
    RefreshProgressAndClaimButton();
}

void TaskPanel::CreatePendingTaskItems() { CreateItems(false); }
void TaskPanel::CreateDoneTaskItems() { CreateItems(true); }

// Makes the rows of the current set whose completion equals `done`, in ascending key order. Keys
// are tried from 0 to the table size minus 1, so they need to be numbered from 0 without gaps; a
// row keyed at or beyond the size is not reached.
void TaskPanel::CreateItems(bool done) {
    auto& table = MakerCommonData::Instance().TaskTable;
    auto& game = GameData::Instance();
    int type = TaskData::Instance().TaskType;
    int count = int(table.size());
    for (int key = 0; key < count; ++key) {
        auto it = table.find(key);
        if (it == table.end() || it->second.taskType != type) continue;
        if (game.GetTaskState(it->second.ID) != done) continue;
        // The set ends where the next key is absent or belongs to another type. If row 7 has type
        // 0 and row 8 type 1, row 7 is the big reward of set 0 and gets no line in the list.
        auto next = table.find(key + 1);
        if (next == table.end() || next->second.taskType != type) {
            // The last row of its set is the set's big reward, claimed below the list.
            bigRewardRow = it->second;
            hasBigRewardRow = true;
            continue;
        }
        if (!itemTemplate || !taskContent) continue;
        items.push_back(std::make_shared<TaskItem>(itemTemplate->Instantiate(taskContent.get()), it->second, tipTemplate));
    }
}

// Dresses a default role in the garments listed in the global value "MissionPanelSuit". Without
// that value an error is logged and the panel goes on with no role.
void TaskPanel::CreateSuitPreviewRole() {
    engine::GameObject* parent = suitParent.get();
    if (!parent) return;
    auto& globals = Zelt::CommonData::Instance().GlobalTable;
    auto value = globals.find("MissionPanelSuit");
    if (value == globals.end()) {
        engine::Log::Error("TaskPanel: no global value \"MissionPanelSuit\"");
        return;
    }
    std::vector<int> ids = ParseGlobalIntList("MissionPanelSuit", &value->second.param1);
    suitRole = std::make_shared<SpineItem>(ConstClass::DefaultRole, parent, true);
    const auto& garments = MakerCommonData::Instance().DressTableData;
    for (int id : ids) {
        auto row = garments.find(id);
        // Body garments are left out; an id with no row in the garment table does not match this
        // test and is still put on.
        if (row != garments.end() && row->second.BigEquipTypeID == BigEquipType::Body) continue;
        suitRole->WearOn(std::to_string(id));
    }
    suitRole->HairColorID("");
    suitRole->BodyColorID("");
}

// Counts the finished tasks of the set and brings bar, marker and claim button in line with that
// number. It reads the state afresh on each call and can be run again.
void TaskPanel::RefreshProgressAndClaimButton() {
    engine::GameObject* root = panelObject();
    auto& tasks = TaskData::Instance();
    bool daily = tasks.TaskType == 1;
    std::string base = "Ani/Tip/Group/" + SetName() + "/";
    auto* bar = ComponentAt<engine::Image>(kPanel, root, base + "ProBg/Pro");
    engine::GameObject* marker = Child(kPanel, root, base + "ProBg/Tip");
    auto* claim = ComponentAt<engine::Button>(kPanel, root, base + "ReceiveBtn");
    if (claim) {
        // Both handlers are taken off before one is added, so repeated refreshes don't stack
        // several claims on one click.
        claim->onClick.RemoveListener(engine::Action<>(this, &TaskPanel::ClaimGuideTaskReward));
        claim->onClick.RemoveListener(engine::Action<>(this, &TaskPanel::ClaimDailyTaskReward));
        claim->onClick.AddListener(daily ? engine::Action<>(this, &TaskPanel::ClaimDailyTaskReward)
                                         : engine::Action<>(this, &TaskPanel::ClaimGuideTaskReward));
    }
    if (marker) {
        engine::Vector3 p = marker->transform()->localPosition();
        // Puts the marker back at the left end so that the tween below runs from the start of the
        // bar.
        marker->transform()->SetLocalPosition({kMarkerStartX, p.y, 0});
    }
    // The guide set covers ids 0 to 7 and the daily set everything from 8 up, so each range
    // includes the claim task itself (7 or 17).
    int first = daily ? 8 : 0;
    int last = daily ? int(MakerCommonData::Instance().TaskTable.size()) - 1 : 7;
    int n = 0;
    auto& game = GameData::Instance();
    for (int id = first; id <= last; ++id) n += game.GetTaskState(id);
    // The range can hold more than seven finished tasks. Nine done daily tasks are cut to 7, which
    // shows "7/7" and also keeps the equality test for claimable true.
    n = std::min(n, kSteps);
    if (bar) bar->SetFillAmount(float(n) / kSteps);
    if (marker) {
        SetText(ComponentAt<engine::Text>(kPanel, marker, "Text"), std::to_string(n) + "/" + std::to_string(kSteps));
        // With three tasks done the marker goes to 3 * 53 - 211 = -52, with all seven to 160,
        // while the bar is filled to 3/7 or 1.
        tw::DOLocalMoveX(marker->transform(), n * kMarkerStep + kMarkerStartX, 0.3f);
    }
    int claimTask = daily ? 17 : 7;
    // The claim task's own state blocks a second claim: once 7 or 17 is set, a full bar no longer
    // enables the button.
    bool claimable = n == kSteps && !game.GetTaskState(claimTask);
    if (claim) {
        claim->SetInteractable(claimable);
        if (auto* img = claim->gameObject()->GetComponent<engine::Image>()) img->SetMaterial(claimable ? ShinyMaterial() : GrayMaterial());
        if (!claimable) SetOutline(Child(kPanel, claim->gameObject(), "Text"), engine::Color::black());
    }
}

// Completes task 7, the one RefreshProgressAndClaimButton() tests, then raises the count of
// claimed guide sets and stores the claim day.
void TaskPanel::ClaimGuideTaskReward() {
    Zelt::PanelController::Instance().Close(kPanel);
    auto& game = GameData::Instance();
    game.SetTaskState(7, true, true, nullptr);
    game.NPtaskCount(game.NPtaskCount() + 1);
    // The whole date, so the same day of a later month is not taken for the claim day.
    Zelt::VessaData::Instance().SetInt(ConstClass::GuideTaskComDay, TaskData::TodayStamp());
}

// Counterpart for the daily set: raises its own counter and completes task 17, which keeps the
// button disabled at the next build. No claim day is stored here.
void TaskPanel::ClaimDailyTaskReward() {
    Zelt::PanelController::Instance().Close(kPanel);
    auto& game = GameData::Instance();
    game.DailytaskCount(game.DailytaskCount() + 1);
    game.SetTaskState(17, true, true, nullptr);
}

// Pops the window from 0.2 up to 1.1 in 0.2 s and back to 1 in 0.1 s; OnShowed() is called when
// that sequence ends.
void TaskPanel::OpenAnimation() {
    PanelBase::OpenAnimation();
    engine::RectTransform* ani = ani_.get();
    if (!ani) return;
    ani->SetLocalScale({0.2f, 0.2f, 0.2f});
    // The callback holds a Ref and tests it, because the panel may be gone before the tween ends.
    engine::Ref<TaskPanel> self = this;
    tw::Sequence s = tw::NewSequence();
    s.Append(tw::DOScale(ani, 1.1f, 0.2f).SetEase(tw::Ease::Flash)).Append(tw::DOScale(ani, 1.0f, 0.1f));
    s.OnComplete([self] {
        if (TaskPanel* p = self.get()) p->OnShowed();
    });
}

void TaskPanel::Leave() {
    engine::RectTransform* ani = ani_.get();
    if (!ani || leaving_) return;
    // Never reset here, so further clicks during the 0.3 s tween can't start a second sequence and
    // run ReturnToMaker() twice.
    leaving_ = true;
    engine::Vector3 to = ani->localPosition();
    // "AniPos" and "Ani" are both direct children of the panel root, so their local positions can
    // be used interchangeably. Without "AniPos" the window shrinks where it stands.
    if (auto* pos = Child(kPanel, panelObject(), "AniPos")) to = pos->transform()->localPosition();
    engine::Ref<TaskPanel> self = this;
    tw::Sequence s = tw::NewSequence();
    s.Append(tw::DOLocalMove(ani, to, 0.3f)).Join(tw::DOScale(ani, 0.0f, 0.3f));
    // A finished sequence is killed by itself; holding its own handle in its callback would keep it forever.
    s.OnComplete([self] {
        if (TaskPanel* p = self.get()) p->ReturnToMaker();
    });
}

// Brings back the banner that Inited() hid, then opens MakerPanel before closing this panel.
void TaskPanel::ReturnToMaker() {
    if (auto* ads = Zelt::AdsController::Instance().AdsInstance()) ads->ShowBanner(1);
    OpenByName("MakerPanel", {0});
    Zelt::PanelController::Instance().Close(kPanel);
}

void TaskPanel::Update() {
    if (engine::Input::KeyDown(engine::Key::Q)) ResetDailyTasksForDebug();
}

void TaskPanel::ResetDailyTasksForDebug() {
    auto& table = MakerCommonData::Instance().TaskTable;
    auto& game = GameData::Instance();
    for (auto& [key, row] : table)
        if (row.taskType == 1) game.SetTaskState(row.ID, false, true, nullptr);
    auto& tasks = TaskData::Instance();
    tasks.addDressTimes(0);
    tasks.addGachaTimes(0);
    tasks.addADSTimes(0);
    Zelt::Tools::Log("任务已重置");
}

// After the base teardown, releases the row objects and the preview role that belong to this
// build.
void TaskPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    items.clear();
    suitRole.reset();
}
