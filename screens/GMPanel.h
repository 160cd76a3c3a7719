#pragma once
// The tester's panel "Panel/GMPanel", reached once from the title screen: each button changes one piece of
// the player's state at once and confirms it with a fixed toast (gold and clover leaves by 9999, the unlock-all
// switches, the A/B group of this run, every partner's garments). Destroyed when closed.
#include "framework/panels/PanelBase.h"

class GMPanel : public Zelt::PanelBase {
public:
    void OnInit() override;   // template path; the preference "OpenGM" = 1
    void Inited() override;   // binds the buttons under "List"

    void GoldAdd();
    void GoldSub();
    void LeafAdd();
    void LeafSub();
    void UnLockAllRoleAnim();
    void UnLockAllRolePose();
    void UnLockAllRoleFace();
    void UnLockABTestToA();
    void UnLockABTestToB();
    // Gives every partner's garments and fills her favour. Works on the stored partner progress, brought up to
    // date first (the live map is empty until a partner screen has run), so nothing stored is ever lost.
    void UnlockPartnerGarments();

    static constexpr int kStep = 9999;
};
