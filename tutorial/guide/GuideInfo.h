#pragma once
// One tutorial step as shown: its id and the screen element it points at (none when no marker names it).
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

class GuideInfo {
public:
    GuideInfo() = default;
    GuideInfo(int id, engine::RectTransform* target) : Trans(target), GuideID(id) {}

    engine::Ref<engine::RectTransform> Trans;
    int GuideID = 0;
    int NextID = 0;
};
