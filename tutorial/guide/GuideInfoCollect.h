#pragma once
// Marks a panel element as the target of a tutorial step. Panels hand their markers to the tutorial when
// one of them carries the next step's id (the framework's GuideHandOver).
#include "engine/core/Component.h"
#include "framework/panels/GuideHandOver.h"

struct DispatcherMessage;

class GuideInfoCollect : public engine::Component, public Zelt::IGuideMarker {
public:
    std::string_view TypeName() const override { return "GuideInfoCollect"; }

    int GuideID = 0;         // set in the template; 0 is an error
    bool SelfActive = true;  // the step is still pending for this marker

    void Awake() override;
    void OnDestroy() override;

    // Reads the done flag; while pending, listens for the step's completion and registers the step.
    void CheckCollectState() override;
    int MarkerGuideID() const override { return GuideID; }
    void RegisterGuideInfo();
    void OnSendGuideInfoByID(int id);
    void OnRefreshGuideCollect(const DispatcherMessage& message);

    // The template properties (engine/core/Properties.h).
    static const engine::PropertyList<GuideInfoCollect>& Fields();
    const engine::PropertyListBase* Properties() const override;

private:
    bool listensForDone_ = false;
};

// The script commands "tutorial finished", "tutorial step N" and "expect-guide N" (docs/scripting.md).
void RegisterTutorialScriptCommands();

// Registers the tutorial's template components and hands the panels' tutorial calls to this registry.
void RegisterTutorialComponents();
