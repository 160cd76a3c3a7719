/*
 * Takes a screenshot, writes it to disk and passes it to the device's share sheet, in two routines
 * hosted by the launcher component. Screenshot fixes the path at call time and starts the capture
 * routine, which starts the share routine once the picture is saved. Sharing an existing file
 * enters at the second routine directly. Without a launcher neither routine is started.
 */
#include "framework/tools/SharePic.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "framework/launcher/GameLanuch.h"

namespace Zelt {

namespace {
// Runs a routine on the launcher, since SharePic is no component itself; false means it was
// dropped with a warning.
bool Host(engine::Routine routine) {
    engine::Component* host = GameLanuch::_instance.get();
    if (!host) {
        engine::Log::Warning("SharePic: no launcher to run on");
        return false;
    }
    host->StartRoutine(std::move(routine));
    return true;
}
}  // namespace

float SharePic::width() const { return float(engine::Screen::width()); }
float SharePic::height() const { return float(engine::Screen::height()); }

std::string SharePic::ScreenshotPathFor(const std::tm& t) const {
    char stamp[64];
    // tm_mon counts from 0 and tm_year from 1900, so day 5, month 2, year 124 gives "05-03-2024".
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d_%02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return engine::Paths::PersistentDataPath() + "/" + stamp + "_" + ScreenshotName;
}

void SharePic::Screenshot() { Host(CaptureRoutine(ScreenshotPathFor(engine::Time::LocalNow()))); }

void SharePic::ShareScreenshotWithText(const std::string& text, const std::string& path) {
    Host(ShareRoutine(path, text, "", ""));
}

void SharePic::Clear_SavedScreenShots() {
    std::error_code ec;
    std::filesystem::directory_iterator it(engine::Paths::PersistentDataPath(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        // A file that cannot be removed is passed over, because the next increment sets ec anew;
        // only a failure to open or step through the folder ends the loop.
        if (it->is_regular_file(ec) && p.extension() == ".png") std::filesystem::remove(p, ec);
    }
}

// The path is taken by value because the routine goes on after the caller's string is gone.
engine::Routine SharePic::CaptureRoutine(std::string path) {
    // The screen is read only after the frame is drawn, so the picture holds the finished frame.
    co_await engine::EndOfFrame{};
    engine::Renderer* renderer = engine::Renderer::Current();
    engine::TexturePtr picture = renderer ? renderer->ReadScreen() : nullptr;
    if (!picture || !engine::Renderer::SavePicture(*picture, path, true)) {
        engine::Log::Error("SharePic: the screenshot could not be written to " + path);
        co_return;
    }
    Host(ShareRoutine(path, "Test text", "Test subject.", "Select sharing app"));
}

engine::Routine SharePic::ShareRoutine(std::string path, std::string text, std::string subject, std::string) {
    // With an error code exists does not throw; an error counts as "not there yet" and is tried
    // again 0.05 s later. A file already present is shared without waiting.
    std::error_code ec;
    while (!std::filesystem::exists(path, ec)) co_await engine::Seconds{0.05f};
    engine::Device::ShareImage(path, text, subject);
}

}  // namespace Zelt
