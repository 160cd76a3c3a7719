/*
 * Turns shared skeleton data into a posed, drawn graphic. Initialize builds a Skeleton and an
 * animation state over one data object, and Pose copies the state's result onto the skeleton. The
 * frame hook calls UpdateAnimation on the tracked graphics first and DeliverAnimationEvents
 * afterwards, and Draw later turns the posed slots into textured quads. Templates come in through
 * Fields, whose last entry finds the data by handle or resource path and then calls Initialize. A
 * map of weak pointers lets graphics share data that is still alive.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Properties.h"
#include "engine/core/Template.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonFrame.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {

// Skeleton data shared by live graphics, by handle, so a cloned graphic (Instantiate writes and reads
// properties) shares its original's data instead of reloading it.
std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>>& Handles() {
    // Weak pointers keep this map from holding data alive; an entry whose graphics are gone simply
    // expires. Keys are either resource paths or generated names starting with "skeleton:".
    static std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>> handles;
    return handles;
}

// Needs non-null data. The same data gets the same key for as long as it lives, which may be a
// resource path if a template loaded it.
std::string HandleOf(const SkeletonDataPtr& data) {
    auto& h = Handles();
    std::erase_if(h, [](const auto& e) { return e.second.expired(); });
    for (auto& [key, weak] : h)
        if (weak.lock() == data) return key;
    // The counter keeps keys distinct when names repeat: two data objects both named "hero" could
    // become "skeleton:1:hero" and "skeleton:2:hero".
    static int next = 0;
    std::string key = "skeleton:" + std::to_string(++next) + ":" + data->name();
    h[key] = data;
    return key;
}

// Skeleton data by resource path: "<path>.json" (or .txt) with sprites beside it ("<folder>/<sprite name>").
SkeletonDataPtr LoadFromResources(const std::string& path) {
    auto text = Resources::Load<TextAsset>(path);
    if (!text) {
        Log::Error("Skeleton data resource not found: " + path);
        return nullptr;
    }
    // The folder keeps its trailing slash so a sprite name can be appended directly:
    // "ui/hero/body" gives folder "ui/hero/" and name "body". A path without a slash gives an
    // empty folder and the whole path as name.
    std::string folder = path.find('/') == std::string::npos ? "" : path.substr(0, path.rfind('/') + 1);
    std::string name = path.substr(folder.size());
    return SkeletonData::Parse(text->text(), name, [folder](const std::string& sprite) {
        return Resources::Load<Sprite>(folder + sprite);
    });
}

}  // namespace

SkeletonGraphic* SkeletonGraphic::NewSkeletonGraphicGameObject(SkeletonDataPtr data, GameObject* parent,
                                                               std::shared_ptr<Material> material) {
    // Checked before the object is created, so a failed call leaves no empty object under the
    // parent.
    if (!data) {
        Log::Error("SkeletonGraphic: no skeleton data to show");
        return nullptr;
    }
    GameObject* go = GameObject::Create(data->name(), parent);
    auto* g = go->AddComponent<SkeletonGraphic>();
    if (material) g->SetMaterial(std::move(material));
    // Must come before the rect is fitted, since fitting reads the bounds of the skeleton built
    // here.
    g->Initialize(std::move(data));
    g->MatchRectTransformWithBounds();
    return g;
}

// Null data leaves the graphic with neither skeleton nor state. Otherwise both are created
// together, which is why Pose can test the skeleton alone.
void SkeletonGraphic::Initialize(SkeletonDataPtr data) {
    data_ = std::move(data);
    state_.reset();
    skeleton_.reset();
    if (!data_) return;
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<engine::AnimationState>(data_);
    // Set before Pose, so the first pose already comes from the starting animation.
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    Pose();
    SetVerticesDirty();
}

void SkeletonGraphic::MatchRectTransformWithBounds() {
    if (!skeleton_) return;
    Rect b = skeleton_->GetBounds();
    // Empty bounds leave the rect untouched and avoid dividing by zero below.
    if (b.width <= 0 || b.height <= 0) return;
    RectTransform* rt = transform();
    // Keep the skeleton where it is: the pivot is the skeleton origin, so only the rect moves around it.
    Vector2 anchored = rt->anchoredPosition();
    rt->SetSizeDelta({b.width, b.height});
    // The pivot is the origin's position as a fraction of the bounds: x = -50 with width 200 gives
    // 0.25, so a quarter of the rect lies left of the origin.
    rt->SetPivot({-b.x / b.width, -b.y / b.height});
    rt->SetAnchoredPosition(anchored);
}

void SkeletonGraphic::Pose() {
    if (!skeleton_) return;
    // World transforms are computed from what Apply has just written, so the order matters.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::UpdateAnimation(float dt) {
    // Freezing stops new time from being added, but callbacks already pending are still delivered.
    if (!state_ || freeze) return;
    state_->Update(dt * timeScale);
    Pose();
    SetVerticesDirty();
}

void SkeletonGraphic::DeliverAnimationEvents() {
    if (!state_ || !state_->HasPendingEvents()) return;
    // The tracked reference shows whether this object survived the callbacks; it must be tested
    // before any member is read again.
    Ref<SkeletonGraphic> self(this);
    state_->DeliverEvents();
    // A callback may have set new animations (or destroyed this graphic's object at once).
    if (self && state_) Pose();
}

void SkeletonGraphic::Draw(Painter& painter) {
    if (!skeleton_) return;
    Color tint = drawColor();
    const Texture* batchTexture = nullptr;
    scratch_.Clear();
    // Consecutive attachments on one texture go out as one mesh.
    auto flush = [&] {
        // Paints with the texture of the quads gathered so far, so it has to run before
        // batchTexture changes.
        if (!scratch_.indices.empty()) PaintMesh(painter, scratch_, batchTexture);
        scratch_.Clear();
    };
    for (const Slot* slot : skeleton_->drawOrder()) {
        const Attachment* a = slot->attachment().get();
        if (!a || a->type() != AttachmentType::Region) continue;
        const auto& region = static_cast<const RegionAttachment&>(*a);
        if (!region.sprite || !region.sprite->texture || region.sprite->texture->empty()) continue;
        Color c = tint * slot->color * region.color;
        if (c.a <= 0) continue;
        const Texture* tex = region.sprite->texture.get();
        // Only neighbours in draw order are merged, which preserves overlap: textures A, A, B, A
        // produce three meshes. Skipped slots do not break a run.
        if (tex != batchTexture) {
            flush();
            batchTexture = tex;
        }
        auto local = region.LocalCorners();
        const Matrix2D& bone = slot->bone().worldTransform();
        // Moves the corners from bone space to skeleton space, which is also the graphic's local
        // space.
        Vector2 corners[4] = {bone.Apply(local[0]), bone.Apply(local[1]), bone.Apply(local[2]), bone.Apply(local[3])};
        scratch_.AddQuad(corners, region.sprite->uvMin(), region.sprite->uvMax(), c);
    }
    flush();
}

// Gives the first texture found in draw order, though Draw may use several.
const Texture* SkeletonGraphic::mainTexture() const {
    if (!skeleton_) return nullptr;
    for (const Slot* slot : skeleton_->drawOrder())
        if (auto* a = slot->attachment().get(); a && a->type() == AttachmentType::Region)
            if (auto& s = static_cast<const RegionAttachment*>(a)->sprite; s && s->texture) return s->texture.get();
    return nullptr;
}

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    // Tracking ignores a graphic already listed, so enabling again does not make it update twice
    // per frame.
    skeleton_frame::Track(this);
}

namespace {
// A value the template must give in its type; anything else is reported as "must be <what>". Empty text
// is left out of writing.
template <class T>
bool ReadStrict(const nlohmann::json& in, const char* key, T& field, TemplateContext& ctx) {
    // A missing key is not an error and returns false without a report.
    auto it = in.find(key);
    if (it == in.end()) return false;
    if (PropertyCodec<T>::Read(*it, field)) return true;
    const char* what = std::is_same_v<T, bool> ? "true or false" : std::is_same_v<T, float> ? "a number" : "a string";
    ctx.Error(std::string("SkeletonGraphic: \"") + key + "\" must be " + what);
    return false;
}
template <class T>
void Strict(PropertyList<SkeletonGraphic>& list, const char* key, T SkeletonGraphic::*field) {
    list.Custom(
        key,
        [key, field](const SkeletonGraphic& g, nlohmann::json& out, const TemplateContext&) {
            if constexpr (std::is_same_v<T, std::string>)
                if ((g.*field).empty()) return;
            out[key] = g.*field;
        },
        [key, field](SkeletonGraphic& g, const nlohmann::json& in, TemplateContext& ctx) {
            ReadStrict(in, key, g.*field, ctx);
        });
}
}  // namespace

// The data comes last: initializing with it starts the starting animation the entries above read.
const PropertyList<SkeletonGraphic>& SkeletonGraphic::Fields() {
    static const PropertyList<SkeletonGraphic> list =
        PropertyList<SkeletonGraphic>(Graphic::Fields())
            .With([](auto& l) { Strict(l, "startingAnimation", &SkeletonGraphic::startingAnimation); })
            .With([](auto& l) { Strict(l, "startingLoop", &SkeletonGraphic::startingLoop); })
            .With([](auto& l) { Strict(l, "timeScale", &SkeletonGraphic::timeScale); })
            .With([](auto& l) { Strict(l, "freeze", &SkeletonGraphic::freeze); })
            .With([](auto& l) { Strict(l, "allowMultipleCanvasRenderers", &SkeletonGraphic::allowMultipleCanvasRenderers); })
            .Custom(
                "skeletonData",
                [](const SkeletonGraphic& g, nlohmann::json& out, const TemplateContext&) {
                    // A known resource path is preferred because it can be loaded again; a
                    // generated handle resolves only while its data is alive.
                    if (g.data_) out["skeletonData"] = g.dataPath_.empty() ? HandleOf(g.data_) : g.dataPath_;
                },
                [](SkeletonGraphic& g, const nlohmann::json& in, TemplateContext& ctx) {
                    std::string source;
                    ReadStrict(in, "skeletonData", source, ctx);
                    if (source.empty()) return;
                    SkeletonDataPtr data;
                    // An expired entry locks to null and falls through to loading, which works for
                    // paths but not for generated handles.
                    if (auto it = Handles().find(source); it != Handles().end()) data = it->second.lock();
                    if (data && source.rfind("skeleton:", 0) != 0) g.dataPath_ = source;
                    if (!data && source.rfind("skeleton:", 0) != 0) {
                        data = LoadFromResources(source);
                        if (data) {
                            g.dataPath_ = source;
                            Handles()[source] = data;  // later copies of the template share it
                        }
                    }
                    if (!data) ctx.Error("SkeletonGraphic: skeleton data \"" + source + "\" is not available");
                    // Also runs after a failed lookup, clearing any skeleton the graphic had
                    // before.
                    g.Initialize(std::move(data));
                });
    return list;
}
const PropertyListBase* SkeletonGraphic::Properties() const { return &Fields(); }

void RegisterSkeletonComponents() {
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
    ComponentRegistry::Register<BoneFollower>("BoneFollower");
}

}  // namespace engine
