// Photo mode, pictures and sharing, and the pose, face and motion buttons, through the real game: the start
// scene booted as the app boots it, the hub with two placed roles, and every tap through the frame loop.
#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/dress/DressItem.h"
#include "character/dress/DressPanel.h"
#include "character/pose/PoseItem.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsController.h"
#include "framework/storage/Helper.h"
#include "framework/windows/ToastTip.h"
#include "framework/storage/VessaData.h"
#include "hub/HubSamples.h"
#include "hub/MakerData.h"
#include "hub/MakerPanel.h"
#include "hub/RoomData.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "state/ConstClass.h"
#include "state/records/SavedRecords.h"
#include "state/start/StartWorld.h"
#include "tutorial/guide/GuideEvent.h"

namespace {

namespace fs = std::filesystem;

// The root of every hub path in these tests: At() and the taps append a slash and a child path to
// it, so a change to the panel's place in the canvas is made here alone.
const std::string kHub = "CanvasRoot/Canvas/MakerPanel(Clone)";

struct Request {
    std::string scene;
    DontRequireLocation place;
};

// Stands in for the ad service. It keeps each rewarded request, with its scene and place, in
// order, so a test can check what was asked for as well as what was paid.
class RecordingAds : public Zelt::IAds {
public:
    void InitAds() override {}
    // The callback runs before this returns, so a test can look at the unlock right after OnClick
    // without stepping frames. With payOut false the request is still recorded and the result is
    // still true, as for an ad that starts but gives no reward.
    bool PlayStimulateAds(std::function<void()> callback, const std::string& scene, DontRequireLocation place) override {
        rewarded.push_back({scene, place});
        if (payOut && callback) callback();
        return true;
    }
    void PlayInsertAds(std::function<void()>, const std::string&) override {}
    void ShowBanner(int) override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    std::vector<Request> rewarded;
    bool payOut = true;
    // Starts true although no ShowBanner call has been made, so finding it false after photo mode
    // is entered proves that HideBanner was called.
    bool bannerShown = true;
};

// A named array with static storage is needed because Probe takes it as a template argument, and a
// string literal cannot be one.
inline constexpr char kSignPanel[] = "SignPanel";

// The fixture behind all the tests. A test calls StartToHub or EnterPhoto first, which fills in
// ads and returns the panel, then selects roles and taps buttons through the world. Each capture
// it starts is followed by one FinishCapture call, which keeps the count in step.
class PhotoGame : public starttest::StartWorld {
protected:
    PhotoGame() {
        Probe<kSignPanel>();
        RegisterCharacterPanels();
        RegisterHubComponents();
        RegisterSavedRecordClasses();
        engine::Paths::SetPicturesPath(world.dataDir() + "/Pictures/dressup");
        // Picture names are made from the time of day, so the offset is fixed at zero and the
        // expected names are the same on a machine in any time zone.
        engine::Time::SetUtcOffsetMinutes(0);
        SetClock(1709384707);  // 2024-03-02 13:05:07
    }
    // The pictures path is static state that outlives the fixture, so it is cleared for whatever
    // test runs next.
    ~PhotoGame() override { engine::Paths::SetPicturesPath(""); }

    // The source reads the world's clock at each call and not a stored number, so time that the
    // world moves on is seen by the engine too.
    void SetClock(std::int64_t t) {
        world.SetWallClock(t);
        engine::Time::SetWallClockSource([this] { return world.wallClock(); });
    }
    // The hub with two placed roles and one scene, the tutorial finished, photo mode not yet entered.
    MakerPanel* StartToHub() {
        // The saves and the finished tutorial flags are written before Boot, so that the start
        // scene comes up with them already in place.
        hubsamples::WriteSampleSaves(2, 1, 2);
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
        Boot();
        if (GuideEvent* registry = GuideEvent::Instance()) registry->IsFinished = true;
        auto recording = std::make_unique<RecordingAds>();
        // The plain pointer is taken before the move, because the controller owns the object
        // afterwards. It stays usable for as long as the controller keeps this instance.
        ads = recording.get();
        Zelt::AdsController::Instance().SetAdsInstance(std::move(recording));
        EXPECT_TRUE(world.Tap("CanvasRoot/Canvas/StartPanel(Clone)/BG/StartButton"));
        world.StepSeconds(1.5f);
        return Hub();
    }
    // EXPECT and a plain null return are used because the fatal ASSERT macros need a function that
    // returns void. Callers therefore assert on the result themselves before they use it.
    MakerPanel* EnterPhoto() {
        MakerPanel* hub = StartToHub();
        EXPECT_TRUE(hub);
        if (!hub) return nullptr;
        EXPECT_TRUE(world.Tap(kHub + "/UI/FuncBtns/StudioButton"));
        world.Step();
        return hub;
    }
    MakerPanel* Hub() const { return Zelt::PanelController::Instance().Get<MakerPanel>(); }
    engine::GameObject* At(const std::string& path) const { return world.Find(kHub + "/" + path); }
    // Returns active role elements in child order, so at(0) is the first role under RoleContent.
    // Decorations and switched-off children are left out.
    std::vector<RoomMoveItem*> Roles() const {
        std::vector<RoomMoveItem*> out;
        for (auto* c : MakerPanel::RoleContent->children())
            if (auto* e = c->GetComponent<RoomMoveItem>(); e && c->activeSelf() && e->moveType == RoomMoveType::Role)
                out.push_back(e);
        return out;
    }
    // Taps a placed role, as a child does, so it becomes the selected element.
    void Select(RoomMoveItem* role) {
        // The tap goes in at the role's own position and through the frame loop, so selection
        // follows the same path as a real touch. The extra frame lets it take effect before the
        // caller reads the selected role.
        auto p = role->transform()->position();
        world.TapAt({p.x, p.y});
        world.Step();
    }
    // Runs frames until the capture under way has ended (its file written or failed).
    void FinishCapture(MakerPanel* hub) {
        // The picture is encoded and written on another thread: frames run until it has landed.
        for (int i = 0; i < 5000 && hub->capturesEnded() == ended; ++i) {
            world.Step();
            // Frames alone could run through all 5000 rounds before the writing thread is done.
            // The sleep gives that thread real time, at least five seconds in total before the
            // check below fails.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GT(hub->capturesEnded(), ended) << "the capture ended";
        // Remembering the count makes the next call wait for the next capture: after the first it
        // is 1, so the second call runs until the hub reports 2. A capture that is never waited
        // for would make the following call return at once.
        ended = hub->capturesEnded();
        world.Step(2);
    }
    int ended = 0;
    // Gives an empty string when there is no toast, no panel object or no text, so a missing toast
    // shows up as a failed comparison and not as a crash.
    std::string ToastText() const {
        auto* toast = Zelt::PanelController::Instance().Get("Zelt.ToastTip");
        if (!toast || !toast->panelObject()) return {};
        auto* t = toast->panelObject()->GetComponentInChildren<engine::Text>(true);
        return t ? t->text() : std::string();
    }
    // The photo controls and the stage's bin, as a capture hides them.
    void HideControls(MakerPanel* hub, bool hide) {
        // Must be called in pairs: the buttons that the tests tap next lie under ScreenPanel, so
        // they have to be shown again once the reference picture is taken.
        Zelt::Helper::SetActive(hub->ScreenPanel.get(), !hide);
        At("Delete")->SetActive(!hide);
        world.Step();
    }
    std::string Pictures() const { return engine::Paths::PicturesPath() + "/"; }

    RecordingAds* ads = nullptr;
};

// Compares size and then three channels of each pixel, leaving the fourth out. A difference of 1
// is allowed for rounding: 200 against 201 passes, 200 against 202 does not.
bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.pixel(x, y)[c]) - int(b.pixel(x, y)[c])) > 1) return false;
    return true;
}

// --- Photo mode ---

TEST_F(PhotoGame, TheStudioButtonEntersAndReturnLeavesPhotoMode) {
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    EXPECT_FALSE(MakerPanel::UI->activeSelf());
    // The panel is shown and hidden by its alpha, so the tests read more than half as shown and
    // less than half as hidden instead of asking whether the object is active.
    EXPECT_GT(hub->ScreenPanel->alpha(), 0.5f);
    EXPECT_TRUE(Zelt::CommonData::Instance().IsInStudio);
    EXPECT_FALSE(ads->bannerShown);
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/Return"));
    world.StepSeconds(0.5f);
    EXPECT_TRUE(MakerPanel::UI->activeSelf());
    EXPECT_LT(hub->ScreenPanel->alpha(), 0.5f);
    EXPECT_FALSE(Zelt::CommonData::Instance().IsInStudio);
    EXPECT_TRUE(ads->bannerShown);
    EXPECT_GT(hub->RoleVerticalGroup->alpha(), 0.5f) << "the role grid is shown again";
    EXPECT_TRUE(SlideData::Instance().IsStopRoleAnim) << "every role drops its motion";
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(PhotoGame, RectPatternCyclesOneToOneTwoToThreeAndFull) {
    // The sizes below hold for a screen 1920 by 1080 only. The first two frames take the full
    // height, with widths of 1080 and 607.5, the latter being 1080 times 9/16.
    ASSERT_EQ(engine::Screen::width(), 1920);
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    struct Step {
        float w, h;
        bool mask;
        MakerPanel::PatternRect pattern;
    } steps[] = {{1080, 1080, true, MakerPanel::PatternRect::Rect_11},
                 {607.5f, 1080, true, MakerPanel::PatternRect::Rect_23},
                 {1920, 1080, false, MakerPanel::PatternRect::Rect_Full}};
    for (const Step& s : steps) {
        ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/RectPattern"));
        EXPECT_FLOAT_EQ(hub->rectT->sizeDelta().x, s.w);
        EXPECT_FLOAT_EQ(hub->rectT->sizeDelta().y, s.h);
        EXPECT_EQ(hub->MaskPanel->alpha() > 0.5f, s.mask);
        EXPECT_EQ(hub->patternRect, s.pattern);
        EXPECT_EQ(hub->isFullScreen, !s.mask);
        // The icons are indexed by the enum's value, so their order must match PatternRect. Just
        // one is enabled after each tap.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(hub->pattern_Icon[std::size_t(i)]->enabled(), i == int(s.pattern));
    }
}

TEST_F(PhotoGame, AFramedCaptureWritesTheStageAsDrawnUnderATwentyFourHourName) {
    engine::Renderer renderer(world.engine());
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/RectPattern"));  // 1:1
    world.Step();
    // The stage as drawn with the controls hidden, in the frame window at the middle of the screen.
    HideControls(hub, true);
    // The square frame is centred, so its left edge is at (1920 - 1080) / 2 = 420. The reference
    // is read before the tap, and the controls are shown again afterwards because the capture
    // button is one of them.
    auto expected = renderer.ReadScreen(engine::Rect{420, 0, 1080, 1080});
    HideControls(hub, false);

    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/ScreenShoot"));
    FinishCapture(hub);
    const std::string path = Pictures() + "20240302130507.png";
    ASSERT_TRUE(fs::exists(path));
    auto written = engine::LoadPngFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 1080);
    EXPECT_EQ(written->height, 1080);
    EXPECT_TRUE(SamePixels(*written, *expected)) << "the picture is the stage without the controls";
    auto* scan = engine::Device::LastCall("ScanMedia");
    ASSERT_TRUE(scan);
    // The media scan must name the very file that was written, which is how the picture comes to
    // appear in the device's gallery.
    EXPECT_EQ(scan->args, std::vector<std::string>{path});
    EXPECT_EQ(ToastText(), "Picture saved!");
    EXPECT_GT(hub->ScreenPanel->alpha(), 0.5f) << "the controls are back";
    EXPECT_EQ(hub->scrPathName, path);

    // 01:05:07 names its own file; a second capture in the same second takes a suffix.
    SetClock(1709341507);
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/ScreenShoot"));
    FinishCapture(hub);
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/ScreenShoot"));
    FinishCapture(hub);
    EXPECT_TRUE(fs::exists(Pictures() + "20240302010507.png"));
    EXPECT_TRUE(fs::exists(Pictures() + "20240302010507_2.png"));
    // The new clock is 43200 seconds, twelve hours, earlier. With a twelve-hour name both times
    // would give 010507, so the first picture is loaded again to show that it kept its own name
    // and content.
    auto first = engine::LoadPngFile(path);
    ASSERT_TRUE(first);
    EXPECT_TRUE(SamePixels(*first, *expected)) << "the 13:05:07 picture is not replaced";
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(PhotoGame, TheFullCaptureIsAnOffScreenRenderOfTheStageWithoutControls) {
    engine::Renderer renderer(world.engine());
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    // A toast over the hub is no part of the stage.
    Zelt::PanelController::Instance().Open<Zelt::ToastTip>({Zelt::ToastType::LangID, 10053});
    // The toast needs a few frames to be on screen before the reference pictures are rendered.
    world.Step(3);
    HideControls(hub, true);
    auto expected = renderer.RenderSubtree(hub->panelObject(), 1920, 1080);
    // This second reference holds the whole scene, toast included. The last check needs it: if the
    // toast were not visible, the two references would match and the test could not tell a render
    // of the hub from one of the whole scene.
    auto withToast = renderer.RenderScene(1920, 1080);
    HideControls(hub, false);
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/ScreenShoot"));
    FinishCapture(hub);
    auto written = engine::LoadPngFile(Pictures() + "20240302130507.png");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 1920);
    EXPECT_EQ(written->height, 1080);
    EXPECT_TRUE(SamePixels(*written, *expected));
    EXPECT_FALSE(SamePixels(*written, *withToast)) << "the toast over the hub is not in the picture";
}

TEST_F(PhotoGame, WithoutPermissionNothingIsWrittenOrSharedAndAFailedWriteSaysSo) {
    engine::Renderer renderer(world.engine());
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    // API level 28 is the last one before Android's scoped storage, so saving to shared pictures
    // still depends on the storage permission. Below, it is neither held nor given when asked for.
    Zelt::GameLanuch::_instance->androidApiLevel = 28;
    engine::Device::Config().storagePermissionGranted = false;
    engine::Device::Config().storagePermissionAnswer = false;
    // A marker value: a share that goes through sets this to 3, so finding -1 afterwards shows
    // that the share step was not reached.
    MakerCommonData::Instance().ExitGameID = -1;
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/RectPattern"));
    for (const char* button : {"ScreenPanel/ScreenShoot", "ScreenPanel/Share"}) {  // framed, then share
        ASSERT_TRUE(world.Tap(kHub + "/" + button));
        // A refused capture counts as ended too, so this wait returns for both buttons although no
        // file is written.
        FinishCapture(hub);
    }
    EXPECT_FALSE(fs::exists(Pictures() + "20240302130507.png"));
    EXPECT_EQ(engine::Device::CountCalls("ShareImage"), 0u);
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, -1);
    EXPECT_GT(hub->ScreenPanel->alpha(), 0.5f);

    // Granted, but the picture folder is a file: the controls and the tap effect come back, nothing is
    // shared, and the child is told the picture was not saved.
    engine::Device::Config().storagePermissionGranted = true;
    // Pictures() ends in a slash, so the first parent_path only drops that and gives the dressup
    // folder; the second gives the Pictures folder above it. That one is created, and dressup is
    // then written as a plain file to block the save.
    fs::create_directories(fs::path(Pictures()).parent_path().parent_path());
    std::ofstream(fs::path(Pictures()).parent_path()) << "not a folder";
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/Share"));
    FinishCapture(hub);
    EXPECT_EQ(engine::Device::CountCalls("ShareImage"), 0u);
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, -1);
    EXPECT_EQ(ToastText(), "Oops, the picture could not be saved.");
    EXPECT_GT(hub->ScreenPanel->alpha(), 0.5f);
    // The tap effect may not exist in this run, so it is checked only when there is one.
    if (auto* fx = Zelt::ClickEffect::Instance().clickPtc.get()) {
        EXPECT_TRUE(fx->activeSelf()) << "the tap effect is back";
    }

    // With the blocking file gone the same button has to work again, which shows that the failed
    // attempt left no state behind that stops a later one.
    fs::remove(fs::path(Pictures()).parent_path());
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/Share"));
    FinishCapture(hub);
    auto* share = engine::Device::LastCall("ShareImage");
    ASSERT_TRUE(share);
    EXPECT_EQ(share->args.at(0), hub->scrPathName);
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 3);
}

TEST_F(PhotoGame, AGalleryPictureFitsMirrorsAndTurnsBackUpright) {
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    auto* rect = hub->PickUpPhoto->gameObject()->transform();
    // The smaller of the two ratios decides: 1920 / 4000 is 0.48 and 1080 / 3000 is 0.36, so the
    // picture becomes 1440 by 1080.
    hub->SetNativeSize(engine::Texture::Create(4000, 3000));
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 1440);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 1080);
    EXPECT_TRUE(hub->PickUpPhoto->enabled());
    EXPECT_GT(hub->PhotoSetPanel->alpha(), 0.5f);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/PhotoSetPanel/Mirror"));
    EXPECT_FLOAT_EQ(rect->localScale().x, 1);
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/PhotoSetPanel/Rotate"));
    // After a quarter turn the rect's own x runs along the screen's height and its y along the
    // width, so the limits swap to 1080 and 1920. The half pixel allows for rounding.
    EXPECT_LE(rect->sizeDelta().y, 1920.5f) << "turned, its width lies across the screen's height";
    EXPECT_LE(rect->sizeDelta().x, 1080.5f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/PhotoSetPanel/Rotate"));
    // The count keeps going up and is not wrapped to 0 after a full turn; only the angle comes
    // back to upright.
    EXPECT_EQ(hub->rotateCount, 4);
    EXPECT_NEAR(rect->localRotation(), 0, 0.01);
    hub->ClearPickedPhoto();
    hub->SetNativeSize(engine::Texture::Create(800, 600));
    // A picture smaller than the screen keeps its own size and is not enlarged.
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 800);
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/PhotoSetPanel/Delete"));
    EXPECT_FALSE(hub->PickUpPhoto->enabled());
    EXPECT_FALSE(hub->m_Tex);

    // A huge gallery file is scaled down on load.
    auto big = engine::Texture::Create(6000, 3000);
    ASSERT_TRUE(engine::SavePngFile(*big, world.dataDir() + "/big.png"));
    engine::Device::Config().galleryFile = world.dataDir() + "/big.png";
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/PickUp"));
    world.Step();
    if (engine::Device::pending()) engine::Device::Pump();  // the picker answers when the device is pumped
    ASSERT_TRUE(hub->m_Tex);
    EXPECT_EQ(hub->m_Tex->width, MakerPanel::kGalleryMaxSide);
    // The scaling keeps the 2:1 shape, so a height of 2048 goes with a width of 4096.
    EXPECT_EQ(hub->m_Tex->height, 2048);
}

// --- The pose and face buttons ---

TEST_F(PhotoGame, PoseAndFaceButtonsFollowTheirTable) {
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    auto& poses = DressData::Instance().ScreenPoseItemList;
    auto& faces = DressData::Instance().ScreenFaceItemList;
    ASSERT_FALSE(poses.empty());
    // This relies on both tables holding at least one locked row, as the found element is used
    // directly.
    auto lockedPose = *std::find_if(poses.begin(), poses.end(), [](auto& p) { return !p->PoseData->isUnlock; });
    auto lockedFace = *std::find_if(faces.begin(), faces.end(), [](auto& f) { return !f->FaceData->isUnlock; });

    // No element selected: a locked pose offers nothing.
    lockedPose->OnClick();
    EXPECT_TRUE(ads->rewarded.empty());

    RoomMoveItem* role = Roles().at(0);
    Select(role);
    ASSERT_EQ(SlideData::Instance().CurrentSelectRole.get(), role);
    ads->payOut = false;
    lockedPose->OnClick();
    lockedFace->OnClick();
    // Both requests are recorded although nothing is paid, so the unlock must come from the
    // callback and not from the tap itself.
    ASSERT_EQ(ads->rewarded.size(), 2u);
    EXPECT_EQ(ads->rewarded[0].scene, "PoseReward");
    EXPECT_EQ(ads->rewarded[0].place, DontRequireLocation::Studioitem) << "in photo mode";
    EXPECT_EQ(ads->rewarded[1].scene, "StudioReward");
    EXPECT_EQ(ads->rewarded[1].place, DontRequireLocation::Studioitem);
    EXPECT_FALSE(lockedPose->PoseData->isUnlock) << "no payout, still locked";

    ads->payOut = true;
    // The paid tap unlocks the pose and marks it new, but does not put it on the role. That takes
    // a second tap, so the two effects are checked apart.
    lockedPose->OnClick();
    EXPECT_TRUE(lockedPose->PoseData->isUnlock);
    EXPECT_TRUE(lockedPose->newMark->gameObject()->activeSelf());
    EXPECT_FALSE(lockedPose->adsMark->gameObject()->activeSelf());
    auto& saved = GameData::Instance().GetPoseSaveDataDict();
    ASSERT_TRUE(saved.count(lockedPose->PoseData->ID));
    EXPECT_TRUE(saved.at(lockedPose->PoseData->ID).isUnlock);
    EXPECT_TRUE(saved.at(lockedPose->PoseData->ID).isNew);
    EXPECT_TRUE(engine::SaveFile::Default().HasKey(ConstClass::PoseDataDictKey, DressData::Instance().EncryptSettings));

    // The next tap applies it: recorded on the element, "new" gone and saved, the pose on the role.
    const int poseId = lockedPose->PoseData->ID;
    lockedPose->OnClick();
    EXPECT_EQ(role->PoseID, poseId);
    EXPECT_FALSE(lockedPose->newMark->gameObject()->activeSelf());
    EXPECT_FALSE(GameData::Instance().GetPoseSaveDataDict().at(poseId).isNew);
    auto spine = RoomData::Instance().CurrentSelectRoleSpine;
    ASSERT_TRUE(spine);
    auto current = spine->_SkeletonGraphic->animationState()->GetCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->animationName(), lockedPose->PoseData->poseName);
    EXPECT_TRUE(Zelt::CommonData::Instance().LastItemObj.IsPose());
    for (auto& p : poses) EXPECT_EQ(p->selectedMark->gameObject()->activeSelf(), p == lockedPose);

    // Faces: worn, recorded, marked.
    auto face = faces.front();
    // The first face has to be an unlocked one, since a locked button would ask for an ad here
    // instead of dressing the role.
    face->OnClick();
    EXPECT_EQ(role->FaceID, face->FaceData->ID);
    EXPECT_TRUE(spine->SaveData.count(face->FaceData->ID));
    EXPECT_TRUE(face->selectedMark->gameObject()->activeSelf());
}

TEST_F(PhotoGame, APoseAfterAMotionReDressesAndAPoseAfterAPoseDoesNot) {
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    RoomMoveItem* role = Roles().at(0);
    Select(role);
    auto spine = RoomData::Instance().CurrentSelectRoleSpine;
    ASSERT_TRUE(spine);
    auto& actions = DressData::Instance().ScreenActionItemList;
    auto unlocked = *std::find_if(actions.begin(), actions.end(), [](auto& a) { return a->RoleAnimData->isUnlock; });
    unlocked->OnClickActionItem();
    auto* state = spine->_SkeletonGraphic->animationState();
    EXPECT_EQ(state->GetCurrent(0)->animationName(), unlocked->RoleAnimData->aminName);
    // A motion may empty slots; the pose after it starts from the saved look.
    auto* skeleton = spine->_Skeleton.get();
    engine::Slot* someSlot = nullptr;
    // Picks a filled slot whose name does not begin with "arm"; rfind with position 0 is a prefix
    // test. The slot is then emptied by hand, in place of a motion that does so.
    for (auto& s : skeleton->slots())
        if (s->attachment() && s->name().rfind("arm", 0) != 0) { someSlot = s.get(); break; }
    ASSERT_TRUE(someSlot);
    someSlot->SetAttachment(nullptr);
    auto pose = DressData::Instance().ScreenPoseItemList.front();
    pose->OnClick();
    EXPECT_TRUE(someSlot->attachment()) << "re-dressed after the wardrobe motion";
    EXPECT_EQ(state->GetCurrent(0)->animationName(), pose->PoseData->poseName);
    // The same slot is emptied again with a pose as the last item. This time it must stay empty,
    // which shows that the look is restored for the change from motion to pose and not at every
    // pose.
    someSlot->SetAttachment(nullptr);
    DressData::Instance().ScreenPoseItemList.at(1)->OnClick();
    EXPECT_FALSE(someSlot->attachment()) << "a pose after a pose does not reset the skeleton";
}

TEST_F(PhotoGame, AMotionLoopsThroughTwoIdlesUntilTheStageStops) {
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    Select(Roles().at(0));
    auto spine = RoomData::Instance().CurrentSelectRoleSpine;
    auto& actions = DressData::Instance().ScreenActionItemList;
    auto first = actions.at(0), second = actions.at(1);
    first->OnClickActionItem();
    // The second motion is started with no frame in between, so a loop left over from the first
    // would show up in the recorded order.
    second->OnClickActionItem();
    EXPECT_TRUE(second->animSelectImage->gameObject()->activeSelf());
    EXPECT_FALSE(first->animSelectImage->gameObject()->activeSelf());
    auto* state = spine->_SkeletonGraphic->animationState();
    std::vector<std::string> seen;
    auto note = [&] {
        for (int track : {0, 1})
            if (auto e = state->GetCurrent(track); e && !e->IsComplete()) {
                std::string s = std::to_string(track) + ":" + e->animationName();
                if (seen.empty() || seen.back() != s) seen.push_back(s);
            }
    };
    for (int i = 0; i < 900 && seen.size() < 4; ++i) {
        note();
        world.Step();
    }
    const std::string motion = "0:" + second->RoleAnimData->aminName;
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], motion) << "only the second loop runs";
    EXPECT_EQ(seen[1], "0:Idle");
    EXPECT_EQ(seen[2], "1:Idle");
    EXPECT_EQ(seen[3], motion);
    SlideData::Instance().ResetSlideAllRole();
    world.StepSeconds(8);
    auto e = state->GetCurrent(0);
    // Several endings count as stopped: an empty track, a finished entry, another animation, or
    // the same motion playing without a loop.
    EXPECT_TRUE(!e || e->IsComplete() || e->animationName() != second->RoleAnimData->aminName || e->loop == false);
}

// --- The side panel ---

TEST_F(PhotoGame, TheSidePanelListsLockedButtonsLastAndItsTabsShowOneContent) {
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    // Once a locked child has been seen, an unlocked one after it fails the check: open, open,
    // locked passes, while locked, open does not. Content with no children passes.
    auto lockedAfterUnlocked = [](engine::GameObject* content, auto locked) {
        bool seenLocked = false;
        for (auto* c : content->children()) {
            bool l = locked(c);
            if (seenLocked && !l) return false;
            seenLocked = seenLocked || l;
        }
        return true;
    };
    auto adsShown = [](engine::GameObject* c) { auto* a = c->Find("ads"); return a && a->activeSelf(); };
    EXPECT_TRUE(lockedAfterUnlocked(hub->mPoseParent.get(), adsShown));
    EXPECT_TRUE(lockedAfterUnlocked(hub->mFaceParent.get(), adsShown));
    EXPECT_TRUE(lockedAfterUnlocked(hub->mActionParent.get(), adsShown));
    // The counts are taken before the extra motion button is created below, which would add one
    // child more than the table has rows.
    EXPECT_EQ(hub->mPoseParent->children().size(), MakerCommonData::Instance().PoseTable.size());
    EXPECT_EQ(hub->mActionParent->children().size(), MakerCommonData::Instance().RoleAnimationTable.size());
    // A motion the table gives unlocked stays unlocked, also when the unlock list (filled by the wardrobe and
    // by ads) names other motions only.
    GameData::Instance().SetRoleAnimItem2(515001);
    auto& motions = MakerCommonData::Instance().RoleAnimationTable;
    ASSERT_TRUE(motions.at(515002).isUnlock);
    auto button = DressItem::CreateAction(hub->actionItemTemplate->Instantiate(hub->mActionParent.get()), &motions.at(515002), 99);
    EXPECT_TRUE(button->RoleAnimData->isUnlock);
    EXPECT_FALSE(button->AdsIcon()->activeSelf());

    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/PoseVerticalGroup/Mask/Face"));
    EXPECT_TRUE(hub->mFaceParent->activeSelf());
    EXPECT_FALSE(hub->mPoseParent->activeSelf());
    EXPECT_FALSE(hub->mActionParent->activeSelf());
    EXPECT_TRUE(hub->mFaceSelectedGo->activeSelf());
    EXPECT_FALSE(hub->mFaceNormalGo->activeSelf());
    EXPECT_TRUE(hub->mActionNormalGo->activeSelf());
    EXPECT_TRUE(hub->mPoseNormalGo->activeSelf());
    EXPECT_FALSE(hub->mActionSelectedGo->activeSelf());

    // A role tapped in photo mode slides the panel in; a decoration slides it out and tells the studio.
    int editPose = 0;
    // The listener is keyed by owner and name and kept in a variable, so the same one can be
    // removed at the end. It writes to a local by reference, so it must be gone before the test
    // returns.
    auto count = Zelt::Action<bool>::Keyed(this, "editPose", [&editPose](bool) { ++editPose; });
    Zelt::EventCenter::AddListener(EventType::OnClickEditPoseItem, count);
    hub->OnShowPoseVerticalPanel(true, false);  // the hub list is out and its pose group off: only switched on
    EXPECT_TRUE(hub->PoseVerticalGroup->activeSelf());
    EXPECT_FALSE(hub->isShowVerticalGroupAnim);
    hub->OnShowPoseVerticalPanel(true, false);
    world.StepSeconds(0.4f);
    EXPECT_TRUE(hub->isShowVerticalGroupAnim);
    EXPECT_NEAR(hub->mUIParentRectTrans->anchoredPosition().x, MakerPanel::kSideInX, 1);
    hub->OnShowPoseVerticalPanel(false, false);
    world.StepSeconds(0.4f);
    EXPECT_FALSE(hub->isShowVerticalGroupAnim);
    EXPECT_NEAR(hub->mUIParentRectTrans->anchoredPosition().x, MakerPanel::kSideOutX, 1);
    // Only the call for a decoration raises the event; the two calls for a role leave the count
    // alone.
    EXPECT_EQ(editPose, 1);
    Zelt::EventCenter::RemoveListener(EventType::OnClickEditPoseItem, count);
}

TEST_F(PhotoGame, APoseUnlockedInPhotoModeShowsUnlockedInTheHubListOnReturn) {
    MakerPanel* hub = EnterPhoto();
    ASSERT_TRUE(hub);
    Select(Roles().at(0));
    auto& poses = DressData::Instance().ScreenPoseItemList;
    auto locked = *std::find_if(poses.begin(), poses.end(), [](auto& p) { return !p->PoseData->isUnlock; });
    // The ad pays by default, so this one tap unlocks the pose. The hub list has buttons of its
    // own for the same rows, which is why the loop below looks the pose up by ID and checks its
    // marks again.
    locked->OnClick();
    ASSERT_TRUE(world.Tap(kHub + "/ScreenPanel/Return"));
    world.StepSeconds(0.5f);
    for (auto& b : DressData::Instance().DressAllPoseItemList)
        if (b->PoseData->ID == locked->PoseData->ID) {
            EXPECT_TRUE(b->PoseData->isUnlock);
            EXPECT_FALSE(b->adsMark->gameObject()->activeSelf());
            EXPECT_TRUE(b->newMark->gameObject()->activeSelf());
        }
}

}  // namespace

namespace {

TEST_F(PhotoGame, OnTheHubAPoseAsksWithHomeposeAndInTheStudioOnlyANewPoseMarksTheElement) {
    MakerPanel* hub = StartToHub();
    ASSERT_TRUE(hub);
    RoomMoveItem* role = Roles().at(0);
    Select(role);
    ASSERT_EQ(SlideData::Instance().CurrentSelectRole.get(), role);
    // Without a payout the tap changes no pose, so only the request is looked at: the scene is the
    // same as in photo mode, but the place differs.
    ads->payOut = false;
    auto& hubList = DressData::Instance().DressAllPoseItemList;
    ASSERT_EQ(hubList.size(), MakerCommonData::Instance().PoseTable.size()) << "one button per pose row";
    auto locked = *std::find_if(hubList.begin(), hubList.end(), [](auto& p) { return !p->PoseData->isUnlock; });
    locked->OnClick();
    ASSERT_EQ(ads->rewarded.size(), 1u);
    EXPECT_EQ(ads->rewarded[0].scene, "PoseReward");
    EXPECT_EQ(ads->rewarded[0].place, DontRequireLocation::Homepose);
    // On the hub stage the mark moves among the hub list's buttons.
    auto open = hubList.front();
    open->OnClick();
    for (auto& p : hubList) EXPECT_EQ(p->selectedMark->gameObject()->activeSelf(), p == open);

    // The studio keeps a pose per scene role: the same pose changes nothing, another one marks the element.
    auto& common = Zelt::CommonData::Instance();
    // The studio is not opened here; its flag and selected spine are set directly, and the role is
    // given scene ID 7, the key under which its pose is looked up.
    common.IsInSlideScene = true;
    SlideData::Instance().CurrentSelectRoleSpine = RoomData::Instance().CurrentSelectRoleSpine;
    role->SlideSceneID = 7;
    role->IsOperation = false;
    // The pose recorded for this role is the one tapped next, so that tap is no change and the
    // role stays unmarked. The other pose differs from the record and sets IsOperation.
    SlideData::Instance().SlideScenePoseDict[7] = open->PoseData->ID;
    open->OnClick();
    EXPECT_FALSE(role->IsOperation);
    auto other = *std::find_if(hubList.begin(), hubList.end(), [&](auto& p) { return p->PoseData->isUnlock && p != open; });
    other->OnClick();
    EXPECT_TRUE(role->IsOperation);
    // The flag lives in a shared instance, so it is put back for the tests that follow.
    common.IsInSlideScene = false;
}

}  // namespace
