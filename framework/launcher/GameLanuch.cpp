/*
 * Drives start-up and relays app-wide events from one component. Awake prepares shared state and
 * adds the six listeners, then Start broadcasts the event that runs them. Four of those steps look
 * up a handler in a per-run slot table, and the other two run built-in code. GameStart creates the
 * game object and may start the ad tick. After that, engine callbacks become bus events and
 * updates to CommonData and VessaData.
 */
#include "framework/launcher/GameLanuch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Saturating.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Input.h"
#include "engine/core/Launch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"
#include "engine/device/Device.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"

namespace Zelt {

engine::Ref<GameLanuch> GameLanuch::_instance;

namespace {
// The start-up handlers are per run: the running engine keeps them.
struct InitSlots {
    // Indexed by the numeric value of InitSlot, so the size has to grow with the enum. Entries 2
    // and 5 stay empty because SetInitHandler refuses them.
    std::array<std::function<void()>, 6> slots;
};
std::array<std::function<void()>, 6>& Slots() { return engine::CurrentServices().Get<InitSlots>().slots; }
float SecondsSinceStart() { return float(engine::Time::realtimeSinceStartup()); }
}  // namespace

GameLanuch::GameLanuch() : isDebug(engine::Launch().debug) {}

const engine::PropertyList<GameLanuch>& GameLanuch::Fields() {
    static const engine::PropertyList<GameLanuch> list = engine::PropertyList<GameLanuch>().Field("isDebug", &GameLanuch::isDebug);
    return list;
}
const engine::PropertyListBase* GameLanuch::Properties() const { return &Fields(); }

void GameLanuch::SetInitHandler(InitSlot slot, std::function<void()> handler) {
    // RunSlot is not called for these two slots, so a handler stored there would never run;
    // refusing with an error makes the mistake visible.
    if (slot == InitSlot::PanelController || slot == InitSlot::GameStart) {
        engine::Log::Error("GameLanuch: the start-up slot " + std::to_string(int(slot)) + " is the launcher's own");
        return;
    }
    Slots()[std::size_t(slot)] = std::move(handler);
}

void GameLanuch::ClearInitHandlers() {
    for (auto& s : Slots()) s = nullptr;
}

void GameLanuch::RunSlot(InitSlot slot) {
    // Copied: a handler may replace its own slot.
    auto fn = Slots()[std::size_t(slot)];
    if (fn) fn();
}

// The listeners have to be on the bus before Start broadcasts FrameWorkInit, which the launcher
// sends once.
void GameLanuch::Awake() {
    IsAnalyzeCountry();
    _instance = this;
    InitInputAndMaterial();
    AdaptCanvasScalers();
    RegisterFrameworkInit();
}

void GameLanuch::IsAnalyzeCountry() {
    std::string country = engine::Device::CountryCode();
    // The country code is lowered before the search, so "US" is looked up as "us" and the list
    // entries must be lower case. The lambda takes unsigned char because tolower is undefined for
    // negative values.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    auto& data = CommonData::Instance();
    data.analyzeCountry = std::find(data.analyzeCountryList.begin(), data.analyzeCountryList.end(), country) !=
                          data.analyzeCountryList.end();
}

void GameLanuch::InitInputAndMaterial() {
    engine::Input::multiTouchEnabled = false;
    garyMate = engine::Resources::Load<engine::Material>("UIGray");
}

void GameLanuch::AdaptCanvasScalers() {
    float w = float(engine::Screen::width());
    float h = float(engine::Screen::height());
    float diagonal = std::sqrt(w * w + h * h);
    // For 1080 x 1920 at 160 dpi the diagonal is about 2203, and 2203 / 480 gives 4.6, so match is
    // 1. For 1536 x 2048 at 100 dpi it is 2560 / 300 = 8.5, which counts as large and sets match
    // to 0.
    float ratio = diagonal / (engine::Screen::dpi() * 3.0f);
    isLargeScreen = ratio >= 7.0f;
    float match = isLargeScreen ? 0.0f : 1.0f;
    for (auto* scaler : gameObject()->GetComponentsInChildren<engine::CanvasScaler>(false))
        scaler->SetMatchWidthOrHeight(match);
    // This canvas is looked up by its own path and gets the same match value; when it or its
    // scaler is absent, it is skipped.
    if (auto* shot = engine::FindObject("Screenshot/ScreenshotCutterCanvas"))
        if (auto* scaler = shot->GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(match);
    // Adapting the scalers also refreshes androidApiLevel, which HasUserAuthorizedPermission
    // relies on.
    GetAndroidApiLevel();
}

void GameLanuch::GetAndroidApiLevel() {
    engine::Log::Info(">>>>>>>>>>>>>" + engine::Device::ApplicationId());
    androidApiLevel = engine::Device::ApiLevel();
}

void GameLanuch::RegisterFrameworkInit() {
    // Guards against adding the listeners twice, which would run each start-up step twice per
    // broadcast.
    if (initRegistered_) return;
    initRegistered_ = true;
    EventCenter::AddListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitCommonData));
    EventCenter::AddListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitLanguageManager));
    EventCenter::AddListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitPanelController));
    EventCenter::AddListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitClickEffect));
    EventCenter::AddListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitSDKManager));
    EventCenter::AddListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::GameStart));
}

void GameLanuch::InitCommonData() { RunSlot(InitSlot::CommonData); }
void GameLanuch::InitLanguageManager() { RunSlot(InitSlot::LanguageManager); }
void GameLanuch::InitPanelController() { PanelController::Instance().Init(); }
void GameLanuch::InitClickEffect() { RunSlot(InitSlot::ClickEffect); }
void GameLanuch::InitSDKManager() { RunSlot(InitSlot::SDKManager); }

void GameLanuch::OnDestroy() {
    // The launcher lives for the run; a test world that ends must not leave its listeners on the bus.
    if (initRegistered_) {
        initRegistered_ = false;
        // Each Bind here makes a new object that is matched by comparison, so this list has to
        // mirror the one in RegisterFrameworkInit exactly.
        EventCenter::RemoveListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitCommonData));
        EventCenter::RemoveListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitLanguageManager));
        EventCenter::RemoveListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitPanelController));
        EventCenter::RemoveListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitClickEffect));
        EventCenter::RemoveListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::InitSDKManager));
        EventCenter::RemoveListener(FrameEventType::FrameWorkInit, Bind(this, &GameLanuch::GameStart));
    }
    // Cleared only while it still points here, since the Awake of another launcher may have
    // replaced it.
    if (_instance.get() == this) _instance.reset();
}

void GameLanuch::Start() { StartRoutine(StartRoutineBody()); }

engine::Routine GameLanuch::StartRoutineBody() {
    EventCenter::Broadcast(FrameEventType::FrameWorkInit);
    co_await engine::NextFrame{};
    EventCenter::Broadcast(FrameEventType::FrameWorkLanuch);
}

void GameLanuch::GameStart() {
    std::string name;
    // The loop leaves the name of the last entry. With an empty list the name stays empty, Create
    // returns null, and the error is logged while the steps below still run.
    for (auto& entry : GameStartClasses::List()) name = entry.name;
    std::unique_ptr<IGame> game = GameStartClasses::Create(name);
    if (!game) {
        engine::Log::Error("未检测到IGame启动实例!");
    } else {
        IGame* started = game.get();
        // Ownership moves to game_ before InitGame runs, so game() already answers during that
        // call and the object survives a throw. The raw pointer stays valid because moving a
        // unique_ptr does not move its object.
        game_ = std::move(game);
        // A failing start class must not stop start-up: the rest of the steps still run.
        try {
            started->InitGame();
        } catch (const std::exception& e) {
            engine::Log::Error("GameStart: " + name + ".InitGame failed: " + e.what());
        } catch (...) {
            engine::Log::Error("GameStart: " + name + ".InitGame failed");
        }
    }
    if (auto* canvas = gameObject()->Find("Canvas")) {
        auto size = canvas->transform()->rect();
        CanvasWidth = size.width;
        CanvasHeight = size.height;
    }
    // A missing key reads as 0, so the tick does not start here; a stored 7 does not start it
    // either, but 8 does.
    if (VessaData::Instance().GetInt("guideStepIndex", 0) > 7) StartRoutine(InsertAdTick());
    auto& save = engine::SaveFile::Default();
    auto& data = CommonData::Instance();
    // The group is drawn once and stored, so later runs read the same value back instead of
    // drawing again.
    if (save.HasKey("abkey")) {
        data.ABTest = save.GetInt("abkey", 0);
    } else {
        data.ABTest = engine::Random::Range(0, 2);
        save.SetInt("abkey", data.ABTest);
    }
    // The analytics facade takes the group as a user property; it does nothing.
}

bool GameLanuch::TextFieldHasKeyboard() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    // A missing event system, selection or input field each ends in a null field, and the answer
    // is then false.
    return field && field->isFocused();
}

void GameLanuch::Update() {
    if (engine::Input::PointerDownThisFrame()) EventCenter::Broadcast(FrameEventType::OnMouseClickDown);
    // Read in every build; the sign-in window registers its panel type when it exists. A "w" typed into a
    // text field (a role's name) is the child's text, not the key.
    if (engine::Input::KeyDown(engine::Key::W) && !TextFieldHasKeyboard() && PanelTypes::Has("SignPanel"))
        PanelController::Instance().OpenByName("SignPanel", {});
}

void GameLanuch::OnApplicationFocus(bool focus) {
    auto& data = CommonData::Instance();
    if (focus) {
        // Focus lost at 30 s and regained at 42.5 s gives 12.5. If no loss was recorded yet,
        // focusLostTime is 0 and the result is the whole time since start.
        awaySeconds = SecondsSinceStart() - focusLostTime;
        EventCenter::Broadcast(FrameEventType::OnAppBack, awaySeconds);
        // The ad flags are reset after the broadcast, so listeners called during OnAppBack can
        // still see whether an ad was playing.
        data.IsPlayingInsertAd = false;
        data.IsPlayingSimulateAd = false;
    } else {
        focusLostTime = SecondsSinceStart();
        EventCenter::Broadcast(FrameEventType::OnAppHome);
        ReportLoseFocus();
    }
}

// The analytics facade does nothing: lost-focus and quit reports have no effect.
void GameLanuch::ReportLoseFocus() {}
void GameLanuch::ReportQuit() {}

void GameLanuch::OnApplicationPause(bool paused) {
    if (paused) AddGameDuration();
}

void GameLanuch::AddGameDuration() {
    // Each pause adds the whole time since start again (kept as the game has always counted it).
    auto& prefs = VessaData::Instance();
    // llround takes 12.5 s to 13, and the saturating sum stops at the int limit instead of
    // wrapping to a negative total.
    int total = engine::SaturatingAdd(prefs.GetInt("TotalGameDuration", 0), std::llround(SecondsSinceStart()));
    prefs.SetInt("TotalGameDuration", total);
}

void GameLanuch::StartInserAdsTimer() { StartRoutine(InsertAdDelay()); }

// Run only one tick at a time: insertTimer is shared, so two would reach 60 in about 30 seconds.
// The flag is only raised here, and clearing it is left to whoever uses it.
engine::Routine GameLanuch::InsertAdTick() {
    for (;;) {
        co_await engine::Seconds{1.0f};
        // Fetched anew on each turn, because LoadSene can reset the singleton during the wait and
        // a kept reference could dangle.
        auto& data = CommonData::Instance();
        data.insertTimer += 1;
        if (data.insertTimer >= 60) {
            data.insertTimer = 0;
            data.canPlayInsert = true;
        }
    }
}

// Raises the flag once at 60 s, then hands over to the tick. If insertTimer is 0 at that point,
// the flag is raised again at about 120 s.
engine::Routine GameLanuch::InsertAdDelay() {
    co_await engine::Seconds{60.0f};
    CommonData::Instance().canPlayInsert = true;
    StartRoutine(InsertAdTick());
}

bool GameLanuch::HasUserAuthorizedPermission() {
    // Until Awake has run, androidApiLevel is 0 and only the granted permission counts.
    if (engine::Device::HasPermission(engine::kStoragePermission) || androidApiLevel >= 30) return true;
    engine::Device::RequestPermission(engine::kStoragePermission);
    return false;
}

void GameLanuch::LoadSene(const std::string& scene) {
    // References taken from either Instance() before this call must be fetched again afterwards.
    SingleTon<CommonData>::Reset();
    SingleTon<PanelController>::Reset();
    engine::Log::Warning("LoadSene: the app has a single scene; \"" + scene + "\" is not loaded");
}

}  // namespace Zelt
