#pragma once
// Small shared helpers: show/hide a canvas group without deactivating it, and day stamps.
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Zelt {

class Helper {
public:
    // Hit-testing and interactivity follow `show`; alpha 1 when shown, 0 when hidden.
    static void SetActive(engine::CanvasGroup* group, bool show);

    // Whether the stamp under `key` lies on an earlier calendar day than now. A missing key stores
    // yesterday and answers true; a stamp that does not parse answers true (logged) and is rewritten by the
    // next SetNewDay.
    static bool IsNewDay(const std::string& key);
    // Stores the current local date and time under `key` in the day-stamp form.
    static void SetNewDay(const std::string& key);

    static void DOJump(engine::RectTransform*, engine::Vector3) {}
    static void DOEndJump(engine::RectTransform*, engine::Vector3) {}

    // The day-stamp form: "yyyy-MM-dd HH:mm:ss", the same whatever the device's culture.
    static std::string FormatDayStamp(const std::tm& t);
    static std::optional<std::tm> ParseDayStamp(const std::string& text);
};

}  // namespace Zelt
