#pragma once
// "Panel/SignPanel": the daily sign-in calendar. One cell per row of "Table/attendance" (the last row is the
// large end cell), the signed days stamped, today's cell shining and pulsing. A tap anywhere stamps today's
// cell and pays its reward (gold, or a garment, some only after a video). It pays at most once a calendar
// day: opened again on a signed day, or with no cell left to sign, it shows the calendar and a tap closes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class GameObject;
}

class SigninItem;
class SigninTable;

class SignPanel : public Zelt::PanelBase {
public:
    engine::Ref<engine::GameObject> target;  // "BG/Grid"
    std::shared_ptr<SigninItem> todayItem;   // empty when there is nothing to sign today

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void OnDestroy() override;

    void OnClickSign();
    // Grants today's reward; runs when the stamp ends. Closes the panel first.
    void Reward();

    // The day's grants; they run after the panel has gone.
    static void GrantDressReward(int garment);
    static void AdvanceSigninDay();
    static void OnAdDeclined();

    static constexpr const char* kDayKey = "SigninData";

private:
    void Build();
    bool built_ = false;
    bool signing_ = false;  // the first tap has been taken; later ones wait for it
    std::vector<std::shared_ptr<SigninItem>> cells_;
};
