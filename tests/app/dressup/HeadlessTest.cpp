// The game booted headless, as the program does, runs its frames without ever mapping the windowing library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/dressup/FrontEnd.h"
#include "engine/time/Engine.h"

namespace {

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos) return true;
    return false;
}

TEST(Headless, TheGameRunsWithoutLoadingTheWindowingLibrary) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("dressup_headless_" + std::to_string(::getpid()));
    dressup::Options o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.picturesDir = (dir / "pictures").string();
    std::string error;
    ASSERT_TRUE(dressup::ApplyOptions(o, error)) << error;
    EXPECT_FALSE(Mapped("libSDL2"));
    {
        engine::Engine engine;
        dressup::BootScene(engine, o);
        for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.0f);  // the title opens, sound plays on the null device
        engine.Shutdown();
    }
    EXPECT_FALSE(Mapped("libSDL2"));
    fs::remove_all(dir);
}

}  // namespace
