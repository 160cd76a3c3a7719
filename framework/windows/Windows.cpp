#include "framework/windows/Windows.h"

#include <cstdio>

#include "framework/panels/PanelTypes.h"

namespace Zelt {

void RegisterWindowPanels() {
    PanelTypes::Register<LoadingPanel>();
    PanelTypes::Register<ToastTip>();
    PanelTypes::Register<AskPanel>();
}

std::string ArgToString(const std::any& v) {
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* s = std::any_cast<const char*>(&v)) return *s ? *s : "";
    if (auto* s = std::any_cast<std::string_view>(&v)) return std::string(*s);
    if (auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<long long>(&v)) return std::to_string(*i);
    if (auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
    char buf[64];
    if (auto* f = std::any_cast<float>(&v)) {
        std::snprintf(buf, sizeof buf, "%g", double(*f));
        return buf;
    }
    if (auto* d = std::any_cast<double>(&v)) {
        std::snprintf(buf, sizeof buf, "%g", *d);
        return buf;
    }
    return {};
}

}  // namespace Zelt
