/*
 * Brings the game up and reacts when the player leaves and returns. InitGame puts four handlers on
 * the event bus; the launch event then runs Start, which prepares folders and tables before the
 * title screen opens. On a return, OnAppBack turns the leave reason held in MakerCommonData into a
 * completed task or into the praise reward, whose garments are granted at once and whose task
 * completes when the reward window closes.
 */
#include "state/start/GameInit.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Saturating.h"
#include "engine/storage/DataFolder.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/media/AudioSource.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/feedback/CommonObject.h"
#include "framework/loader/AssetBundleLoader.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/LanguageCodes.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/start/StartPanel.h"

namespace {

engine::AudioSource* BackgroundMusic() {
    Zelt::CommonObject* common = Zelt::CommonObject::_instance.get();
    return common ? common->bg.get() : nullptr;
}

// The folder under the persistent data folder, made when missing; what is there already stays untouched.
void EnsureFolder(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(engine::Paths::PersistentDataPath()) / name;
    std::error_code ec;
    // With ec passed, a failed check does not throw but reads as false, so creation is tried and
    // its own error gets logged.
    if (fs::is_directory(dir, ec)) return;
    std::string why;
    // Saved roles hold the child's names: private like the data folder.
    if (!engine::CreatePrivateFolder(dir.string(), &why)) engine::Log::Error("GameInit: " + why);
}

bool ParseId(std::string_view piece, int& id) {
    // The whole piece must be one number that fits an int: "205" passes, while "205a", " 205", an
    // empty piece and an overflowing number fail. id may already be changed when the result is
    // false, as with "205a".
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    return !piece.empty() && ec == std::errc() && end == piece.data() + piece.size();
}

}  // namespace

GameInit::~GameInit() {
    // Without InitGame nothing was added. The removals mirror its four AddListener calls, so a
    // listener added there needs its counterpart here.
    if (!listening_) return;
    // The launcher keeps its start class for the run; a test world that ends must not leave it on the bus.
    Zelt::EventCenter::RemoveListener(Zelt::FrameEventType::FrameWorkLanuch, Zelt::Bind(this, &GameInit::Start));
    Zelt::EventCenter::RemoveListener(Zelt::FrameEventType::OnAppBack, Zelt::Bind(this, &GameInit::OnAppBack));
    Zelt::EventCenter::RemoveListener(Zelt::FrameEventType::OnAppHome, Zelt::Bind(this, &GameInit::OnAppHome));
    Zelt::EventCenter::RemoveListener(EventTpyeAge::openAgePanel, Zelt::Bind(this, &GameInit::OnOpenAgePanel));
}

void GameInit::InitGame() {
    auto& game = GameData::Instance();
    // Saturating, so a count at the top of the int range stays there and does not overflow.
    game.TotalOpenGameCount(engine::SaturatingAdd(game.TotalOpenGameCount(), 1));
    Zelt::LoaderManager::Instance().Init(std::make_unique<Zelt::AssetBundleLoader>());
    Zelt::EventCenter::AddListener(Zelt::FrameEventType::FrameWorkLanuch, Zelt::Bind(this, &GameInit::Start));
    Zelt::EventCenter::AddListener(Zelt::FrameEventType::OnAppBack, Zelt::Bind(this, &GameInit::OnAppBack));
    Zelt::EventCenter::AddListener(Zelt::FrameEventType::OnAppHome, Zelt::Bind(this, &GameInit::OnAppHome));
    Zelt::EventCenter::AddListener(EventTpyeAge::openAgePanel, Zelt::Bind(this, &GameInit::OnOpenAgePanel));
    listening_ = true;
    SetAnalyticsPlatform();
}

void GameInit::Start() {
    EnsureFolder("RoomSave");
    EnsureFolder("BodySave");
    // The tables report their own failures; whatever happens there, the title screen opens.
    try {
        MakerCommonData::Instance().Init();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GameInit: loading the content tables failed: ") + e.what());
    }
    int device = Zelt::DeviceLanguage();
    MakerCommonData::Instance().IsChina = StartPanel::IsChineseLanguage(device);
    Zelt::PanelController::Instance().Open<StartPanel>({});
}

void GameInit::OnAppBack(float secondsAway) {
    auto& common = MakerCommonData::Instance();
    int reason = common.ExitGameID;
    // The limits are strict and a short absence keeps ExitGameID, so a later, longer one can still
    // count: reason 5 does nothing after 4 s and completes task 5 after 6 s.
    bool acts = ((reason == 3 || reason == 4) && secondsAway > kShortAway) ||
                ((reason == 5 || reason == 6) && secondsAway > kLongAway);
    if (acts) {
        // Cleared before acting: a later return (or a handler that fails) cannot pay the same leave twice.
        common.ExitGameID = kNoExitReason;
        // For reasons 3, 4 and 5 the reason is also the task id; 6 has no task of its own and goes
        // through the reward.
        if (reason == 6) GrantPraiseReward();
        else GameData::Instance().SetTaskState(reason, true, true, nullptr);
    }
    if (GameData::Instance().SoundState())
        if (engine::AudioSource* music = BackgroundMusic()) music->Play();
}

void GameInit::OnAppHome() {
    if (engine::AudioSource* music = BackgroundMusic()) music->Stop();
}

void GameInit::OnOpenAgePanel() {
    // Only read: nothing opens the age window from here.
    (void)GameData::Instance().OpenedAgePanel();
}

void GameInit::SetAnalyticsPlatform() {
    if (Zelt::Tools::MarkFilter())
        Zelt::AnalyticsSDK::Instance().SetProperty("platform", std::string("Google"), ::PropertyType::Once);
}

void GameInit::GrantPraiseReward() {
    auto& common = MakerCommonData::Instance();
    const std::string* value = common.GlobalValue("PraiseReward");
    if (!value) {
        engine::Log::Error("GrantPraiseReward: no global value \"PraiseReward\"");
        return;
    }
    auto queue = std::make_shared<QueueRewardPanelPtr>();
    std::string_view rest = *value;
    while (true) {
        std::size_t cut = rest.find('#');
        // The value is a list of ids split by '#'. For "101#205", cut is 3, the piece is "101" and
        // four characters are dropped, leaving "205"; there cut is npos, so the piece is the whole
        // rest and the loop ends. A trailing '#' leaves an empty piece, which is logged.
        std::string_view piece = rest.substr(0, cut);
        int id = 0;
        if (!ParseId(piece, id)) {
            engine::Log::Error("GrantPraiseReward: \"" + std::string(piece) + "\" in \"PraiseReward\" is not a garment id");
            break;
        }
        auto row = common.DressTableData.find(id);
        if (row == common.DressTableData.end()) {
            engine::Log::Error("GrantPraiseReward: no garment " + std::to_string(id) + " in \"Table/deploy_dressup\"");
            break;
        }
        auto path = common.DressPath.find(int(row->second.BigEquipTypeID));
        if (path == common.DressPath.end()) {
            engine::Log::Error("GrantPraiseReward: no category row for garment " + std::to_string(id) + " in \"Table/filepath\"");
            break;
        }
        // Granted after both lookups have succeeded, so a garment without a row or category is not
        // owned, and before the picture, which ownership does not depend on.
        GameData::Instance().SetDressItem(id);
        auto reward = std::make_shared<RewardPanelPtr>();
        reward->Des = Zelt::Tools::GetLanguage(10046);
        // The picture is found by the id's own text inside the category's path; without a loader,
        // show stays null and the reward is still queued.
        if (auto& loader = Zelt::LoaderManager::Instance().loader)
            reward->show = loader->GetGroupAssetsFromAB<engine::Sprite>(path->second.path, std::string(piece));
        queue->ptrs.push_back(std::move(reward));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    // What was granted before a bad piece is owned and still shown.
    if (queue->ptrs.empty()) return;
    if (!praiseClosed_) praiseClosed_ = [this](const std::string& name) { OnPraiseRewardClosed(name); };
    // Without the window the garments stay owned, but task 4 is not completed here, since that is
    // tied to the close callback.
    if (!Zelt::PanelTypes::Has("QueueRewardPanel")) {
        engine::Log::Warning("GrantPraiseReward: the reward queue window is not available; " +
                             std::to_string(queue->ptrs.size()) + " garments granted without it");
        return;
    }
    Zelt::PanelController::Instance().OpenByName("QueueRewardPanel", {queue, praiseClosed_});
}

// This is the same task that leave reason 4 completes directly.
void GameInit::OnPraiseRewardClosed(const std::string&) { GameData::Instance().SetTaskState(4, true, true, nullptr); }
