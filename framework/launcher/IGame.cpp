/*
 * Keeps the list of start classes and builds one by name, searching from the newest entry back.
 */
#include "framework/launcher/IGame.h"

namespace Zelt {

namespace {
// The function-local static is created on first use, so classes may register during static
// initialisation in any order.
std::vector<GameStartClasses::Entry>& Entries() {
    static std::vector<GameStartClasses::Entry> list;
    return list;
}
}  // namespace

void GameStartClasses::Add(std::string name, Factory create) { Entries().push_back({std::move(name), std::move(create)}); }

const std::vector<GameStartClasses::Entry>& GameStartClasses::List() { return Entries(); }

std::unique_ptr<IGame> GameStartClasses::Create(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& list = Entries();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->name == name && it->create) return it->create();
    return nullptr;
}

void GameStartClasses::Clear() { Entries().clear(); }

}  // namespace Zelt
