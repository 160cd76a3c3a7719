#pragma once
// One tutorial step as shown: its table row's values joined with the screen element it points at (none when
// no marker names it).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "tutorial/guide/GuideTable.h"

namespace engine {
class Sprite;
}

class GuideInfo {
public:
    GuideInfo() = default;
    // The record of step `id` from the table, with `target` as its element. With an empty table (or no row
    // for the id) it keeps the defaults: no text, no picture, no handlers, NextID 0.
    GuideInfo(int id, engine::RectTransform* target);

    engine::Ref<engine::RectTransform> Trans;
    int GuideID = 0;
    bool IsShowBG = false;
    bool IsShowAperture = false;
    float GuideCircleMaskRadius = 0;
    std::string GuideText;
    ::MidOffset MidOffset = ::MidOffset::Left;
    ::DialogDir DialogDir = ::DialogDir::Left;
    ::ShowType ShowType = ::ShowType::None;
    ::MaskType MaskType = ::MaskType::None;
    ClickType ClickArea = ClickType::FullScreen;  // never taken from the row
    std::shared_ptr<engine::Sprite> RoleSprite;
    std::string StartEvent;
    std::string ClickEvent;
    int NextID = 0;
};
