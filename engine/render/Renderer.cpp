#include "engine/render/Renderer.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"
#include "engine/render/DisplayList.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/time/Engine.h"
#include "engine/time/Script.h"

namespace engine {

namespace {
constexpr int kMaxTargetSide = 16384;

// Per engine (a service of it): the renderers drawing its scene, newest last, and the drawers the UI installs.
struct RenderState {
    std::vector<Renderer*> live;
    Renderer::SceneDrawer sceneDrawer;
    Renderer::SubtreeDrawer subtreeDrawer;
};
RenderState& State() { return CurrentServices().Get<RenderState>(); }
Renderer::SceneDrawer& SceneDrawerSlot() { return State().sceneDrawer; }
Renderer::SubtreeDrawer& SubtreeDrawerSlot() { return State().subtreeDrawer; }

template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("render: ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("render: ") + what + " threw");
    }
}

// The part of a premultiplied framebuffer under a bottom-left-origin screen rect, straight alpha. Pixels
// outside the framebuffer stay transparent black.
TexturePtr ReadRect(const Texture& fb, Rect r) {
    int x = int(r.x), y = int(r.y), w = int(r.width), h = int(r.height);
    w = std::clamp(w, 0, kMaxTargetSide);
    h = std::clamp(h, 0, kMaxTargetSide);
    auto out = Texture::Create(w, h, "capture");
    if (w == 0 || h == 0) return out;
    // Rows from the top of the framebuffer: screen row y (from the bottom) is framebuffer row H - 1 - y.
    int top = fb.height - (y + h);
    PixelRect area{std::max(x, 0), std::max(top, 0), std::min(x + w, fb.width), std::min(top + h, fb.height)};
    if (area.empty()) return out;
    TexturePtr part = UnpremultipliedCopy(fb, area);
    for (int row = 0; row < part->height; ++row)
        std::memcpy(out->pixel(area.x0 - x, area.y0 - top + row), part->pixel(0, row), std::size_t(part->width) * 4);
    return out;
}
}  // namespace

struct Renderer::Impl {
    Engine& engine;
    Renderer* self;
    int renderHook = 0, endHook = 0;
    Texture fb;
    Color clear = Color::black();
    bool presenting = false;
    bool dirty = true;
    std::uint64_t drawnCounter = 0;
    std::unique_ptr<Repainter> repainter;  // keeps the last frame, repaints what changed
    std::int64_t lastRepainted = 0;
    std::uint64_t draws = 0;
    double lastMs = 0;
    struct Capture {
        std::optional<Rect> rect;
        CaptureCallback done;
    };
    std::vector<Capture> captures;
    // Captures to files: asked for this frame, and being written.
    struct FileCapture {
        std::string path;
        WrittenCallback done;
        bool withAlpha = false;
    };
    std::vector<FileCapture> fileCaptures;
    // Opens once a capture's writer has read the framebuffer's rows (or has ended without reading them).
    struct RowsGate {
        std::promise<void> opened;
        std::atomic<bool> open{false};
        void Open() {
            if (!open.exchange(true)) opened.set_value();
        }
    };
    struct Write {
        std::future<std::string> written;  // empty when the file was written, else why not
        WrittenCallback done;
        std::future<void> rowsRead;  // a capture's writer reads the framebuffer itself until this is ready
    };
    std::vector<Write> writes;
    double lastCaptureMs = 0;

    // The framebuffer is about to change: captures still reading it finish their reading first. Their
    // strips read in parallel, so by the next frame this is almost always over; any wait counts as held.
    void WaitForCaptureReads() {
        auto start = std::chrono::steady_clock::now();
        bool waited = false;
        for (Write& w : writes)
            if (w.rowsRead.valid()) {
                w.rowsRead.wait();
                w.rowsRead = {};
                waited = true;
            }
        if (waited)
            lastCaptureMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    Impl(Engine& e, Renderer* r) : engine(e), self(r) { fb.name = "Screen"; }

    bool Stale() const {
        return draws == 0 || dirty || fb.width != Screen::width() || fb.height != Screen::height() ||
               engine.scene().changeCounter() != drawnCounter;
    }

    // Records the scene, then repaints what changed since the last frame (everything when `whole`).
    void Draw(bool whole) {
        WaitForCaptureReads();
        auto start = std::chrono::steady_clock::now();
        const int w = Screen::width(), h = Screen::height();
        if (fb.width != w || fb.height != h || !repainter) {
            fb.width = w;
            fb.height = h;
            fb.rgba.assign(std::size_t(w) * h * 4, 0);
            repainter = std::make_unique<Repainter>(fb);
            whole = true;
        }
        lastRepainted = repainter->Paint(WorldToFramebuffer(w, h), clear, [&](Painter& p) {
            if (SceneDrawerSlot()) Guarded("scene drawer", [&] { SceneDrawerSlot()(p); });
        }, whole || dirty);
        // Read after drawing: a drawer that settles layout while it draws must not cause endless redraws.
        drawnCounter = engine.scene().changeCounter();
        dirty = false;
        ++draws;
        lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    void EnsureCurrent() {
        if (Stale()) Draw(false);
    }

    void OnRender() {
        bool someoneLooks = presenting || !captures.empty() || !fileCaptures.empty() || engine.renderRequested();
        if (someoneLooks && Stale()) Draw(false);
    }

    // Writes that ended hand their result to their callbacks, here on the main thread.
    void CollectWrites() {
        for (std::size_t i = 0; i < writes.size();) {
            if (writes[i].written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++i;
                continue;
            }
            Write w = std::move(writes[i]);
            writes.erase(writes.begin() + std::ptrdiff_t(i));
            std::string failure = w.written.get();
            const bool ok = failure.empty();
            if (!ok) Log::Error("render: " + failure);
            if (w.done) Guarded("capture callback", [&] { w.done(ok); });
        }
    }

    // The writers read the framebuffer's rows themselves, strip by strip in parallel (unpremultiplied and
    // filtered on the way), so this frame copies nothing; the next frame's draw waits for their reading.
    void StartFileCaptures() {
        auto start = std::chrono::steady_clock::now();
        std::vector<FileCapture> list;
        list.swap(fileCaptures);
        for (FileCapture& c : list) {
            auto gate = std::make_shared<RowsGate>();
            std::future<void> rowsRead = gate->opened.get_future();
            const std::uint8_t* rows = fb.rgba.data();
            const int w = fb.width, h = fb.height;
            auto job = [gate, rows, w, h, path = std::move(c.path), alpha = c.withAlpha] {
                // Off the main thread: nothing here logs; the reason goes back with the result.
                struct Opener {
                    RowsGate& g;
                    ~Opener() { g.Open(); }  // however the job ends, the frame loop is never left waiting
                } opener{*gate};
                std::string reason;
                return WritePngRowsToFile(path, rows, std::size_t(w) * 4, w, h, true, alpha, reason,
                                          [](void* g) { static_cast<RowsGate*>(g)->Open(); }, gate.get())
                           ? std::string()
                           : reason;
            };
            writes.push_back({std::async(std::launch::async, std::move(job)), std::move(c.done), std::move(rowsRead)});
        }
        lastCaptureMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    void OnEndOfFrame() {
        CollectWrites();
        if (captures.empty() && fileCaptures.empty()) return;
        // The picture of this frame's render phase; drawn now only if nothing was drawn yet.
        if (draws == 0 || fb.width != Screen::width() || fb.height != Screen::height()) Draw(false);
        if (!fileCaptures.empty()) StartFileCaptures();
        std::vector<Capture> list;
        list.swap(captures);  // a callback may ask for the next frame's capture
        for (Capture& c : list) {
            TexturePtr pic = ReadRect(fb, c.rect.value_or(Rect{0, 0, float(fb.width), float(fb.height)}));
            if (c.done) Guarded("capture callback", [&] { c.done(pic); });
        }
    }
};

Renderer::Renderer(Engine& engine) : impl_(std::make_unique<Impl>(engine, this)) {
    impl_->renderHook = engine.AddHook(Phase::Render, [this](float) { impl_->OnRender(); });
    impl_->endHook = engine.AddHook(Phase::EndOfFrame, [this](float) { impl_->OnEndOfFrame(); });
    engine.Service<RenderState>().live.push_back(this);
    RegisterRenderScriptCommands();
    PreparePngEncoder();
}

Renderer::~Renderer() {
    for (auto& w : impl_->writes) w.written.wait();  // no file is left half-written
    impl_->engine.RemoveHook(impl_->renderHook);
    impl_->engine.RemoveHook(impl_->endHook);
    if (auto* state = impl_->engine.services().Find<RenderState>()) std::erase(state->live, this);
}

Renderer* Renderer::Current() {
    if (!Engine::Current()) return nullptr;
    auto& live = State().live;
    return live.empty() ? nullptr : live.back();
}

void Renderer::SetSceneDrawer(SceneDrawer drawer) { SceneDrawerSlot() = std::move(drawer); }
void Renderer::SetSubtreeDrawer(SubtreeDrawer drawer) { SubtreeDrawerSlot() = std::move(drawer); }
void Renderer::SetClearColor(Color c) {
    impl_->clear = c;
    impl_->dirty = true;
}
void Renderer::SetPresenting(bool on) { impl_->presenting = on; }
bool Renderer::presenting() const { return impl_->presenting; }
void Renderer::MarkDirty() { impl_->dirty = true; }
void Renderer::DrawNow() { impl_->Draw(true); }
std::int64_t Renderer::lastRepaintedPixels() const { return impl_->lastRepainted; }
const Texture& Renderer::screen() const { return impl_->fb; }
std::uint64_t Renderer::drawCount() const { return impl_->draws; }
double Renderer::lastDrawMilliseconds() const { return impl_->lastMs; }

void Renderer::RequestCapture(CaptureCallback done) { impl_->captures.push_back({std::nullopt, std::move(done)}); }
void Renderer::RequestCapture(Rect screenRect, CaptureCallback done) {
    impl_->captures.push_back({screenRect, std::move(done)});
}

void Renderer::CaptureToFile(std::string path, WrittenCallback done, bool withAlpha) {
    impl_->fileCaptures.push_back({std::move(path), std::move(done), withAlpha});
}
void Renderer::WritePictureToFile(TexturePtr picture, std::string path, WrittenCallback done, bool withAlpha) {
    if (!picture || picture->empty()) {
        // Answered like a failed write, in a later frame.
        std::promise<std::string> failed;
        failed.set_value("no picture for " + path);
        impl_->writes.push_back({failed.get_future(), std::move(done), {}});
        return;
    }
    auto job = [picture, path = std::move(path), withAlpha] {
        std::string reason;
        return WritePngRowsToFile(path, picture->rgba.data(), std::size_t(picture->width) * 4, picture->width,
                                  picture->height, false, withAlpha, reason)
                   ? std::string()
                   : reason;
    };
    impl_->writes.push_back({std::async(std::launch::async, std::move(job)), std::move(done), {}});
}
double Renderer::lastCaptureMilliseconds() const { return impl_->lastCaptureMs; }

bool Renderer::WriteScreen(const std::string& path, bool withAlpha) {
    impl_->EnsureCurrent();
    const Texture& fb = impl_->fb;
    std::string reason;
    if (fb.empty()) return false;
    if (WritePngRowsToFile(path, fb.rgba.data(), std::size_t(fb.width) * 4, fb.width, fb.height, true, withAlpha, reason))
        return true;
    Log::Error(reason);
    return false;
}

TexturePtr Renderer::ReadScreen() {
    impl_->EnsureCurrent();
    return ReadRect(impl_->fb, Rect{0, 0, float(impl_->fb.width), float(impl_->fb.height)});
}
TexturePtr Renderer::ReadScreen(Rect screenRect) {
    impl_->EnsureCurrent();
    return ReadRect(impl_->fb, screenRect);
}

TexturePtr Renderer::RenderScene(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTargetSide || height > kMaxTargetSide) {
        Log::Error("render: off-screen target of " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused");
        return nullptr;
    }
    Texture target;
    target.width = width;
    target.height = height;
    target.rgba.assign(std::size_t(width) * height * 4, 0);
    SoftwarePainter p(target);
    const int sw = Screen::width(), sh = Screen::height();
    Matrix2D stretch;
    stretch.a = float(width) / float(sw);
    stretch.d = float(height) / float(sh);
    p.SetWorldToPixel(stretch * WorldToFramebuffer(sw, sh));
    p.Begin(impl_->clear);
    if (SceneDrawerSlot()) Guarded("scene drawer", [&] { SceneDrawerSlot()(p); });
    p.Finish();
    return UnpremultipliedCopy(target);
}

TexturePtr Renderer::RenderSubtree(const GameObject* root, int width, int height, std::optional<Rect> worldRect) {
    if (width <= 0 || height <= 0 || width > kMaxTargetSide || height > kMaxTargetSide) {
        Log::Error("render: off-screen target of " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused");
        return nullptr;
    }
    if (!root) {
        Log::Error("render: no object to render off-screen");
        return nullptr;
    }
    Rect area;
    if (worldRect) {
        area = *worldRect;
    } else {
        auto c = root->transform()->GetWorldCorners();
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (Vector2 p : c) {
            x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
        }
        area = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    Texture target;
    target.width = width;
    target.height = height;
    target.rgba.assign(std::size_t(width) * height * 4, 0);
    SoftwarePainter p(target);
    p.SetWorldToPixel(SoftwarePainter::MapRectToTarget(area, width, height));
    p.Begin(Color::clear());
    if (SubtreeDrawerSlot()) Guarded("subtree drawer", [&] { SubtreeDrawerSlot()(p, root); });
    p.Finish();
    return UnpremultipliedCopy(target);
}

bool Renderer::SavePicture(const Texture& picture, const std::string& path, bool withAlpha) {
    return SavePngFile(picture, path, withAlpha);
}

Matrix2D Renderer::WorldToFramebuffer(int width, int height) {
    (void)width;
    Vector2 o = WorldToScreen({0, 0});
    Vector2 ex = WorldToScreen({1, 0}) - o;
    Vector2 ey = WorldToScreen({0, 1}) - o;
    Matrix2D m;
    m.a = ex.x;
    m.b = -ex.y;
    m.c = ey.x;
    m.d = -ey.y;
    m.tx = o.x;
    m.ty = float(height) - o.y;
    return m;
}

void RegisterRenderScriptCommands() {
    static bool done = false;
    if (done) return;
    done = true;
    // shot FILE.png: the screen as it stands after the last frame, as PNG; a relative name lands in the
    // picture folder.
    ScriptCommands::Register("shot", [](ScriptRunner& run, const ScriptLine& line) {
        if (line.args.size() != 1 || line.args[0].empty()) {
            run.Fail("shot: expected one file name");
            return;
        }
        std::string path, why;
        if (!ScriptOutputPath(line.args[0], path, why)) {
            run.Fail("shot: " + why);
            return;
        }
        Renderer* r = Renderer::Current();
        if (!r) {
            run.Fail("shot: no renderer");
            return;
        }
        if (!r->WriteScreen(path)) {
            run.Fail("shot: cannot write " + path);
            return;
        }
        Log::Info("shot: " + path);
    });
}

}  // namespace engine
