#pragma once
// Resource paths of the framework's own assets.
namespace Zelt {
struct AssetsPathNames {
    static constexpr const char* LoadingPanel = "Panel/LoadingPanel";
    static constexpr const char* Toast = "Windows/Toast";
    static constexpr const char* AskPanel = "Windows/AskPanel";
    static constexpr const char* ClickEffect = "Effect/clickPtc";
    static constexpr const char* StartPanel = "Panel/StartPanel";
    static constexpr const char* Language = "Table/default_language";
    static constexpr const char* Global = "Table/global";
};
// The framework's name for these paths.
using AssetsPath = AssetsPathNames;
}  // namespace Zelt
