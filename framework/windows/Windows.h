#pragma once
// The three common windows every screen uses: the loading window, the toast and the yes/no window.
#include <any>
#include <string>

#include "framework/windows/AskPanel.h"
#include "framework/windows/LoadingPanel.h"
#include "framework/windows/ToastTip.h"

namespace Zelt {
// Registers the three window types with PanelTypes (so they open by name too); repeating is harmless.
void RegisterWindowPanels();
// The string form of an untyped argument: text as it is, numbers in decimal, "" for anything else.
std::string ArgToString(const std::any& value);
}  // namespace Zelt
