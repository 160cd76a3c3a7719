/*
 * Keeps one process-wide map from type name to factory, which all the registry's methods share.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/core/Component.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    // Built on first use, so registration does not depend on static initialisation order.
    // std::less<> lets a string_view be looked up without making a string.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> t;
    return t;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) { Table()[std::move(typeName)] = std::move(factory); }

bool ComponentRegistry::Has(std::string_view typeName) { return Table().find(typeName) != Table().end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Table().find(typeName);
    // A name registered with an empty factory also gives null here, though Has reports it.
    if (it == Table().end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

}  // namespace engine
