#pragma once
// The template component registry: type names ("Image", "Button", "MakerPanel") to factories, so templates and
// AddComponentByName create components by name. Modules register from explicit calls (engine/Registry.cpp).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Registering a name again replaces its factory (the last registration wins).
    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    static bool Has(std::string_view typeName);
    // Null when the name is not registered.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static std::vector<std::string> Names();  // sorted
};

}  // namespace engine
