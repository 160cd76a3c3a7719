#pragma once
// How panels hand tutorial markers to the tutorial without knowing it: the tutorial's marker component
// implements IGuideMarker, and the tutorial installs its registry calls here when it registers its
// components (RegisterTutorialComponents). Without them, markers are still gathered but nothing is handed on.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Zelt {

// A marker component on a panel element naming the tutorial step it is the target of.
class IGuideMarker {
public:
    virtual ~IGuideMarker() = default;
    virtual int MarkerGuideID() const = 0;
    // Reads the step's done flag and, while the step is pending, registers it with the tutorial.
    virtual void CheckCollectState() = 0;
};

// A gathered marker: the component (empty once freed) and the step id it carried when gathered.
struct GuideMarkerRef {
    engine::Ref<engine::Component> component;
    int GuideID = 0;
    IGuideMarker* marker() const { return dynamic_cast<IGuideMarker*>(component.get()); }
};

struct GuideHandOver {
    std::function<bool(int id)> isHaveGuideInfo;    // the tutorial registry holds step `id`
    std::function<void(int id)> removeGuideInfoByID;
    std::function<void()> showGuideIfNeed;          // show the registered step with the smallest id
    // The role saves of the dressing panel: whether the table-driven tutorial is finished (false without a
    // tutorial), and the save's hand-over (the save flag set, the overlay's current step finished).
    std::function<bool()> isFinished;
    std::function<void()> roleSaved;
    // The scene editor's save: the same hand-over with the scene-save flag.
    std::function<void()> bgSaved;
    // The gacha's prize window: the player asked for another draw (the tutorial's gacha-OK flag).
    std::function<void()> gachaOk;

    static GuideHandOver& Current();
    // Installs (or, with an empty value, removes) the tutorial's calls.
    static void Install(GuideHandOver handOver);
};

}  // namespace Zelt
