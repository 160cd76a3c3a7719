#pragma once
// Full-screen screenshot saved as PNG in the persistent data folder and handed to the share sheet. Nothing in
// the game calls it; its operations can be bound to template buttons.
#include <ctime>
#include <string>

#include "framework/singleton/Singleton.h"

namespace engine {
class Routine;
}

namespace Zelt {

class SharePic {
public:
    static SharePic& Instance() { return SingleTon<SharePic>::Instance(); }

    std::string ScreenshotName = "screenshot.png";
    float width() const;   // the screen in pixels
    float height() const;

    // Captures the screen at the end of this frame, saves it as "<data>/dd-MM-yyyy_HH:mm:ss_<name>" and shares
    // it once the file exists (routines on the launcher).
    void Screenshot();
    // Shares the file at `path` with `text` once it exists.
    void ShareScreenshotWithText(const std::string& text, const std::string& path);
    // Deletes every "*.png" directly in the persistent data folder.
    void Clear_SavedScreenShots();

    // The file name of a screenshot taken at the local time `t`.
    std::string ScreenshotPathFor(const std::tm& t) const;

private:
    static engine::Routine CaptureRoutine(std::string path);
    static engine::Routine ShareRoutine(std::string path, std::string text, std::string subject, std::string title);
};

}  // namespace Zelt
