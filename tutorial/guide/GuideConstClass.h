/*
 * Gives stored keys and message names one spelling, so that code writing a value and code reading
 * it back cannot drift apart.
 */
#pragma once
// The tutorial's fixed strings.
class GuideConstClass {
public:
    static constexpr const char* GuidePanPanelPath = "Prefabs/GuidePanel";
    static constexpr const char* MsgRefrshGuideCollect = "MsgRefrshGuideCollect";
    static constexpr const char* GuideCollectSaveKey = "GuideCollectSaveKey";
    // Stored as a number in which 0 means finished; GuideEvent reads a missing key as 1.
    static constexpr const char* GuideNextID = "GuideNextID";
    static constexpr const char* GuideIsFinished = "GuideIsFinished";
    static constexpr const char* MsgClickMakerRoleItem = "MsgClickMakerRoleItem";
    static constexpr const char* GuideCurID = "GuideCurID";
};
