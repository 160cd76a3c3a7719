/*
 * Builds object trees from JSON and writes them back, which is also how an object is cloned.
 * Reading goes from Parse to Build, where BuildNode creates objects and components while
 * ResolvePath queues their references; ResolveAll then looks the paths up, and waking is held back
 * until that is done. Writing goes through WriteNode, with PathOf turning pointers into paths that
 * Lookup understands. TemplateContext carries what both directions need: the root that paths start
 * from, the current object for messages, and the outside objects a clone refers to.
 */
#include "engine/core/FileRead.h"
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using nlohmann::json;

// ------------------------------------------------------------------------------------------ TemplateContext
TemplateContext::TemplateContext(std::string templatePath) : path_(std::move(templatePath)) {}
TemplateContext::~TemplateContext() = default;

void TemplateContext::Error(std::string_view message) const {
    std::string text = "template \"" + path_ + "\"";
    if (current_) text += " at '" + current_->Path() + "'";
    Log::Error(text + ": " + std::string(message));
}

void TemplateContext::ResolvePath(std::string path, std::function<void(GameObject*)> assign) {
    if (path.empty() || !assign) return;
    // The asking object's path is stored as text now, because current_ has moved on by the time
    // ResolveAll reports a failure.
    pending_.push_back({std::move(path), current_ ? current_->Path() : std::string(), std::move(assign)});
}

void TemplateContext::MissingComponent(const std::string& path, const char* type) const {
    Error("reference \"" + path + "\" has no component of type " + type);
}

// "@N" picks slot N of the externals, but only when this context has such a list; otherwise a name
// starting with '@' is an ordinary relative path. A leading '/' searches the root's scene, or the
// current scene while no root is set.
GameObject* TemplateContext::Lookup(const std::string& path) const {
    if (path.size() > 1 && path[0] == '@' && externals_) {
        std::size_t i = 0;
        for (std::size_t k = 1; k < path.size(); ++k) {
            if (path[k] < '0' || path[k] > '9') return nullptr;
            i = i * 10 + std::size_t(path[k] - '0');
            // Tested after each digit so that a long number cannot overflow i. With 12 externals,
            // "@12" gets past this test and is turned down by the strict comparison below.
            if (i > externals_->size()) return nullptr;
        }
        return i < externals_->size() ? (*externals_)[i].get() : nullptr;
    }
    if (!path.empty() && path[0] == '/') {
        Scene* s = root_ ? root_->scene() : CurrentScene();
        return s ? s->FindPath(path) : nullptr;
    }
    return root_ ? root_->Find(path) : nullptr;
}

void TemplateContext::ResolveAll() {
    // Moved out first, so an assign that calls ResolvePath appends to a fresh list and not to the
    // one being looped over.
    auto pending = std::move(pending_);
    pending_.clear();
    GameObject* saved = current_;
    for (auto& p : pending) {
        current_ = nullptr;
        GameObject* g = Lookup(p.path);
        if (!g) {
            std::string text = "template \"" + path_ + "\"";
            if (!p.from.empty()) text += " at '" + p.from + "'";
            Log::Error(text + ": reference \"" + p.path + "\" not found");
            continue;
        }
        current_ = g;
        p.assign(g);
    }
    current_ = saved;
}

std::string TemplateContext::PathOf(const Component* target) const {
    return target ? PathOf(target->gameObject()) : std::string();
}

// Climbs from the target to the root and joins the names in reverse. The root's own name is left
// out, so the "(Clone)" that Build adds does not disturb relative paths. A climb that runs out of
// parents means the target is outside the tree.
std::string TemplateContext::PathOf(const GameObject* target) const {
    if (!target) return {};
    std::vector<std::string> segs;
    const GameObject* g = target;
    for (; g && g != root_; g = g->parent()) {
        // A sibling earlier in the list with the same name makes the plain name ambiguous: index it.
        int same = 0;
        const auto& sib = g->parent() ? g->parent()->children() : g->scene()->roots();
        for (auto* s : sib) {
            if (s == g) break;
            if (s->name() == g->name()) ++same;
        }
        // Three siblings named Icon become "Icon", "Icon[1]" and "Icon[2]".
        segs.push_back(same ? g->name() + "[" + std::to_string(same) + "]" : g->name());
    }
    if (g != root_) {  // outside the tree
        if (byIdentity_ && externals_) {
            // Appends a slot even for an object already listed. The number written is the slot's
            // index, so entries must keep their places while the JSON is in use.
            externals_->emplace_back(const_cast<GameObject*>(target));
            return "@" + std::to_string(externals_->size() - 1);
        }
        return "/" + target->Path();
    }
    if (segs.empty()) return ".";
    std::string out;
    for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

void TemplateContext::KeepExternalsByIdentity() {
    byIdentity_ = true;
    if (!externals_) externals_ = std::make_shared<std::vector<Ref<GameObject>>>();
}
void TemplateContext::ShareExternals(const TemplateContext& writer) { externals_ = writer.externals_; }

// ------------------------------------------------------------------------------------------------ Template
bool Template::Parse(std::string_view text, std::string_view templatePath, json& out) {
    // Depth is checked on the raw text, before the parser runs. Both failure paths leave a null
    // value in out, so older content does not survive a failed parse.
    if (!JsonDepthWithin(text)) {
        Log::Error("template \"" + std::string(templatePath) + "\": malformed JSON: " + JsonTooDeepMessage());
        out = json();
        return false;
    }
    try {
        out = json::parse(text.begin(), text.end());
        return true;
    } catch (const json::exception& e) {
        Log::Error("template \"" + std::string(templatePath) + "\": malformed JSON: " + e.what());
        out = json();
        return false;
    }
}

namespace {
// Fills an object that already exists, then creates and fills its children depth first. Wrongly
// typed active, tag, layer and name values are ignored silently; a wrong rect, components or
// children is logged and skipped.
void BuildNode(const json& node, GameObject* g, TemplateContext& ctx) {
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>()) g->SetActive(false);
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) g->tag = it->get<std::string>();
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) g->layer = it->get<int>();
    ctx.SetCurrent(g);
    if (auto it = node.find("rect"); it != node.end()) {
        if (it->is_object()) g->transform()->ReadProperties(*it, ctx);
        else ctx.Error("\"rect\" is not an object");
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Error("\"components\" is not a list");
        } else {
            for (const auto& cj : *it) {
                ctx.SetCurrent(g);
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx.Error("a component without a \"type\" is skipped");
                    continue;
                }
                std::string type = cj["type"].get<std::string>();
                Component* c = nullptr;
                if (type == "RectTransform") {
                    // The transform exists already, so this entry sets properties on it and adds
                    // no component.
                    c = g->transform();
                } else {
                    auto made = ComponentRegistry::Create(type);
                    if (!made) {
                        ctx.Error("unknown component type \"" + type + "\"");
                        continue;
                    }
                    c = g->AddComponentInstance(std::move(made));
                }
                // A throw here costs only the rest of this component's properties: it stays on the
                // object, and references it had queued are still resolved. A throw while reading
                // "rect" ends the whole build in Build's handler.
                try {
                    c->ReadProperties(cj, ctx);
                } catch (const std::exception& e) {
                    ctx.Error("component " + type + ": bad properties: " + e.what());
                }
                if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) c->SetEnabled(en->get<bool>());
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Error("\"children\" is not a list");
            return;
        }
        for (const auto& cj : *it) {
            if (!cj.is_object()) {
                // Building an earlier child left the context on that child or a descendant, so the
                // parent is set again for the message.
                ctx.SetCurrent(g);
                ctx.Error("a child that is not an object is skipped");
                continue;
            }
            std::string name = cj.contains("name") && cj["name"].is_string() ? cj["name"].get<std::string>() : "GameObject";
            GameObject* child = GameObject::Create(std::move(name), g);
            BuildNode(cj, child, ctx);
        }
    }
}
}  // namespace

GameObject* Template::Build(const json& tree, GameObject* parent, TemplateContext& ctx, bool cloneName) {
    if (!tree.is_object()) {
        Log::Error("template \"" + ctx.templatePath() + "\": the root is not an object");
        return nullptr;
    }
    Scene* scene = parent ? parent->scene() : CurrentScene();
    if (!scene) {
        Log::Error("template \"" + ctx.templatePath() + "\": no running Engine");
        return nullptr;
    }
    std::string name = tree.contains("name") && tree["name"].is_string() ? tree["name"].get<std::string>() : "GameObject";
    if (cloneName) name += "(Clone)";
    // Held from before the first object exists until references are resolved, so that Awake and
    // OnEnable find their fields filled. ReleaseWakes below must match it, also after a failed
    // build.
    detail::Lifecycle::HoldWakes(*scene);
    GameObject* root = GameObject::Create(std::move(name), parent);
    ctx.SetRoot(root);
    try {
        BuildNode(tree, root, ctx);
        ctx.SetCurrent(nullptr);
        ctx.ResolveAll();
    } catch (const std::exception& e) {
        // The tree built so far is kept and returned. If BuildNode threw, ResolveAll has not run
        // and the queued references stay unassigned.
        ctx.Error(std::string("building stopped: ") + e.what());
    }
    ctx.SetCurrent(nullptr);
    detail::Lifecycle::ReleaseWakes(*scene);
    // When another Build on the same scene still holds wakes, this one leaves its tree asleep.
    if (!detail::Lifecycle::WakesHeld(*scene)) detail::Lifecycle::WakeTree(root);
    return root;
}

GameObject* Template::Instantiate(const json& tree, GameObject* parent, std::string_view templatePath) {
    TemplateContext ctx{std::string(templatePath)};
    return Build(tree, parent, ctx, true);
}

GameObject* Template::InstantiateText(std::string_view text, GameObject* parent, std::string_view templatePath) {
    json tree;
    if (!Parse(text, templatePath, tree)) return nullptr;
    return Instantiate(tree, parent, templatePath);
}

namespace {
// Values equal to the tested defaults are left out, and BuildNode then keeps what a new object
// starts with. The two must agree, or a tree would come back different.
void WriteNode(const GameObject* g, json& out, TemplateContext& ctx) {
    out = json::object();
    out["name"] = g->name();
    if (!g->activeSelf()) out["active"] = false;
    if (g->tag != "Untagged") out["tag"] = g->tag;
    if (g->layer != 5) out["layer"] = g->layer;
    json rect = json::object();
    g->transform()->WriteProperties(rect, ctx);
    out["rect"] = std::move(rect);
    json comps = json::array();
    for (const auto& c : g->components()) {
        if (c.get() == g->transform()) continue;
        std::string_view type = c->TypeName();
        if (type.empty()) {
            Log::Warning("template write: a component of '" + g->Path() + "' (" + typeid(*c).name() +
                         ") has no registered type name and is not copied");
            continue;
        }
        json cj = json::object();
        c->WriteProperties(cj, ctx);
        // Set after WriteProperties, so the registered name wins over a "type" key the component
        // wrote itself.
        cj["type"] = std::string(type);
        if (!c->enabled()) cj["enabled"] = false;
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) out["components"] = std::move(comps);
    if (g->childCount() > 0) {
        json kids = json::array();
        for (auto* ch : g->children()) {
            json k;
            WriteNode(ch, k, ctx);
            kids.push_back(std::move(k));
        }
        out["children"] = std::move(kids);
    }
}
}  // namespace

void Template::Write(const GameObject* root, json& out, TemplateContext& ctx) {
    if (!root) {
        out = json();
        return;
    }
    ctx.SetRoot(const_cast<GameObject*>(root));
    WriteNode(root, out, ctx);
}

void Template::Write(const GameObject* root, json& out) {
    TemplateContext ctx;
    Write(root, out, ctx);
}

// --------------------------------------------------------------------------------------------- Instantiate
GameObject* Instantiate(const GameObject* original, GameObject* parent, bool keepWorld) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    // A clone is a write followed by a build. References inside the original become relative paths
    // and land on the clone's own objects; those pointing outside become "@0", "@1" and so on, and
    // reach the same objects through the shared list.
    TemplateContext writer{"Instantiate(" + original->Path() + ")"};
    writer.KeepExternalsByIdentity();
    json tree;
    Template::Write(original, tree, writer);
    TemplateContext reader{writer.templatePath()};
    reader.ShareExternals(writer);
    GameObject* clone = Template::Build(tree, parent, reader, true);
    if (clone && keepWorld) {
        RectTransform* src = original->transform();
        RectTransform* dst = clone->transform();
        Vector3 ps = parent ? parent->transform()->lossyScale() : Vector3(1, 1, 1);
        Vector3 ws = src->lossyScale();
        // A world scale of 2 under a parent scaled 0.5 gives a local scale of 4. For a parent axis
        // of 0 the world scale is used undivided.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        dst->SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
        // An original at 90 under a parent at 30 gets a local rotation of 60.
        dst->SetLocalRotation(src->rotation() - (parent ? parent->transform()->rotation() : 0.0f));
        dst->SetPosition(src->position());
    }
    return clone;
}

}  // namespace engine
