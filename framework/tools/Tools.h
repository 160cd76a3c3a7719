#pragma once
// Small services many features share: logging, the device's share sheet, media scanner, links, store page
// and clipboard, a repeating timer tween, the toast shortcut, underlined link texts, the current language's
// texts and reading text files from the streaming-assets folder.
//
// The start class that the platform found by reflection comes from the launcher's registration list
// (GameStartClasses, framework/launcher/IGame.h), so there is no type search here.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/singleton/Singleton.h"

namespace engine {
class Text;
}

namespace Zelt {

class Tools {
public:
    static Tools& Instance() { return SingleTon<Tools>::Instance(); }

    // --- Log ---
    static void Print(const std::string& text);  // to the engine log
    static void Log(const std::any&) {}          // does nothing

    // --- Device ---
    // Hands an image file to the share sheet with the two texts (callers pass "share" for both).
    static void ShareSprite(const std::string& imagePath, const std::string& text, const std::string& subject);
    // Asks the media scanner to index the files; failures are ignored.
    static void ScanFile(const std::vector<std::string>& paths);
    static void OpenURL(const std::string& link);
    // The store page of this app; the argument is ignored.
    static void OpenAppStore(const std::string& ignored = {});
    static void CopyString(const std::string& text);

    // --- Timer ---
    // A tween of `interval` seconds looping `repeat` times (-1 endless). After each loop `action` runs (when
    // given); the loop that brings the count to 0 also runs `endAction`. Returned so the caller can stop it.
    static engine::tween::Tween RepeatInterval(int repeat, float interval, std::function<void()> action,
                                               std::function<void()> endAction);

    // --- Texts ---
    // The current language's text of `id`; id 0 gives "" without looking. An id the language lacks gives ""
    // and a warning.
    static std::string GetLanguage(int id);
    // The toast window with `text`; the empty text opens nothing.
    static void ShowToast(const std::string& text);
    // Underlines `text` with a child "Underline" of "_" characters as wide as the text and, with an action,
    // makes the text's object a button calling it. Nothing without a text.
    static void CreateLink(engine::Text* text, std::function<void()> action = {});
    // The underscores that span `width` when one "_" is `underscoreWidth` wide: the ratio rounded half to
    // even, at least one.
    static int UnderscoreCount(float width, float underscoreWidth);

    // --- Ads and analytics ---
    // Reports to the ad-mediation SDK that the player entered the rewarded-video scenario `scenario`, for the
    // rewarded unit; nothing while the launcher's debug flag is set.
    static void ReportRewardedScene(const std::string& scenario);
    // Whether an analytics event is to be built: always (the analytics facade does nothing with it).
    static bool MarkFilter();

    // --- Files ---
    // The whole text of a file below the streaming-assets folders ("SpineDressJson/SpineFileList"). A file
    // that cannot be read logs "error : " + path and gives "".
    static std::string GetTextForStreamingAssets(const std::string& path);
};

}  // namespace Zelt
