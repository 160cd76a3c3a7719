/*
 * Maps panel types to names and back, and builds registered panels by name. Add is the only writer
 * and keeps the two maps in step: each name leads to a type whose entry carries that same name. A
 * type without an entry still gets a name, derived from its C++ name, but cannot be created by
 * name.
 */
#include "framework/panels/PanelTypes.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "framework/panels/PanelBase.h"

namespace Zelt {

namespace {
struct Entry {
    std::string name;
    PanelTypes::Factory factory;
};
struct Registry {
    std::unordered_map<std::type_index, Entry> byType;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::type_index, std::less<>> byName;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

std::string PanelTypes::DerivedName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name if demangling fails. The text is copied before the buffer,
    // which the caller must release with free, is given back.
    std::string cpp = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    std::string name;
    name.reserve(cpp.size());
    for (std::size_t i = 0; i < cpp.size(); ++i) {
        if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += cpp[i];
        }
    }
    return name;
}

void PanelTypes::Add(std::type_index type, std::string name, Factory factory) {
    if (name.empty()) name = DerivedName(type);
    auto& r = Reg();
    // A type has one name at a time: registering it first as "A" and then as "B" makes "A"
    // unknown.
    if (auto old = r.byType.find(type); old != r.byType.end()) r.byName.erase(old->second.name);
    // A name belongs to one type: the type that held it before goes back to its derived name.
    if (auto taken = r.byName.find(name); taken != r.byName.end() && taken->second != type) r.byType.erase(taken->second);
    // The name is copied here and moved on the next line, so this order matters.
    r.byName.insert_or_assign(name, type);
    r.byType.insert_or_assign(type, Entry{std::move(name), std::move(factory)});
}

std::string PanelTypes::NameOf(std::type_index type) {
    auto& r = Reg();
    if (auto it = r.byType.find(type); it != r.byType.end()) return it->second.name;
    return DerivedName(type);
}

// PanelBase is polymorphic, so typeid gives the panel's actual class even through a base
// reference.
std::string PanelTypes::NameOf(const PanelBase& panel) { return NameOf(std::type_index(typeid(panel))); }

std::unique_ptr<PanelBase> PanelTypes::Create(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    // The lookup cannot miss, because Add never leaves a name whose type has no entry.
    return r.byType.at(it->second).factory();
}

bool PanelTypes::Has(std::string_view name) { return Reg().byName.find(name) != Reg().byName.end(); }

}  // namespace Zelt
