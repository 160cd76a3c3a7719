#include "engine/render/Renderer.h"

#include <chrono>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/time/Engine.h"
#include "engine/time/Script.h"

namespace engine {

namespace {
constexpr int kMaxTargetSide = 16384;

Renderer::SceneDrawer& SceneDrawerSlot() {
    static Renderer::SceneDrawer d;
    return d;
}
Renderer::SubtreeDrawer& SubtreeDrawerSlot() {
    static Renderer::SubtreeDrawer d;
    return d;
}
struct Live {
    Renderer* renderer;
    Engine* engine;
};
std::vector<Live>& LiveRenderers() {
    static std::vector<Live> v;
    return v;
}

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
    std::unique_ptr<SoftwarePainter> painter;
    Color clear = Color::black();
    bool presenting = false;
    bool dirty = true;
    std::uint64_t drawnCounter = 0;
    std::uint64_t draws = 0;
    double lastMs = 0;
    struct Capture {
        std::optional<Rect> rect;
        CaptureCallback done;
    };
    std::vector<Capture> captures;

    Impl(Engine& e, Renderer* r) : engine(e), self(r) { fb.name = "Screen"; }

    bool Stale() const {
        return draws == 0 || dirty || fb.width != Screen::width() || fb.height != Screen::height() ||
               engine.scene().changeCounter() != drawnCounter;
    }

    void Draw() {
        auto start = std::chrono::steady_clock::now();
        const int w = Screen::width(), h = Screen::height();
        if (fb.width != w || fb.height != h || !painter) {
            fb.width = w;
            fb.height = h;
            fb.rgba.assign(std::size_t(w) * h * 4, 0);
            painter = std::make_unique<SoftwarePainter>(fb);
        }
        painter->SetWorldToPixel(WorldToFramebuffer(w, h));
        painter->Begin(clear);
        if (SceneDrawerSlot()) Guarded("scene drawer", [&] { SceneDrawerSlot()(*painter); });
        painter->Finish();
        // Read after drawing: a drawer that settles layout while it draws must not cause endless redraws.
        drawnCounter = engine.scene().changeCounter();
        dirty = false;
        ++draws;
        lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    void EnsureCurrent() {
        if (Stale()) Draw();
    }

    void OnRender() {
        bool someoneLooks = presenting || !captures.empty() || engine.renderRequested();
        if (someoneLooks && Stale()) Draw();
    }

    void OnEndOfFrame() {
        if (captures.empty()) return;
        // The picture of this frame's render phase; drawn now only if nothing was drawn yet.
        if (draws == 0 || fb.width != Screen::width() || fb.height != Screen::height()) Draw();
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
    LiveRenderers().push_back({this, &engine});
    RegisterRenderScriptCommands();
}

Renderer::~Renderer() {
    impl_->engine.RemoveHook(impl_->renderHook);
    impl_->engine.RemoveHook(impl_->endHook);
    std::erase_if(LiveRenderers(), [this](const Live& l) { return l.renderer == this; });
}

Renderer* Renderer::Current() {
    Engine* e = Engine::Current();
    auto& live = LiveRenderers();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if (it->engine == e) return it->renderer;
    return nullptr;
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
void Renderer::DrawNow() { impl_->Draw(); }
const Texture& Renderer::screen() const { return impl_->fb; }
std::uint64_t Renderer::drawCount() const { return impl_->draws; }
double Renderer::lastDrawMilliseconds() const { return impl_->lastMs; }

void Renderer::RequestCapture(CaptureCallback done) { impl_->captures.push_back({std::nullopt, std::move(done)}); }
void Renderer::RequestCapture(Rect screenRect, CaptureCallback done) {
    impl_->captures.push_back({screenRect, std::move(done)});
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
        TexturePtr pic = r->ReadScreen();
        if (!pic || !Renderer::SavePicture(*pic, path)) {
            run.Fail("shot: cannot write " + path);
            return;
        }
        Log::Info("shot: " + path);
    });
}

}  // namespace engine
