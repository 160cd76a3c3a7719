/*
 * Counts seconds in coroutines and raises a flag per gate once enough have passed; the gated play
 * methods read that flag and hand the request on to PlayDirectInsert. Playing does not lower the
 * flag: the recover methods do, called through EventCenter while a screen is attached. Starting or
 * stopping a gate takes a new generation number, and a routine that wakes with an older number
 * ends itself, so no routine handle has to be kept.
 */
#include "framework/ads/AdsInsert.h"

#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "framework/ads/AdsController.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"

namespace {
// Generations of gate routines, unique for the run (also across a fresh AdsInsert in tests).
std::uint64_t NextGeneration() {
    // Numbers start at 1, so the 0 in a newly made AdsInsert matches no routine left over from an
    // earlier instance.
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

int AdsInsert::Rare() const { return Zelt::VessaData::Instance().GetInt("GaChaRare", 0); }
void AdsInsert::SetRare(int value) const { Zelt::VessaData::Instance().SetInt("GaChaRare", value); }

void AdsInsert::PlayDirectInsert(std::function<void()> callback, const std::string& scene) {
    // The permission goes up before the request because an implementation may show nothing without
    // it. With none installed it stays raised and the callback is dropped without running.
    Zelt::CommonData::Instance().canPlayInsert = true;
    Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance();
    if (!ads) {
        engine::Log::Warning("AdsInsert: no ad implementation is installed");
        return;
    }
    ads->PlayInsertAds(std::move(callback), scene);
}

void AdsInsert::HomePlayInsert(std::function<void()> callback, const std::string& scene) {
    // A shut gate drops the callback without running it. Nothing here shuts an open gate, so
    // further requests pass too until HomeInsertRecover or a new start lowers the flag.
    if (homeCanInsert) PlayDirectInsert(std::move(callback), scene);
}

void AdsInsert::DressOrDiyPlayIntervlInsert(std::function<void()> callback, const std::string& scene) {
    if (dressOrDiyCanInsert) PlayDirectInsert(std::move(callback), scene);
}

engine::Routine AdsInsert::HomeSwitchAdInsert() {
    // Taking the number here already retires a gate that is running, even before the caller starts
    // the returned routine.
    homeGeneration_ = NextGeneration();
    return HomeGate(homeGeneration_);
}

void AdsInsert::StopHomeSwitchAdInsertCoroutine() {
    homeRunning = false;
    // The new number is what ends the routine at its next wake; clearing homeRunning alone would
    // let it count once more.
    homeGeneration_ = NextGeneration();
}

engine::Routine AdsInsert::DressorDiySwtichAdInsert() {
    dressOrDiyGeneration_ = NextGeneration();
    return DressOrDiyGate(dressOrDiyGeneration_);
}

void AdsInsert::StopDressorDiySwtichAdInsert() {
    dressOrDiyRunning = false;
    dressOrDiyGeneration_ = NextGeneration();
}

// The routines look the singleton up after every wait: it may have been replaced meanwhile.
engine::Routine AdsInsert::HomeGate(std::uint64_t generation) {
    {
        AdsInsert& a = Instance();
        a.homeRunning = true;
        a.homeSeconds = 0;
        a.homeCanInsert = false;
    }
    for (;;) {
        co_await engine::Seconds{1.0f};
        AdsInsert& a = Instance();
        // Checked before counting, so a retired routine cannot add to the count its successor is
        // using; otherwise a restart within the same second could count twice as fast.
        if (a.homeGeneration_ != generation) co_return;
        a.homeSeconds += 1;
        // The count runs on past the interval and the flag stays up: with 60 the gate opens at the
        // 60th wake and is still open at the 75th. After a recover the same loop counts up from 0
        // again, without a restart.
        if (a.homeSeconds >= a.homeInterval) a.homeCanInsert = true;
        if (!a.homeRunning) co_return;
    }
}

engine::Routine AdsInsert::DressOrDiyGate(std::uint64_t generation) {
    {
        AdsInsert& a = Instance();
        a.dressOrDiyRunning = true;
        // Only the count and the flag start over. dressOrDiyInsertTimer keeps its value, so a gate
        // that opened for an earlier screen, with no rewarded video since, needs 60 seconds here
        // and not 90.
        a.dressOrDiyCurrentInsertTimer = 0;
        a.dressOrDiyCanInsert = false;
    }
    for (;;) {
        co_await engine::Seconds{1.0f};
        AdsInsert& a = Instance();
        if (a.dressOrDiyGeneration_ != generation) co_return;
        a.dressOrDiyCurrentInsertTimer += 1;
        if (a.dressOrDiyCurrentInsertTimer >= a.dressOrDiyInsertTimer) {
            a.dressOrDiyCanInsert = true;
            // Traced with the defaults: the gate opens at count 90 and the limit drops to 60;
            // DressOrDiyInsertRecover then zeroes the count and the gate reopens at 60, while the
            // reward recover puts the limit back to 90.
            a.dressOrDiyInsertTimer = a.interval60;
        }
        if (!a.dressOrDiyRunning) co_return;
    }
}

void AdsInsert::HomeInsertRecover() {
    homeSeconds = 0;
    homeCanInsert = false;
}

void AdsInsert::DressOrDiyInsertRecover() {
    dressOrDiyCurrentInsertTimer = 0;
    dressOrDiyCanInsert = false;
}

void AdsInsert::DressOrDiyInsert_PlayRewardRecover() {
    dressOrDiyCurrentInsertTimer = 0;
    dressOrDiyCanInsert = false;
    dressOrDiyInsertTimer = intervl90;
}

namespace {
bool StartOnLauncher(engine::Routine routine) {
    Zelt::GameLanuch* host = Zelt::GameLanuch::_instance.get();
    if (!host) {
        engine::Log::Error("AdsInsert: no launcher to run the gate on");
        return false;
    }
    host->StartRoutine(std::move(routine));
    return true;
}
}  // namespace

void AdsInsert::AttachHomeGate() {
    // The result is ignored: without a launcher nothing counts, yet the listener is added and
    // recorded, so the matching Detach stays balanced.
    StartOnLauncher(HomeSwitchAdInsert());
    Zelt::EventCenter::AddListener(AdInsertEventType::HomeInsert, Zelt::Bind(this, &AdsInsert::HomeInsertRecover));
    ++homeAttached_;
}

void AdsInsert::DetachHomeGate() {
    // Comes before the count check, so a Detach without an Attach still stops a gate started
    // directly through HomeSwitchAdInsert.
    StopHomeSwitchAdInsertCoroutine();
    if (homeAttached_ == 0) return;
    --homeAttached_;
    Zelt::EventCenter::RemoveListener(AdInsertEventType::HomeInsert, Zelt::Bind(this, &AdsInsert::HomeInsertRecover));
}

void AdsInsert::AttachDressOrDiyGate() {
    StartOnLauncher(DressorDiySwtichAdInsert());
    Zelt::EventCenter::AddListener(AdInsertEventType::DressOrDiyPanelInsert,
                                   Zelt::Bind(this, &AdsInsert::DressOrDiyInsertRecover));
    Zelt::EventCenter::AddListener(AdInsertEventType::DressOrDiyPanelRewrad,
                                   Zelt::Bind(this, &AdsInsert::DressOrDiyInsert_PlayRewardRecover));
    // One count stands for both listeners, so they must be added and removed as a pair.
    ++dressOrDiyAttached_;
}

void AdsInsert::DetachDressOrDiyGate() {
    StopDressorDiySwtichAdInsert();
    if (dressOrDiyAttached_ == 0) return;
    --dressOrDiyAttached_;
    Zelt::EventCenter::RemoveListener(AdInsertEventType::DressOrDiyPanelInsert,
                                      Zelt::Bind(this, &AdsInsert::DressOrDiyInsertRecover));
    Zelt::EventCenter::RemoveListener(AdInsertEventType::DressOrDiyPanelRewrad,
                                      Zelt::Bind(this, &AdsInsert::DressOrDiyInsert_PlayRewardRecover));
}
