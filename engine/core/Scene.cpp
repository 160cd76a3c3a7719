/*
 * Runs the life of scene objects: waking and enabling components as they attach or activate, the
 * per-frame Start, Update and LateUpdate walks, and destruction. Waking happens at once through
 * Attached, WakeTree and RefreshActivation; Enable queues a component that still needs its Start,
 * and RunStarts drains that queue. Destruction has two steps: Mark flags the subtree, stops its
 * routines and tells the listeners, and Free later runs OnDisable and OnDestroy and releases the
 * memory. Hooks may create, destroy or deactivate objects at any point, so the code walks copies
 * made of Ref handles and tests each handle again before use.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <map>
#include <typeinfo>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

struct Scene::Impl {
    // Components in creation order (RectTransforms excluded: they have no per-frame work). Freed ones leave a
    // null hole so walks in progress stay valid; holes are compacted after deferred destruction.
    std::vector<Component*> components;
    // Exact count of null entries in components: Forget adds one, compaction resets it.
    // ComponentsInCreationOrder subtracts it from the list size, so it must never exceed that.
    std::size_t holes = 0;
    std::vector<Ref<Component>> startQueue;  // enabled since the last RunStarts and not yet started
    // For a GameObject only the root of the marked subtree is queued, since freeing it frees the
    // rest.
    std::vector<Ref<Object>> destroyQueue;
    std::map<int, std::function<void(Object*)>> destroyListeners;
    int nextListener = 1;
    // A count rather than a flag, so holds can nest. While it is above zero, attaching and
    // activating run no Awake or OnEnable.
    int wakeHolds = 0;
    bool tearingDown = false;
};

namespace {
std::uint64_t g_nextId = 1;
}  // namespace

// ---------------------------------------------------------------------------------------------- Object
Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::LifeToken>()) {}
// The token is shared, so a handle can still read the flag after the object's memory is gone.
Object::~Object() { life_->alive = false; }

// Only marks; the object stays in memory until FlushDestroyed. A second call does nothing.
void Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    detail::Lifecycle::Mark(object);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (!object->IsDestroyPending()) detail::Lifecycle::Mark(object);
    // Mark refuses a RectTransform and leaves it unmarked, so the flag is tested again before
    // freeing. The entry Mark queued goes null and FlushDestroyed skips it.
    if (object->IsDestroyPending()) detail::Lifecycle::Free(object);
}

// --------------------------------------------------------------------------------------------- Scene
Scene::Scene() : impl_(std::make_unique<Impl>()) {}

Scene::~Scene() {
    DestroyAll();
    // Whatever hooks kept creating past the last round goes without further hooks.
    while (!roots_.empty()) {
        GameObject* r = roots_.back();
        roots_.pop_back();
        delete r;
    }
}

void Scene::DestroyAll() {
    impl_->tearingDown = true;
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        // Roots last-created first; OnDestroy runs for each, then it is freed.
        std::vector<Ref<GameObject>> roots(roots_.rbegin(), roots_.rend());
        // The walk uses a copy because Free erases from roots_, and an OnDestroy may free other
        // roots or add new ones. New ones are taken by the next round.
        for (auto& ref : roots) {
            GameObject* r = ref.get();
            if (!r) continue;
            if (!r->destroyPending_) detail::Lifecycle::Mark(r);
            // Mark calls the destroy listeners, so the handle is checked once more.
            if (ref) detail::Lifecycle::Free(r);
        }
    }
    impl_->destroyQueue.clear();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto* r : roots_)
        if (r->name() == name) return r;
    return nullptr;
}

// Example: "/CanvasRoot/Canvas/X" loses its leading slash, "CanvasRoot" is matched against the
// roots and "Canvas/X" is passed to Find. Roots may share a name, so a miss under one moves on to
// the next.
GameObject* Scene::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto* r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (auto* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

namespace {
GameObject* FindByNameIn(GameObject* g, std::string_view name) {
    // An inactive object hides its whole subtree, as nothing below it can be active in the
    // hierarchy.
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name) return g;
    for (auto* c : g->children())
        if (auto* f = FindByNameIn(c, name)) return f;
    return nullptr;
}
}  // namespace

GameObject* Scene::FindByName(std::string_view name) const {
    for (auto* r : roots_)
        if (auto* f = FindByNameIn(r, name)) return f;
    return nullptr;
}

void Scene::RunStarts() {
    if (impl_->startQueue.empty()) return;
    // Components enabled by a Start wait for the next pass.
    auto queue = std::move(impl_->startQueue);
    impl_->startQueue.clear();
    for (auto& ref : queue) {
        Component* c = ref.get();
        // A component disabled before its Start is dropped here; Enable queues it again later
        // because started_ is still false. Being enabled twice before this pass leaves two
        // entries, and started_ stops the second.
        if (!c || c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that disables and re-enables its own component does not
        // queue it again.
        c->started_ = true;
        detail::Guard("Start", c, [c] { c->Start(); });
    }
}

void Scene::RunUpdates() {
    // Walked by index, not iterator: an Update that adds a component may reallocate the vector.
    // Freed components turn into null entries in place, and only FlushDestroyed shrinks the list,
    // so it must not be called from inside a walk.
    auto& list = impl_->components;
    const std::size_t n = list.size();  // components created during the walk update from the next frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || c->destroyPending_ || !c->gameObject_->activeInHierarchy_)
            continue;
        detail::Guard("Update", c, [c] { c->Update(); });
    }
}

void Scene::RunLateUpdates() {
    // Same bounds and holes as in RunUpdates.
    auto& list = impl_->components;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || c->destroyPending_ || !c->gameObject_->activeInHierarchy_)
            continue;
        detail::Guard("LateUpdate", c, [c] { c->LateUpdate(); });
    }
}

void Scene::FlushDestroyed() {
    // Destruction run by OnDestroy joins the next round; a bounded number of rounds per frame keeps a
    // component that destroys something in every OnDestroy from spinning the frame forever.
    for (int round = 0; round < 16 && !impl_->destroyQueue.empty(); ++round) {
        // Taken out first, because OnDestroy hooks run by Free may append to the queue. What is
        // left after the last round waits for the next call.
        auto queue = std::move(impl_->destroyQueue);
        impl_->destroyQueue.clear();
        // An entry is null when it was already freed, for example a child queued on its own before
        // its parent.
        for (auto& ref : queue)
            if (Object* o = ref.get()) detail::Lifecycle::Free(o);
    }
    // Compact the creation-order list when a quarter of it is holes.
    auto& list = impl_->components;
    // With 100 entries, 25 holes compact the list and 24 do not.
    if (impl_->holes > 0 && impl_->holes * 4 >= list.size()) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            // Forget finds a component by its slot, so the slot must follow the move. The write
            // index never passes the read index, which makes the in-place copy sound.
            list[r]->sceneSlot_ = w;
            list[w++] = list[r];
        }
        list.resize(w);
        impl_->holes = 0;
    }
}

void Scene::BroadcastFocus(bool focus) {
    for (auto& ref : ComponentsInCreationOrder()) {
        Component* c = ref.get();
        // Needs Awake but not Start, so a component still waiting in the start queue hears this
        // too.
        if (c && c->awoken_ && !c->destroyPending_ && c->isActiveAndEnabled())
            detail::Guard("OnApplicationFocus", c, [c, focus] { c->OnApplicationFocus(focus); });
    }
}

void Scene::BroadcastPause(bool paused) {
    for (auto& ref : ComponentsInCreationOrder()) {
        Component* c = ref.get();
        if (c && c->awoken_ && !c->destroyPending_ && c->isActiveAndEnabled())
            detail::Guard("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
    }
}

std::vector<Ref<Component>> Scene::ComponentsInCreationOrder() const {
    std::vector<Ref<Component>> out;
    out.reserve(impl_->components.size() - impl_->holes);
    for (auto* c : impl_->components)
        if (c) out.emplace_back(c);
    return out;
}

int Scene::AddDestroyListener(std::function<void(Object*)> fn) {
    // Ids are not reused, and the map is ordered by id, so listeners run in the order they were
    // added.
    int id = impl_->nextListener++;
    impl_->destroyListeners[id] = std::move(fn);
    return id;
}
void Scene::RemoveDestroyListener(int id) { impl_->destroyListeners.erase(id); }

// -------------------------------------------------------------------------------------------- Lifecycle
namespace detail {

// Must be called from inside a catch block: the bare throw rethrows the current exception to read
// its message, and without one it would terminate the program.
void ReportException(std::string_view where, const Component* c) {
    std::string what;
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    std::string who = c && c->gameObject() ? c->gameObject()->Path() : std::string("?");
    std::string type = c ? std::string(c->TypeName()) : std::string();
    // An empty TypeName falls back to the runtime type name, whose spelling depends on the
    // compiler.
    if (type.empty() && c) type = typeid(*c).name();
    Log::Error(std::string(where) + " of " + type + " on '" + who + "' threw: " + what);
}

// enabledCalled_ pairs the hooks: OnEnable cannot repeat until Disable clears the flag. It is set
// before the hook so that a Disable from within OnEnable still runs OnDisable.
void Lifecycle::Enable(Component* c) {
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    Guard("OnEnable", c, [c] { c->OnEnable(); });
    if (!c->started_ && c->gameObject_ && c->gameObject_->scene_ && c != c->gameObject_->transform_)
        c->gameObject_->scene_->impl_->startQueue.emplace_back(c);
}

void Lifecycle::Disable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Guard("OnDisable", c, [c] { c->OnDisable(); });
}

// The slot is taken even when the object is inactive or wakes are held, so list order is attach
// order and not activation order. The RectTransform gets no slot but still wakes.
void Lifecycle::Attached(Component* c) {
    GameObject* g = c->gameObject_;
    Scene* s = g->scene_;
    if (s && c != g->transform_) {
        c->sceneSlot_ = s->impl_->components.size();
        s->impl_->components.push_back(c);
    }
    if (s && s->impl_->wakeHolds > 0) return;
    if (!g->activeInHierarchy_ || g->destroyPending_) return;
    Ref<Component> ref(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        Guard("Awake", c, [c] { c->Awake(); });
    }
    // Awake may have destroyed or disabled the component or deactivated its object, so everything
    // is tested again.
    if (ref && c->enabled_ && g->activeInHierarchy_ && !c->destroyPending_) Enable(c);
}

void Lifecycle::HoldWakes(Scene& s) { ++s.impl_->wakeHolds; }
// Lowers the count only; objects attached during the hold stay asleep until WakeTree is run on
// them.
void Lifecycle::ReleaseWakes(Scene& s) {
    if (s.impl_->wakeHolds > 0) --s.impl_->wakeHolds;
}

bool Lifecycle::WakesHeld(const Scene& s) { return s.impl_->wakeHolds > 0; }

// Parents wake before children, and each component gets Awake and then OnEnable before the next
// one's Awake. Running it again on a woken tree is harmless, since awoken_ and enabledCalled_ skip
// what is done.
void Lifecycle::WakeTree(GameObject* root) {
    if (!root || !root->activeInHierarchy_ || root->destroyPending_) return;
    Ref<GameObject> self(root);
    // Copies: a hook may add components or children; those wake as they attach.
    std::vector<Ref<Component>> comps;
    comps.reserve(root->components_.size());
    for (auto& c : root->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->destroyPending_ || !root->activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard("Awake", c, [c] { c->Awake(); });
        }
        if (ref && c->enabled_ && root->activeInHierarchy_ && !c->destroyPending_) Enable(c);
    }
    if (!self) return;
    std::vector<Ref<GameObject>> kids(root->children_.begin(), root->children_.end());
    for (auto& k : kids)
        if (k) WakeTree(k.get());
}

void Lifecycle::RefreshActivation(GameObject* g) {
    bool now = g->activeSelf_ && (!g->parent_ || g->parent_->activeInHierarchy_);
    // Nothing changes when, say, activeSelf_ is switched on under an inactive parent.
    if (now == g->activeInHierarchy_) return;
    if (now) {
        // Becoming active: mark the subtree active first so hooks see a consistent hierarchy, then wake.
        struct Walk {
            static void Set(GameObject* o) {
                o->activeInHierarchy_ = true;
                for (auto* ch : o->children_)
                    if (ch->activeSelf_) Set(ch);
            }
        };
        Walk::Set(g);
        if (g->scene_ && g->scene_->impl_->wakeHolds > 0) return;
        WakeTree(g);
    } else {
        // Becoming inactive: the subtree goes inactive, then OnDisable and routines stop (pre-order).
        std::vector<GameObject*> order;
        struct Walk {
            static void Collect(GameObject* o, std::vector<GameObject*>& out) {
                // A branch that was already inactive is skipped, as its components were dealt with
                // when it went inactive.
                if (!o->activeInHierarchy_) return;
                o->activeInHierarchy_ = false;
                out.push_back(o);
                for (auto* ch : o->children_) Collect(ch, out);
            }
        };
        Walk::Collect(g, order);
        std::vector<Ref<Component>> comps;
        for (auto* o : order)
            for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            StopHostRoutines(c);
            // An earlier OnDisable may have activated the object again; its components then stay
            // enabled.
            if (c->enabledCalled_ && !c->gameObject_->activeInHierarchy_) Disable(c);
        }
    }
}

// The whole subtree is flagged before any routine is stopped or listener called, so listeners see
// every part of it as pending.
void Lifecycle::Mark(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        std::vector<Object*> marked;
        struct Walk {
            static void Do(GameObject* x, std::vector<Object*>& out) {
                x->destroyPending_ = true;
                out.push_back(x);
                for (auto& c : x->components_) {
                    c->destroyPending_ = true;
                    out.push_back(c.get());
                }
                for (auto* ch : x->children_) Do(ch, out);
            }
        };
        Walk::Do(g, marked);
        for (Object* m : marked)
            if (auto* c = dynamic_cast<Component*>(m)) {
                StopHostRoutines(c);
                CancelHostInvokes(c);
            }
        if (Scene* s = g->scene_) {
            s->impl_->destroyQueue.emplace_back(g);
            auto listeners = s->impl_->destroyListeners;  // a listener may add or remove listeners
            for (Object* m : marked)
                for (auto& [id, fn] : listeners) fn(m);
        }
        return;
    }
    auto* c = dynamic_cast<Component*>(o);
    if (!c) return;
    if (c->gameObject_ && c == c->gameObject_->transform_) {
        Log::Error("Destroy: the RectTransform of '" + c->gameObject_->Path() +
                   "' cannot be destroyed on its own; destroy the GameObject");
        // Returns with destroyPending_ still false, which DestroyImmediate relies on.
        return;
    }
    c->destroyPending_ = true;
    StopHostRoutines(c);
    CancelHostInvokes(c);
    if (c->gameObject_ && c->gameObject_->scene_) {
        Scene* s = c->gameObject_->scene_;
        s->impl_->destroyQueue.emplace_back(c);
        auto listeners = s->impl_->destroyListeners;
        for (auto& [id, fn] : listeners) fn(c);
    }
}

namespace {
// Only collects, parents before children; Free does the disabling.
void DisableTree(GameObject* g, std::vector<Ref<Component>>& comps) {
    for (auto& c : g->components()) comps.emplace_back(c.get());
    for (auto* ch : g->children()) DisableTree(ch, comps);
}
// Children first, then the object itself (a parent's OnDestroy runs after its children's).
void PostOrder(GameObject* g, std::vector<Ref<Component>>& comps) {
    for (auto* ch : g->children()) PostOrder(ch, comps);
    for (auto& c : g->components()) comps.emplace_back(c.get());
}
}  // namespace

// For a GameObject, OnDisable runs over the whole subtree before the first OnDestroy, so no
// OnDestroy meets a sibling that is still enabled from before.
void Lifecycle::Free(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        Ref<GameObject> self(g);
        std::vector<Ref<Component>> comps;
        DisableTree(g, comps);
        for (auto& ref : comps)
            if (Component* c = ref.get()) Disable(c);
        comps.clear();
        // Collected again because OnDisable hooks may have added or removed components, and
        // because the order is now children first.
        PostOrder(g, comps);
        for (auto& ref : comps) {
            Component* c = ref.get();
            // A component that never woke gets no OnDestroy.
            if (c && c->awoken_) Guard("OnDestroy", c, [c] { c->OnDestroy(); });
        }
        if (!self) return;  // freed by a hook (DestroyImmediate)
        // Detach, then free the subtree.
        if (g->parent_) {
            auto& sib = g->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), g), sib.end());
        } else if (g->scene_) {
            auto& roots = g->scene_->roots_;
            roots.erase(std::remove(roots.begin(), roots.end(), g), roots.end());
        }
        if (g->scene_) g->scene_->MarkChanged();
        g->parent_ = nullptr;
        delete g;
        return;
    }
    auto* c = dynamic_cast<Component*>(o);
    if (!c || !c->gameObject_) return;
    Ref<Component> self(c);
    Disable(c);
    if (self && c->awoken_) Guard("OnDestroy", c, [c] { c->OnDestroy(); });
    if (!self) return;
    GameObject* g = c->gameObject_;
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Ownership leaves the list before the component dies, so its destructor sees a list
        // without it.
        auto owned = std::move(*it);
        list.erase(it);
        owned.reset();
    }
    if (g->scene_) g->scene_->MarkChanged();
}

}  // namespace detail

namespace detail {
// Leaves a hole instead of erasing, which keeps the other slots and any running walk valid. A slot
// of -1 means not listed, so a second call does nothing.
void Lifecycle::Forget(Component* c) {
    Scene* s = c->gameObject_ ? c->gameObject_->scene_ : nullptr;
    if (!s || c->sceneSlot_ == std::size_t(-1)) return;
    auto& list = s->impl_->components;
    if (c->sceneSlot_ < list.size() && list[c->sceneSlot_] == c) {
        list[c->sceneSlot_] = nullptr;
        ++s->impl_->holes;
    }
    c->sceneSlot_ = std::size_t(-1);
}
}  // namespace detail

}  // namespace engine
