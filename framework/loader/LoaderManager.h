#pragma once
// Holds the active loader (installed once by the game's start) behind ILoader.
#include <memory>

#include "framework/loader/ILoader.h"
#include "framework/singleton/Singleton.h"

namespace Zelt {

class LoaderManager {
public:
    static LoaderManager& Instance() { return SingleTon<LoaderManager>::Instance(); }

    // The active loader; empty until Init.
    std::unique_ptr<ILoader> loader;

    // Keeps `newLoader` and starts its Init routine on the launcher.
    void Init(std::unique_ptr<ILoader> newLoader);
};

}  // namespace Zelt
