/*
 * Builds and edits the tree of scene nodes: creating them, attaching components, switching
 * activation, reordering, reparenting and looking up by path. Create and SetParent put a node in
 * its parent's children_ or, when it has no parent, in the scene's roots_, and the sibling
 * functions choose between those two lists by the same test. Edits tell the scene through
 * MarkChanged and then, where activation or components are involved, hand over to Lifecycle. That
 * call comes last, so hooks it runs see links that are already complete.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Children go while this object's components and transform still exist. The loop walks
    // children_ itself, so a child's destructor must not take itself out of this list.
    for (auto* ch : children_) delete ch;
    children_.clear();
    // Components last-added first; the transform (added first) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : CurrentScene();
    if (!scene) {
        Log::Error("GameObject::Create(\"" + name + "\"): no running Engine, so no scene to create it in");
        return nullptr;
    }
    auto* g = new GameObject(std::move(name), scene);
    if (parent) {
        g->parent_ = parent;
        parent->children_.push_back(g);
        // A new object has activeSelf_ true, so its state in the hierarchy is simply that of its
        // parent.
        g->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        scene->roots_.push_back(g);
    }
    auto rt = std::make_unique<RectTransform>();
    // transform_ is set before Attach, because the move empties rt and the attach step may already
    // run code that asks for the transform.
    g->transform_ = rt.get();
    g->Attach(std::move(rt));
    scene->MarkChanged();
    return g;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and the list entry must be in place before Lifecycle::Attached, which can
    // wake the component at once.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (scene_) scene_->MarkChanged();
    detail::Lifecycle::Attached(raw);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error("AddComponent: unknown component type \"" + std::string(typeName) + "\" on '" + Path() + "'");
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

bool GameObject::activeInHierarchy() const { return activeInHierarchy_; }

// Changes only this object's own flag. Under an inactive parent the object stays inactive in the
// hierarchy until the parent is switched on.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_) scene_->MarkChanged();
    detail::Lifecycle::RefreshActivation(this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[index];
}

// Returns 0 for an object missing from its list too, so 0 alone does not prove that it comes
// first.
int GameObject::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? 0 : int(it - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    // The clamp follows the erase, so size() counts only the other siblings and an index equal to
    // it appends. With A, B, C, moving A to 2 leaves B, C and inserts at 2, giving B, C, A.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
    if (scene_) scene_->MarkChanged();
}

// Relies on the clamp in SetSiblingIndex to bring the huge index down to the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    // Climbs from the new parent to its root; meeting this object on the way would mean a cycle,
    // and Path and the other parent walks would then not end. A null parent skips the loop.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: '" + Path() + "' cannot become a child of itself or of its own child");
            return;
        }
    if (parent && parent->scene_ != scene_) {
        Log::Error("SetParent: '" + Path() + "' and its new parent are in different scenes");
        return;
    }
    // World pose before the move.
    RectTransform* rt = transform_;
    Vector3 worldPos = rt->position();
    float worldRot = rt->rotation();
    Vector3 worldScale = rt->lossyScale();

    auto& oldSib = parent_ ? parent_->children_ : scene_->roots_;
    oldSib.erase(std::remove(oldSib.begin(), oldSib.end(), this), oldSib.end());
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);

    // Without keepWorld the local values stay as they are, so the object takes on the new parent's
    // pose. With it, they are worked out again: world scale 2 under a parent of scale 4 becomes
    // local 0.5, and world rotation 90 under a parent at 30 becomes 60.
    if (keepWorld) {
        Vector3 ps = parent ? parent->transform_->lossyScale() : Vector3(1, 1, 1);
        // A parent scale of zero has no quotient, so the world scale is used as the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        rt->SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        rt->SetLocalRotation(worldRot - (parent ? parent->transform_->rotation() : 0.0f));
        rt->SetPosition(worldPos);
    }
    rt->Changed();
    if (scene_) scene_->MarkChanged();
    detail::Lifecycle::RefreshActivation(this);
}

namespace {
// One path segment: the first child with this exact name; otherwise "name[k]" picks the k-th (from 0)
// child named "name" (paths written for objects whose siblings share their name).
GameObject* FindChild(const GameObject* g, std::string_view seg) {
    // The exact name is tried first, so a child really called "slot[1]" wins over the second child
    // called "slot".
    for (auto* ch : g->children())
        if (ch->name() == seg) return ch;
    // The shortest indexed segment, such as "a[0]", has four characters.
    if (seg.size() > 3 && seg.back() == ']') {
        auto open = seg.rfind('[');
        if (open != std::string_view::npos && open > 0) {
            std::string_view base = seg.substr(0, open);
            std::string_view num = seg.substr(open + 1, seg.size() - open - 2);
            int k = 0;
            if (num.empty()) return nullptr;
            for (char ch : num) {
                // Testing k before each multiplication keeps it far below the int limit however
                // many digits follow.
                if (ch < '0' || ch > '9' || k > 100000) return nullptr;
                k = k * 10 + (ch - '0');
            }
            // k drops only on a name match, since the comparison comes first. For "slot[2]" two
            // children named "slot" are passed over and the third is returned.
            for (auto* ch : g->children())
                if (ch->name() == base && k-- == 0) return ch;
        }
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        // Empty segments and "." stay on the current object, so "/a//b" equals "a/b" and an empty
        // path returns this object. ".." has no special meaning and is looked up as a child name.
        if (!seg.empty() && seg != ".") {
            g = FindChild(g, seg);
            if (!g) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(g);
}

std::string GameObject::Path() const {
    std::string out = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

GameObject* FindObject(std::string_view nameOrPath) {
    Scene* s = CurrentScene();
    if (!s) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        // Only the object the path leads to is considered: if it is inactive the result is null,
        // with no search for another match.
        GameObject* g = s->FindPath(nameOrPath);
        return g && g->activeInHierarchy() ? g : nullptr;
    }
    return s->FindByName(nameOrPath);
}

}  // namespace engine
