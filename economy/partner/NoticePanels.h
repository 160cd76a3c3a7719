#pragma once
// The partners' two yes/no windows. "Windows/NoticeNormalPanel": the clovers are too few for a gift; yes
// leaves the partner screen for the capsules, where clovers are won. "Windows/NoticePartnerPanel": a
// visitor is announced with her figure and name; yes goes to her. Nothing in the game opens the second one;
// it is registered by its type name.
#include <memory>
#include <string>

#include "framework/panels/PanelBase.h"

class SpineItem;
class PartnerTable;

class NoticeNormalPanel : public Zelt::PanelBase {
public:
    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnClickYes();
    void OnClickNo();
};

class NoticePartnerPanel : public Zelt::PanelBase {
public:
    int visitorId = 0;  // 0: no visitor (nothing loaded and nothing stored)
    std::shared_ptr<SpineItem> visitorRole;

    void OnInit() override;
    void Inited() override;
    void OnDestroy() override;
    void OnClickYes();
    void OnClickNo();
    void LoadPartnerProgress();
    void ShowVisitor();
    static std::string GetHairColor(int id);
};
