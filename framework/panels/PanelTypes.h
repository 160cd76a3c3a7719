#pragma once
// Panel type names: panels are registered, found and closed by their type name including the namespace
// ("MakerPanel", "Zelt.ToastTip"). A panel type gets its name from an explicit registration, else from its
// C++ name with "::" written as "."; registered types can also be built by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Zelt {

class PanelBase;

class PanelTypes {
public:
    using Factory = std::function<std::unique_ptr<PanelBase>()>;

    // Registers T under `name` (empty: its derived name). Registering again replaces the entry.
    template <class T>
    static void Register(std::string name = {}) {
        Add(typeid(T), std::move(name), [] { return std::unique_ptr<PanelBase>(std::make_unique<T>()); });
    }
    // The type name of T / of a panel's dynamic type.
    template <class T>
    static std::string NameOf() {
        return NameOf(std::type_index(typeid(T)));
    }
    static std::string NameOf(std::type_index type);
    static std::string NameOf(const PanelBase& panel);
    // A new, unattached panel of a registered name; null when the name is unknown.
    static std::unique_ptr<PanelBase> Create(std::string_view name);
    static bool Has(std::string_view name);

    // "Zelt::ToastTip" -> "Zelt.ToastTip" (the demangled C++ name of `type`).
    static std::string DerivedName(std::type_index type);

private:
    static void Add(std::type_index type, std::string name, Factory factory);
};

}  // namespace Zelt
