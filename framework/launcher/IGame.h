#pragma once
// The start interface: the game's start class implements it, and the launcher finds that class through the
// start-class list (the framework never names it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zelt {

class IGame {
public:
    virtual ~IGame() = default;
    virtual void InitGame() = 0;
};

// The classes that implement IGame, in registration order; GameStart starts the last one.
class GameStartClasses {
public:
    using Factory = std::function<std::unique_ptr<IGame>()>;
    struct Entry {
        std::string name;  // the class's simple name
        Factory create;
    };
    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<IGame>(std::make_unique<T>()); });
    }
    static void Add(std::string name, Factory create);
    static const std::vector<Entry>& List();
    // The class registered last under `name` built anew; null when no class has that name.
    static std::unique_ptr<IGame> Create(const std::string& name);
    static void Clear();  // tests
};

}  // namespace Zelt
