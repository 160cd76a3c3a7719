/*
 * Builds a step's record by looking its id up in the tutorial table and copying the row's values
 * beside the given screen element. The element and the id are set before the lookup, so they hold
 * even when no row is found.
 */
#include "tutorial/guide/GuideInfo.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"

GuideInfo::GuideInfo(int id, engine::RectTransform* target) : Trans(target), GuideID(id) {
    GuideCommonData& table = GuideCommonData::Instance();
    if (table.GuideTableDataDict.empty()) return;
    const GuideTableData* row = table.Row(id);
    if (!row) {
        // Every step a marker names has a row; a step without one shows as the defaults.
        engine::Log::Warning("GuideInfo: the tutorial table has no row for step " + std::to_string(id));
        return;
    }
    // An empty picture name is logged and leaves RoleSprite null, but the text, events and NextID
    // below are still copied.
    if (row->GuideRoleSprite.empty()) engine::Log::Error(std::string("Tips:") + ":" + "没有获取到图片的名字！" + "!");
    else RoleSprite = engine::Resources::Load<engine::Sprite>("Tolvo UI/" + row->GuideRoleSprite);
    GuideText = row->GuideTextStr;
    StartEvent = row->GuideStartEvent;
    ClickEvent = row->GuideClickEvent;
    DialogDir = row->GuideDialogDir;
    ShowType = row->GuideShowType;
    MaskType = row->GuideMaskType;
    MidOffset = row->GuideMidOffset;
    IsShowBG = row->GuideIsShowBG;
    IsShowAperture = row->GuideIsShowAperture;
    NextID = row->GuideNextID;
    GuideCircleMaskRadius = row->GuideCircleMaskRadius;
}
