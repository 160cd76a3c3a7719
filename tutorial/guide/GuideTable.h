#pragma once
// The tutorial's content: one row per step of the packaged table "Tolvo Table/guide" (one JSON document, an
// array of objects), loaded once at start-up into GuideCommonData.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/singleton/Singleton.h"

// Where the dialog bubble sits; the first four are also the parent edges the overlay docks it against.
enum class DialogDir { Left = 0, Right = 1, Top = 2, Bottom = 3, Mid = 4 };
// How the target is presented: nothing, a copy of it, or a spotlight.
enum class ShowType { None = 0, Clone = 1, Mask = 2 };
enum class MaskType { None = 0, Circle = 1, Rect = 2 };
enum class ClickType { FullScreen = 0, Button = 1 };
// The sideways shift of a centred bubble.
enum class MidOffset { Left = 0, Right = 1, None = 2 };

class GuideTableData {
public:
    int ID = 0;
    int GuideNextID = 0;             // 0: the last step
    float GuideCircleMaskRadius = 0;  // canvas units; 0 = derived from the target
    bool GuideIsShowBG = false;
    bool GuideIsShowAperture = false;
    std::string GuideTextStr;  // already in the language current at load
    std::string GuideStartEvent;
    std::string GuideClickEvent;
    std::string GuideRoleSprite;  // picture name under "Tolvo UI/"
    ShowType GuideShowType = ShowType::None;
    MaskType GuideMaskType = MaskType::None;
    ClickType GuideClickArea = ClickType::FullScreen;
    DialogDir GuideDialogDir = DialogDir::Left;
    MidOffset GuideMidOffset = MidOffset::Left;
};

class GuideCommonData : public SingletonBase<GuideCommonData> {
public:
    static constexpr const char* kTablePath = "Tolvo Table/guide";

    std::map<int, std::unique_ptr<GuideTableData>> GuideTableDataDict;

    // Loads "Tolvo Table/guide"; a missing or empty resource leaves the table empty without a word.
    void Init();
    // Reads the rows of a table text (what Init does with the resource's text). A document that is not an
    // array, or a row that breaks the table's rules, is logged and skipped; the rows before it stay.
    void LoadText(std::string_view text);
    // Adds a row under its ID unless that id is present already (the first row wins); null is ignored.
    void AddTableData(std::unique_ptr<GuideTableData> row);
    const GuideTableData* Row(int id) const;
};
