#pragma once
// The launcher: the one component on "CanvasRoot" that boots the app. Awake prepares input, the grey
// material and the canvas scalers and hooks the six start-up handlers to FrameWorkInit; Start runs the start
// routine (FrameWorkInit, one frame, FrameWorkLanuch). For the rest of the run it relays taps, focus and pause
// to the event bus, counts play time, answers the storage-permission question, hosts timed routines that must
// outlive a panel (GameLanuch::_instance) and runs the interstitial tick.
//
// Start-up handler slots, run in this order on FrameWorkInit. Handlers of later modules are installed into
// their slot by their owner with SetInitHandler (before the launcher's Start); an empty slot does nothing:
//   InitSlot::CommonData       CommonData::Init           (tables)
//   InitSlot::LanguageManager  LanguageManager::Init      (texts)
//   InitSlot::PanelController  PanelController::Init      (panel layers; built in)
//   InitSlot::ClickEffect      ClickEffect::Init          (tap effect)
//   InitSlot::SDKManager       SDKManager::Init           (ad facade)
//   InitSlot::GameStart        GameLanuch::GameStart      (built in)
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/launcher/IGame.h"

namespace engine {
class Routine;
class Material;
}  // namespace engine

namespace Zelt {

enum class InitSlot { CommonData = 0, LanguageManager = 1, PanelController = 2, ClickEffect = 3, SDKManager = 4, GameStart = 5 };

class GameLanuch : public engine::Component {
public:
    // The launcher, set when it is created.
    static engine::Ref<GameLanuch> _instance;

    bool isLargeScreen = false;
    float focusLostTime = 0;  // seconds since start of the last focus loss
    float awaySeconds = 0;
    float CanvasWidth = 0;
    float CanvasHeight = 0;
    std::shared_ptr<engine::Material> garyMate;  // "UIGray"
    bool isDebug = false;  // from the scene (template property "isDebug"), else the --debug flag
    int androidApiLevel = 0;

    GameLanuch();
    std::string_view TypeName() const override { return "GameLanuch"; }
    // The template properties (engine/core/Properties.h).
    static const engine::PropertyList<GameLanuch>& Fields();
    const engine::PropertyListBase* Properties() const override;

    // Installs the handler of one of the four slots the launcher does not fill itself (CommonData,
    // LanguageManager, ClickEffect, SDKManager); an empty function clears it. The built-in slots refuse.
    static void SetInitHandler(InitSlot slot, std::function<void()> handler);
    static void ClearInitHandlers();  // tests

    void Awake() override;
    void Start() override;
    void Update() override;
    // A text field has the keyboard (the event system's selected object is a focused input field).
    static bool TextFieldHasKeyboard();
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

    // The last FrameWorkInit handler: starts the game's start class, records the canvas size, the tick and
    // the A/B group.
    void GameStart();
    // 60 s, then the endless interstitial tick.
    void StartInserAdsTimer();
    // True when the storage permission is granted or the API level is 30 or more; otherwise asks for it and
    // answers false at once (the caller retries later).
    bool HasUserAuthorizedPermission();
    // Drops the CommonData and PanelController singletons; the app has a single scene, so nothing is loaded.
    void LoadSene(const std::string& scene);
    void AdaptCanvasScalers();
    void ReportQuit();

    // The game's start class, kept for the run (it listens to the bus).
    IGame* game() const { return game_.get(); }

private:
    void IsAnalyzeCountry();
    void InitInputAndMaterial();
    void GetAndroidApiLevel();
    void RegisterFrameworkInit();
    void ReportLoseFocus();
    void AddGameDuration();
    engine::Routine StartRoutineBody();
    engine::Routine InsertAdTick();
    engine::Routine InsertAdDelay();
    // The six FrameWorkInit listeners (comparable: bound to this launcher).
    void InitCommonData();
    void InitLanguageManager();
    void InitPanelController();
    void InitClickEffect();
    void InitSDKManager();
    static void RunSlot(InitSlot slot);

    std::unique_ptr<IGame> game_;
    bool initRegistered_ = false;
};

}  // namespace Zelt
