/*
 * Connects the markers on panel elements to the tutorial's registry and to the stored record of
 * which steps are done. A marker hands its step to GuideEvent when its state is checked or when an
 * event asks for its id; a completion message carrying that id stores the step as done, and later
 * state checks then stop before registering it. The last function registers the component types
 * and installs the callbacks through which panels query the registry, remove or show steps and
 * report saves.
 */
#include "tutorial/guide/GuideInfoCollect.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Properties.h"
#include "engine/core/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/VessaData.h"
#include "tutorial/guide/GuideConstClass.h"
#include "tutorial/guide/GuideEvent.h"
#include "tutorial/guide/MessageDispatcher.h"
#include "tutorial/overlay/GuidanceControllers.h"
#include "tutorial/overlay/GuideMask.h"
#include "tutorial/overlay/GuidePanel.h"

namespace {
// The value under this key is 1 while the step is pending and 0 once it is done. The key holds
// only the step id, so markers with the same GuideID share one record.
std::string DoneKey(int id) { return std::string(GuideConstClass::GuideCollectSaveKey) + std::to_string(id); }
}  // namespace

void GuideInfoCollect::Awake() {
    // The event goes out to listening markers whatever their id, so the handler does the
    // filtering. OnDestroy has to remove the listener with the same event, object and method.
    Zelt::EventCenter::AddListener(EventType::GuideSendGuideInfoByID, Zelt::Bind(this, &GuideInfoCollect::OnSendGuideInfoByID));
}

void GuideInfoCollect::OnDestroy() {
    Zelt::EventCenter::RemoveListener(EventType::GuideSendGuideInfoByID,
                                      Zelt::Bind(this, &GuideInfoCollect::OnSendGuideInfoByID));
    // Only a marker that was pending at some CheckCollectState call has this second listener; the
    // flag tells whether there is one to remove.
    if (listensForDone_) {
        listensForDone_ = false;
        MessageDispatcher::RemoveListener(GuideConstClass::MsgRefrshGuideCollect,
                                          Zelt::Bind(this, &GuideInfoCollect::OnRefreshGuideCollect));
    }
}

void GuideInfoCollect::CheckCollectState() {
    // The default of 1 makes a step with no stored value pending. For GuideID 3 with nothing
    // stored, GetInt gives 1 and the marker goes on to register; after completion it gives 0 and
    // the function returns on the next line.
    SelfActive = Zelt::VessaData::Instance().GetInt(DoneKey(GuideID), 1) != 0;
    if (!SelfActive) return;
    // One listener is enough: the completion message only stores the done flag.
    if (!listensForDone_) {
        listensForDone_ = true;
        MessageDispatcher::AddListener(GuideConstClass::MsgRefrshGuideCollect,
                                       Zelt::Bind(this, &GuideInfoCollect::OnRefreshGuideCollect));
    }
    // This stands outside the listener check, so a repeated call on a pending marker hands over a
    // freshly built record.
    RegisterGuideInfo();
}

void GuideInfoCollect::RegisterGuideInfo() {
    // 0 is the value of a marker whose id was not set, and as a NextID it ends the chain, so it
    // cannot name a step. The log gives the object's and its parent's names to help find it; a
    // root object has no parent and gets an empty name there.
    if (GuideID == 0) {
        auto* parent = gameObject()->parent();
        engine::Log::Error(gameObject()->name() + "的guideId为0,请在面板上赋值，物体位于" +
                           (parent ? parent->name() : std::string()));
        return;
    }
    // Without a live registry the step is dropped silently, and the record is not even built.
    if (auto* registry = GuideEvent::Instance()) registry->AddGuideInfoToDict(GuideID, GuideInfo(GuideID, transform()));
}

void GuideInfoCollect::OnSendGuideInfoByID(int id) {
    // The test for a positive id keeps an event carrying 0 from matching markers whose GuideID is
    // unset, which would log the error above.
    if (id > 0 && id == GuideID) RegisterGuideInfo();
}

void GuideInfoCollect::OnRefreshGuideCollect(const DispatcherMessage& message) {
    // Listeners under this message name are all called, so each marker compares the id in Data
    // with its own. The listener stays until OnDestroy; a repeated message only stores the same 0
    // again.
    if (GuideID == 0 || message.Data != GuideID) return;
    SelfActive = false;
    Zelt::VessaData::Instance().SetInt(DoneKey(GuideID), 0);
}

const engine::PropertyList<GuideInfoCollect>& GuideInfoCollect::Fields() {
    // Built on the first call and shared by all markers afterwards.
    static const engine::PropertyList<GuideInfoCollect> list =
        engine::PropertyList<GuideInfoCollect>()
            .Custom(
                "GuideID",
                [](const GuideInfoCollect& g, nlohmann::json& out, const engine::TemplateContext&) { out["GuideID"] = g.GuideID; },
                // A marker's id must be whole: a wrong one is named rather than rounded.
                [](GuideInfoCollect& g, const nlohmann::json& in, engine::TemplateContext& ctx) {
                    auto it = in.find("GuideID");
                    // A template without the key leaves GuideID as it is, which is 0 for a new
                    // marker.
                    if (it == in.end()) return;
                    // The JSON type decides, not the value: 5 is accepted, while 5.0 parses as a
                    // floating-point number and is reported, leaving GuideID unchanged.
                    if (it->is_number_integer()) g.GuideID = it->get<int>();
                    else ctx.Error("GuideInfoCollect: \"GuideID\" is not an integer");
                })
            .Field("SelfActive", &GuideInfoCollect::SelfActive);
    return list;
}
const engine::PropertyListBase* GuideInfoCollect::Properties() const { return &Fields(); }

void RegisterTutorialComponents() {
    // Makes a second call do nothing, so the component names, script commands and callbacks are
    // set up once per process.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::Register<GuideInfoCollect>("GuideInfoCollect");
    engine::ComponentRegistry::Register<GuideEvent>("GuideEvent");
    engine::ComponentRegistry::Register<GuidePanel>("GuidePanel");
    engine::ComponentRegistry::Register<GuideMask>("GuideMask");
    engine::ComponentRegistry::Register<CircleGuidanceController>("CircleGuidanceController");
    engine::ComponentRegistry::Register<RectGuidanceController>("RectGuidanceController");
    RegisterTutorialScriptCommands();
    Zelt::GuideHandOver handOver;
    // The callbacks fetch the registry at each call instead of capturing a pointer, so they may be
    // installed before it exists and may outlive it. With no registry the questions answer false
    // and the actions do nothing.
    handOver.isHaveGuideInfo = [](int id) {
        GuideEvent* registry = GuideEvent::Instance();
        return registry && registry->IsHaveGuideInfo(id);
    };
    handOver.removeGuideInfoByID = [](int id) {
        if (GuideEvent* registry = GuideEvent::Instance()) registry->RemoveGuideInfoByID(id);
    };
    handOver.showGuideIfNeed = [] {
        if (GuideEvent* registry = GuideEvent::Instance()) registry->ShowGuideIfNeed();
    };
    handOver.isFinished = [] {
        GuideEvent* registry = GuideEvent::Instance();
        return registry && registry->IsFinished;
    };
    // A save sets its flag, then ends the step that waits for it (4 for a role, 8 for a scene). Only that
    // step: the overlay keeps the last step it showed after the chain moved to another screen, and a later
    // save must not end that one a second time (its click handler would run again).
    auto endWaitingStep = [](int waiting) {
        GuideEvent* registry = GuideEvent::Instance();
        GuidePanel* overlay = GuidePanel::Instance();
        if (registry && !registry->IsFinished && overlay && overlay->currentId() == waiting) overlay->CallClickEvent();
    };
    handOver.roleSaved = [endWaitingStep] {
        // The flag is set even when step 4 is not on screen, and before the click handler runs, so
        // that the handler already finds it set.
        if (GuideEvent* registry = GuideEvent::Instance()) registry->IsClickRoleSave = true;
        endWaitingStep(4);
    };
    handOver.bgSaved = [endWaitingStep] {
        if (GuideEvent* registry = GuideEvent::Instance()) registry->IsClickBgSave = true;
        endWaitingStep(8);
    };
    // Unlike the two saves, this only records the flag and ends no step.
    handOver.gachaOk = [] {
        if (GuideEvent* registry = GuideEvent::Instance()) registry->IsClickGachaOK = true;
    };
    Zelt::GuideHandOver::Install(std::move(handOver));
}
