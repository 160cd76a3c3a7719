#pragma once
// The screen's renderer: owns the framebuffer (Screen::width() x Screen::height()), draws the scene in the
// frame's render phase when someone looks (a window presents it, or a capture asked) and something
// changed, and answers captures at the end of the frame.
//
// Rects given in screen pixels have their origin at the bottom-left (as the engine reads pixels); the
// framebuffer's rows run from the top.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace engine {

class Engine;
class GameObject;
class SoftwarePainter;

class Renderer {
public:
    // Attaches to `engine`'s render and end-of-frame phases; one renderer per engine.
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // The renderer of Engine::Current(), or null.
    static Renderer* Current();

    // --- What draws ---
    // The UI module installs these: the whole scene (root canvases in order), and one subtree.
    using SceneDrawer = std::function<void(Painter&)>;
    using SubtreeDrawer = std::function<void(Painter&, const GameObject*)>;
    static void SetSceneDrawer(SceneDrawer drawer);
    static void SetSubtreeDrawer(SubtreeDrawer drawer);
    void SetClearColor(Color c);

    // --- When it draws ---
    // A front end that shows the screen turns this on; headless it stays off and only captures draw.
    void SetPresenting(bool on);
    bool presenting() const;
    // Forces the next look to redraw the whole screen (the scene's change counters cover every change made
    // through it; a redraw repaints only where the frame's draws differ from the last frame's).
    void MarkDirty();
    // Draws the whole screen now, whatever changed.
    void DrawNow();

    // --- The picture ---
    // Premultiplied RGBA (opaque wherever the clear colour is). Valid until the next draw.
    const Texture& screen() const;
    // Bumped by every draw, so a front end knows when to upload.
    std::uint64_t drawCount() const;
    double lastDrawMilliseconds() const;
    // Pixels the last draw repainted (the whole screen, or the areas that changed).
    std::int64_t lastRepaintedPixels() const;

    // --- Captures ---
    using CaptureCallback = std::function<void(TexturePtr picture)>;
    // Whole screen, or a rect of it, read at the end of this frame (after end-of-frame routines), straight
    // RGBA. Pixels of the rect outside the screen read as transparent black.
    void RequestCapture(CaptureCallback done);
    void RequestCapture(Rect screenRect, CaptureCallback done);
    // The whole screen at the end of this frame, written as PNG to `path` (atomically, folders created; RGB
    // unless `withAlpha`) off the main thread: the frame only copies the pixels. `done(ok)` is called on the
    // main thread in a later frame once the file is written, or failed (logged). A renderer destroyed with
    // writes under way waits for them; their callbacks are then not called.
    using WrittenCallback = std::function<void(bool ok)>;
    void CaptureToFile(std::string path, WrittenCallback done = {}, bool withAlpha = false);
    // Writes a picture already read (straight RGBA) as PNG to `path` off the main thread, like CaptureToFile;
    // `done(ok)` comes on the main thread in a later frame.
    void WritePictureToFile(TexturePtr picture, std::string path, WrittenCallback done = {}, bool withAlpha = false);
    // Main-thread time the last capture to a file took at its frame's end (the copy of the pixels).
    double lastCaptureMilliseconds() const;
    // The finished picture now (drawn first when it is not current): what an end-of-frame routine reads.
    TexturePtr ReadScreen();
    TexturePtr ReadScreen(Rect screenRect);
    // Off-screen targets: the whole scene drawn into width x height (the screen's world area stretched to
    // it), or one subtree with `worldRect` (default: the bounds of the root's world corners) on the target.
    TexturePtr RenderScene(int width, int height);
    TexturePtr RenderSubtree(const GameObject* root, int width, int height, std::optional<Rect> worldRect = {});
    // The screen as it stands now (drawn first when it is not current) written as PNG, on this thread.
    bool WriteScreen(const std::string& path, bool withAlpha = false);
    // Writes a picture as PNG (atomically; folders created). RGB unless `withAlpha`.
    static bool SavePicture(const Texture& picture, const std::string& path, bool withAlpha = false);

    // World units to framebuffer pixels for a screen of width x height (from the engine's world-to-screen
    // conversion, flipped so rows run from the top).
    static Matrix2D WorldToFramebuffer(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The headless script's `shot FILE.png` command (registered once a renderer exists).
void RegisterRenderScriptCommands();

}  // namespace engine
