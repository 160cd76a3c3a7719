/*
 * Reads a skeleton export from JSON text into a SkeletonData and answers lookups by name on the
 * result. LoadFromBundle and LoadFromFile fetch the text and supply a sprite resolver; both end in
 * Parse, which runs the parser over bones, slots, skins and animations in that order. Each stage
 * checks names against the lists filled by earlier ones, so the order matters. The first format
 * fault throws, and Parse logs it and returns null, so callers get complete data or nothing.
 * Missing sprites are the exception: they are logged and loading goes on.
 */
#include "engine/core/FileRead.h"
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the parser only; Parse turns it into one logged error.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw FormatError(where + ": " + what); }

// Null means the key is absent; a key holding JSON null still yields a pointer. The pointer refers
// into the document and lives only as long as it does.
const Json* Member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The fallback covers an absent key only: a present value of the wrong type, null included, is an
// error. The limit of 1e9 also lets a whole value fit an int, which the event reader relies on.
float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(where, std::string("\"") + key + "\" is out of range");
    return float(d);
}

// JSON null counts as missing here, unlike in Number and Array. An optional string that is missing
// comes back empty, which callers treat as not given.
std::string String(const Json& obj, const char* key, const std::string& where, bool required) {
    const Json* v = Member(obj, key);
    if (!v || v->is_null()) {
        if (required) Fail(where, std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!v->is_string()) Fail(where, std::string("\"") + key + "\" must be a string");
    return v->get<std::string>();
}

// An absent key yields a shared empty array, so callers can loop without a null test. The
// reference returned for a present key points into the document.
const Json& Array(const Json& obj, const char* key, const std::string& where) {
    static const Json empty = Json::array();
    const Json* v = Member(obj, key);
    if (!v) return empty;
    if (!v->is_array()) Fail(where, std::string("\"") + key + "\" must be an array");
    return *v;
}

// The fallback is for an absent key only; text that does not parse as a colour fails the load
// rather than turning into the fallback.
Color ColorField(const Json& obj, const char* key, Color fallback, const std::string& where) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    Color c;
    if (!v->is_string() || !ParseHexColor(v->get<std::string>(), c))
        Fail(where, std::string("\"") + key + "\" must be a colour \"RRGGBB\" or \"RRGGBBAA\"");
    return c;
}

// No curve given means linear. Any other curve name fails the load, so an unsupported kind is
// noticed instead of being played as linear.
CurveType Curve(const Json& key, const std::string& where) {
    std::string c = String(key, "curve", where, false);
    if (c.empty() || c == "linear") return CurveType::Linear;
    if (c == "stepped") return CurveType::Stepped;
    Fail(where, "unknown curve \"" + c + "\" (linear or stepped)");
}

}  // namespace

// Builds a SkeletonData from the document; throws FormatError with the place of the first fault.
class SkeletonDataParser {
public:
    // Holds both arguments by reference, so they have to outlive the parser. Parse uses it as a
    // temporary within one statement.
    SkeletonDataParser(SkeletonData& d, const SkeletonData::SpriteResolver& sprites) : d_(d), sprites_(sprites) {}

    void Read(const Json& root) {
        if (!root.is_object()) Fail("document", "the export must be a JSON object");
        if (!Member(root, "bones")) Fail("document", "\"bones\" is missing");
        // Slots name bones, skins name slots, and animations name bones, slots and attachments, so
        // each list has to be filled before the next stage looks names up in it.
        ReadBones(Array(root, "bones", "document"));
        ReadSlots(Array(root, "slots", "document"));
        ReadSkins(Array(root, "skins", "document"));
        ReadAnimations(Array(root, "animations", "document"));
    }

private:
    void ReadBones(const Json& bones) {
        if (bones.empty()) Fail("bones", "a skeleton needs at least one bone");
        for (std::size_t i = 0; i < bones.size(); ++i) {
            std::string where = "bones[" + std::to_string(i) + "]";
            const Json& b = bones[i];
            if (!b.is_object()) Fail(where, "must be an object");
            BoneData bd;
            bd.index = int(i);
            bd.name = String(b, "name", where, true);
            // The bone is not in the list yet, so a match here is a true duplicate. For the same
            // reason the parent lookup below cannot find the bone itself or a later one. This
            // keeps each parent's index below its child's, which the Skeleton constructor and its
            // single transform pass depend on.
            if (d_.FindBoneIndex(bd.name) >= 0) Fail(where, "bone \"" + bd.name + "\" appears twice");
            std::string parent = String(b, "parent", where, false);
            if (!parent.empty()) {
                bd.parent = d_.FindBoneIndex(parent);
                if (bd.parent < 0) Fail(where, "parent \"" + parent + "\" is not an earlier bone");
            }
            bd.x = Number(b, "x", 0, where);
            bd.y = Number(b, "y", 0, where);
            bd.rotation = Number(b, "rotation", 0, where);
            bd.scaleX = Number(b, "scaleX", 1, where);
            bd.scaleY = Number(b, "scaleY", 1, where);
            d_.bones_.push_back(std::move(bd));
        }
    }

    void ReadSlots(const Json& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            std::string where = "slots[" + std::to_string(i) + "]";
            const Json& s = slots[i];
            if (!s.is_object()) Fail(where, "must be an object");
            SlotData sd;
            sd.index = int(i);
            sd.name = String(s, "name", where, true);
            if (d_.FindSlotIndex(sd.name) >= 0) Fail(where, "slot \"" + sd.name + "\" appears twice");
            std::string bone = String(s, "bone", where, true);
            sd.bone = d_.FindBoneIndex(bone);
            if (sd.bone < 0) Fail(where, "bone \"" + bone + "\" does not exist");
            // Only stored here: the skins are not read yet, so ReadSkins checks the name once they
            // are.
            sd.attachmentName = String(s, "attachment", where, false);
            sd.color = ColorField(s, "color", Color::white(), where);
            d_.slots_.push_back(std::move(sd));
        }
    }

    void ReadSkins(const Json& skins) {
        for (std::size_t i = 0; i < skins.size(); ++i) {
            std::string where = "skins[" + std::to_string(i) + "]";
            const Json& s = skins[i];
            if (!s.is_object()) Fail(where, "must be an object");
            auto skin = std::make_unique<Skin>();
            skin->name_ = String(s, "name", where, false);
            // The first skin without a name becomes "default"; later ones take their position, so
            // an unnamed third skin is "skin2".
            if (skin->name_.empty()) skin->name_ = i == 0 ? "default" : "skin" + std::to_string(i);
            skin->owner_ = &d_;
            if (const Json* atts = Member(s, "attachments")) {
                if (!atts->is_object()) Fail(where, "\"attachments\" must be an object keyed by slot name");
                for (auto it = atts->begin(); it != atts->end(); ++it) {
                    std::string swhere = where + ".attachments." + it.key();
                    int slot = d_.FindSlotIndex(it.key());
                    if (slot < 0) Fail(swhere, "slot \"" + it.key() + "\" does not exist");
                    if (!it->is_object()) Fail(swhere, "must be an object keyed by attachment name");
                    // Lists a slot once per skin, however many attachments it has there.
                    if (std::find(skin->slots_.begin(), skin->slots_.end(), slot) == skin->slots_.end())
                        skin->slots_.push_back(slot);
                    for (auto a = it->begin(); a != it->end(); ++a)
                        AddAttachment(*skin, slot, a.key(), *a, swhere + "." + a.key());
                }
            }
            d_.skins_.push_back(std::move(skin));
        }
        // Checks the setup attachments that ReadSlots could not. A skeleton without skins passes
        // as long as no slot names one.
        for (const SlotData& sd : d_.slots_) {
            if (sd.attachmentName.empty()) continue;
            if (!d_.defaultSkin() || !d_.defaultSkin()->GetAttachment(sd.index, sd.attachmentName))
                Fail("slots[" + std::to_string(sd.index) + "]",
                     "setup attachment \"" + sd.attachmentName + "\" is not in the default skin");
        }
    }

    void AddAttachment(Skin& skin, int slot, const std::string& name, const Json& a, const std::string& where) {
        if (!a.is_object()) Fail(where, "must be an object");
        std::string type = String(a, "type", where, false);
        if (!type.empty() && type != "region") Fail(where, "unknown attachment type \"" + type + "\"");
        auto r = std::make_shared<RegionAttachment>(name, &d_);
        r->spriteName = String(a, "sprite", where, false);
        // The sprite name falls back to the attachment's own name, so the export needs "sprite"
        // only where the two differ.
        if (r->spriteName.empty()) r->spriteName = name;
        // A null sprite is logged but does not stop the load; the attachment stays in the skin, so
        // animations can still refer to it by name.
        r->sprite = sprites_ ? sprites_(r->spriteName) : nullptr;
        if (!r->sprite)
            Log::Error("Skeleton data \"" + d_.name_ + "\": sprite \"" + r->spriteName + "\" of attachment \"" +
                       name + "\" not found; it draws nothing");
        r->x = Number(a, "x", 0, where);
        r->y = Number(a, "y", 0, where);
        r->rotation = Number(a, "rotation", 0, where);
        r->scaleX = Number(a, "scaleX", 1, where);
        r->scaleY = Number(a, "scaleY", 1, where);
        // The sprite's size is the default and the export can override either side: a 64 by 32
        // sprite with only "width" 100 gives 100 by 32. Without a sprite the default is 0.
        float w = r->sprite ? r->sprite->rect.width : 0, h = r->sprite ? r->sprite->rect.height : 0;
        r->width = Number(a, "width", w, where);
        r->height = Number(a, "height", h, where);
        r->color = ColorField(a, "color", Color::white(), where);
        // The key pairs slot and name, so two slots may each have an attachment of the same name,
        // while a repeat within one slot fails.
        auto key = std::make_pair(slot, name);
        if (skin.index_.count(key)) Fail(where, "attachment appears twice");
        // Stores the position the entry is about to take, so this line has to come before the
        // push_back. GetAttachment uses it to index the entries.
        skin.index_[key] = skin.entries_.size();
        skin.entries_.push_back({slot, name, std::move(r)});
    }

    // Reads one timeline: checks that times ascend, stretches the animation's duration to the last
    // key and lets readValue build each key from its object and time. Keys at 0, 0.5, 0.5 and 1.2
    // pass and raise a shorter duration to 1.2. An empty array gives an empty timeline.
    template <class Key, class Fn>
    std::vector<Key> Keys(const Json& keys, const std::string& where, Animation& anim, Fn readValue) {
        if (!keys.is_array()) Fail(where, "keys must be an array");
        std::vector<Key> out;
        float last = -1;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string kwhere = where + "[" + std::to_string(i) + "]";
            const Json& k = keys[i];
            if (!k.is_object()) Fail(kwhere, "a key must be an object");
            float t = Number(k, "time", 0, kwhere);
            if (t < 0) Fail(kwhere, "\"time\" must not be negative");
            // Equal times are allowed; only a step back fails. The starting value of -1 lies below
            // each valid time, so the first key passes.
            if (t < last) Fail(kwhere, "keys must be in ascending time");
            last = t;
            anim.duration = std::max(anim.duration, t);
            out.push_back(readValue(k, t, kwhere));
        }
        return out;
    }

    void ReadAnimations(const Json& anims) {
        for (std::size_t i = 0; i < anims.size(); ++i) {
            std::string where = "animations[" + std::to_string(i) + "]";
            const Json& a = anims[i];
            if (!a.is_object()) Fail(where, "must be an object");
            Animation anim;
            anim.name = String(a, "name", where, true);
            where = "animation \"" + anim.name + "\"";
            // The place in error messages now uses the animation's name instead of its index,
            // which is easier to find in the export.
            if (d_.FindAnimation(anim.name)) Fail(where, "appears twice");
            const Json& bones = Array(a, "bones", where);
            for (std::size_t b = 0; b < bones.size(); ++b) {
                std::string bwhere = where + ".bones[" + std::to_string(b) + "]";
                const Json& bt = bones[b];
                if (!bt.is_object()) Fail(bwhere, "must be an object");
                std::string boneName = String(bt, "bone", bwhere, true);
                int bone = d_.FindBoneIndex(boneName);
                if (bone < 0) Fail(bwhere, "bone \"" + boneName + "\" does not exist");
                if (const Json* k = Member(bt, "rotate"))
                    anim.rotates.push_back({bone, Keys<FloatKey>(*k, bwhere + ".rotate", anim,
                        [&](const Json& key, float t, const std::string& w) {
                            return FloatKey{t, Number(key, "value", 0, w), Curve(key, w)};
                        })});
                // Makes a key reader whose missing components take the given default. With only
                // "x" 2 in a key, a translation becomes (2, 0) and a scale (2, 1). The default is
                // captured by value because the inner function outlives the call that made it.
                auto vec = [&](float def) {
                    return [&, def](const Json& key, float t, const std::string& w) {
                        return Vector2Key{t, {Number(key, "x", def, w), Number(key, "y", def, w)}, Curve(key, w)};
                    };
                };
                if (const Json* k = Member(bt, "translate"))
                    anim.translates.push_back({bone, Keys<Vector2Key>(*k, bwhere + ".translate", anim, vec(0))});
                if (const Json* k = Member(bt, "scale"))
                    anim.scales.push_back({bone, Keys<Vector2Key>(*k, bwhere + ".scale", anim, vec(1))});
            }
            const Json& slots = Array(a, "slots", where);
            for (std::size_t s = 0; s < slots.size(); ++s) {
                std::string swhere = where + ".slots[" + std::to_string(s) + "]";
                const Json& st = slots[s];
                if (!st.is_object()) Fail(swhere, "must be an object");
                std::string slotName = String(st, "slot", swhere, true);
                int slot = d_.FindSlotIndex(slotName);
                if (slot < 0) Fail(swhere, "slot \"" + slotName + "\" does not exist");
                if (const Json* k = Member(st, "attachment"))
                    anim.attachments.push_back({slot, Keys<AttachmentKey>(*k, swhere + ".attachment", anim,
                        [&](const Json& key, float t, const std::string& w) {
                            std::string n = String(key, "name", w, false);
                            // An empty name is accepted without a lookup. Other names have to
                            // exist in the default skin for this slot; the same name under another
                            // slot does not count.
                            if (!n.empty() && (!d_.defaultSkin() || !d_.defaultSkin()->GetAttachment(slot, n)))
                                Fail(w, "attachment \"" + n + "\" is not in the default skin for this slot");
                            return AttachmentKey{t, n};
                        })});
                if (const Json* k = Member(st, "color"))
                    anim.colors.push_back({slot, Keys<ColorKey>(*k, swhere + ".color", anim,
                        [&](const Json& key, float t, const std::string& w) {
                            // The colour is mandatory in a key, so the white passed as fallback
                            // below is not reached.
                            if (!Member(key, "color")) Fail(w, "\"color\" is missing");
                            return ColorKey{t, ColorField(key, "color", Color::white(), w), Curve(key, w)};
                        })});
            }
            // Events go through the same reader as the timelines, so they are in ascending time
            // and a late event lengthens the animation.
            anim.events = Keys<EventKey>(Array(a, "events", where), where + ".events", anim,
                [&](const Json& key, float t, const std::string& w) {
                    EventData e;
                    e.name = String(key, "name", w, true);
                    float iv = Number(key, "int", 0, w);
                    if (iv != std::floor(iv)) Fail(w, "\"int\" must be a whole number");
                    e.intValue = int(iv);
                    e.floatValue = Number(key, "float", 0, w);
                    e.stringValue = String(key, "string", w, false);
                    return EventKey{t, std::move(e)};
                });
            // Has to come after all keys are read, because a stated duration replaces the one they
            // gave, in either direction: with the last key at 1.2, a stated 2 adds a hold and a
            // stated 1 ends before that key.
            if (Member(a, "duration")) {
                float dur = Number(a, "duration", 0, where);
                if (dur < 0) Fail(where, "\"duration\" must not be negative");
                anim.duration = dur;
            }
            d_.animations_.push_back(std::move(anim));
        }
    }

    SkeletonData& d_;
    const SkeletonData::SpriteResolver& sprites_;
};

bool ParseHexColor(std::string_view text, Color& out) { return ParseColor(text, kSkeletonColors, out); }

// Corners in bone space, from bottom left through top left and top right to bottom right when
// neither rotated nor mirrored. A 4 by 2 region at (10, 0) with scale 1 gives (8, -1), (8, 1),
// (12, 1), (12, -1).
std::array<Vector2, 4> RegionAttachment::LocalCorners() const {
    Matrix2D m = Matrix2D::TRS({x, y}, rotation, {scaleX, scaleY});
    float hw = width / 2, hh = height / 2;
    return {m.Apply({-hw, -hh}), m.Apply({-hw, hh}), m.Apply({hw, hh}), m.Apply({hw, -hh})};
}

// Returns null when the slot has no attachment of that name in this skin. The owning data has to
// be held by a shared_ptr already, as shared_from_this throws otherwise.
AttachmentPtr Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = index_.find(std::make_pair(slotIndex, std::string(name)));
    if (it == index_.end()) return nullptr;
    // Aliasing pointer: whoever holds the attachment holds its skeleton data.
    return AttachmentPtr(owner_->shared_from_this(), entries_[it->second].attachment.get());
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view jsonText, std::string name,
                                                        const SpriteResolver& sprites) {
    // Created as a shared_ptr before parsing, because the parser's own checks call GetAttachment,
    // which needs shared ownership in place.
    auto data = std::make_shared<SkeletonData>();
    data->name_ = std::move(name);
    data->json_ = std::string(jsonText);
    // Comes before Json::parse, so text nested too deeply is turned down without building a
    // document from it.
    if (!JsonDepthWithin(jsonText)) {
        Log::Error("Skeleton data \"" + data->name_ + "\" is malformed: " + JsonTooDeepMessage());
        return nullptr;
    }
    // Both handlers return null, which drops the partly filled data. Exceptions of other kinds
    // pass through to the caller.
    try {
        Json root = Json::parse(jsonText);
        SkeletonDataParser(*data, sprites).Read(root);
    } catch (const Json::exception& e) {
        Log::Error("Skeleton data \"" + data->name_ + "\" is not valid JSON: " + e.what());
        return nullptr;
    } catch (const FormatError& e) {
        Log::Error("Skeleton data \"" + data->name_ + "\" is malformed: " + e.what());
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFromBundle(AssetBundle& bundle, std::string_view assetName) {
    auto text = bundle.LoadAsset<TextAsset>(assetName);
    if (!text) {
        Log::Error("Skeleton data \"" + std::string(assetName) + "\" not found in bundle " + bundle.source());
        return nullptr;
    }
    // Capturing the bundle by reference is enough, since the resolver is used only while Parse
    // runs.
    return Parse(text->text(), std::string(assetName),
                 [&bundle](const std::string& sprite) { return bundle.LoadAsset<Sprite>(sprite); });
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFromFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::string text, why;
    if (!ReadFileChecked(path, text, &why)) {
        Log::Error("Skeleton data file not found: " + path + " (" + why + ")");
        return nullptr;
    }
    fs::path folder = fs::path(path).parent_path();
    // Turns a sprite name into a sprite from disk: "hero" loads hero.png from the export's folder.
    // Each null returned here reaches AddAttachment, which logs the missing sprite.
    auto resolve = [folder](const std::string& spriteName) -> std::shared_ptr<Sprite> {
        // Sprite names are file names in the export's folder; anything that could leave it is refused.
        if (spriteName.empty() || spriteName.find('/') != std::string::npos ||
            spriteName.find('\\') != std::string::npos || spriteName == "." || spriteName == "..")
            return nullptr;
        fs::path png = folder / (spriteName + ".png");
        // The overload with an error code reports a failed file query as "does not exist" instead
        // of throwing.
        std::error_code ec;
        if (!fs::exists(png, ec)) return nullptr;
        auto tex = LoadPngFile(png.string());
        if (!tex) return nullptr;
        auto sprite = Sprite::Create(tex, spriteName);
        fs::path meta = folder / (spriteName + ".sprite.json");
        std::string metaText, error;
        // The metadata file is optional. One that can't be read or applied is logged, and the
        // sprite is still returned. It is applied before returning because AddAttachment then
        // reads the sprite's rect for the default size.
        if (fs::exists(meta, ec)) {
            if (!ReadFileChecked(meta.string(), metaText, &error))
                Log::Error("Sprite metadata " + meta.string() + ": " + error);
            else if (!ApplySpriteMetadata(*sprite, metaText, error))
                Log::Error("Sprite metadata " + meta.string() + ": " + error);
        }
        return sprite;
    };
    // The data is named after the file without folder or extension, so "art/hero.json" becomes
    // "hero" in log messages.
    return Parse(text, fs::path(path).stem().string(), resolve);
}

// A linear search, with -1 for no match. The parser also calls it on the half-filled list to
// detect duplicates and to resolve parents.
int SkeletonData::FindBoneIndex(std::string_view name) const {
    for (const auto& b : bones_)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (const auto& s : slots_)
        if (s.name == name) return s.index;
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// The pointer refers into this data's own list, so whoever keeps it has to keep the data alive
// too, as TrackEntry does.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// The constructor already applies the setup pose and world transforms, so the bounds can be read
// directly. It needs data held by a shared_ptr, and each call builds a whole temporary skeleton,
// so keep the result if it is needed often.
Rect SkeletonData::SetupBounds() const {
    Skeleton skeleton(shared_from_this());
    return skeleton.GetBounds();
}

}  // namespace engine
