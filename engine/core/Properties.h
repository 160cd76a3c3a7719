#pragma once
// One list of a component's template properties, walked by reading, writing and cloning alike (a clone is
// the original written and read back), so a property is declared once. A component that has a list
// overrides `Properties()` and nothing else; `Component::WriteProperties` / `ReadProperties` walk it.
//
//     const PropertyList<Image>& Image::Fields() {
//         static const PropertyList<Image> list = PropertyList<Image>(Graphic::Fields())  // the base's first
//             .Field("fillAmount", &Image::fillAmount_, Clamp01)           // adjusted after a read
//             .Field("imageType", &Image::type_)                           // enums by their EnumNames
//             .Then([](Image& i) { i.SetLayoutDirty(); });                 // runs at this point of a read
//         return list;
//     }
//
// Plain members use `PropertyCodec<T>` (numbers, bools, text, colours, vectors, enumerations, Refs);
// anything else is a `Custom` entry with its own write and read. A component may still override
// Write/ReadProperties by hand; its subclasses then do the same.
#include <array>
#include <concepts>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {

// The names of an enumeration's values in value order, given once per enumeration:
//     template <> struct engine::EnumNames<Image::Type> {
//         static constexpr std::array names{"Simple", "Sliced", "Tiled", "Filled"};
//     };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <NamedEnum E>
std::span<const char* const> NamesOf() {
    return EnumNames<E>::names;
}

// The name of `value`, or nothing for a value outside the list.
template <NamedEnum E>
std::optional<std::string_view> EnumName(E value) {
    auto names = NamesOf<E>();
    auto i = std::size_t(int(value));
    if (int(value) < 0 || i >= names.size()) return std::nullopt;
    return names[i];
}
// The value of `name`, or nothing.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    auto names = NamesOf<E>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return E(int(i));
    return std::nullopt;
}

// How a template holds colours: [r, g, b(, a)] numbers, or hexadecimal "rgb", "rgba", "rrggbb" or
// "rrggbbaa" with an optional "#".
inline constexpr ColorForms kTemplateColors{.hash = ColorForms::Hash::Optional, .shortHex = true, .arrays = true};

// Template values of one C++ type. `Read` gives false (and leaves the value) when the JSON does not fit.
template <class T>
struct PropertyCodec;

template <>
struct PropertyCodec<float> {
    static nlohmann::json Write(float v) { return v; }
    static bool Read(const nlohmann::json& j, float& v) {
        if (!j.is_number()) return false;
        v = j.get<float>();
        return true;
    }
};
template <>
struct PropertyCodec<int> {
    static nlohmann::json Write(int v) { return v; }
    static bool Read(const nlohmann::json& j, int& v) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (d < -2147483648.0 || d > 2147483647.0) return false;
        v = int(d);
        return true;
    }
};
template <>
struct PropertyCodec<bool> {
    static nlohmann::json Write(bool v) { return v; }
    static bool Read(const nlohmann::json& j, bool& v) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
};
template <>
struct PropertyCodec<std::string> {
    static nlohmann::json Write(const std::string& v) { return v; }
    static bool Read(const nlohmann::json& j, std::string& v) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
};
template <>
struct PropertyCodec<Color> {
    static nlohmann::json Write(Color c) { return ColorToJson(c); }
    static bool Read(const nlohmann::json& j, Color& v) { return ParseColorJson(j, kTemplateColors, v); }
};
template <>
struct PropertyCodec<Vector2> {
    static nlohmann::json Write(Vector2 v) { return nlohmann::json::array({v.x, v.y}); }
    static bool Read(const nlohmann::json& j, Vector2& v) {
        if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) {
            v = {j[0].get<float>(), j[1].get<float>()};
            return true;
        }
        if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
            v = {j["x"].get<float>(), j["y"].get<float>()};
            return true;
        }
        return false;
    }
};
// Enumerations by name; a number in range is read too, and a value outside the names is written as its number.
template <NamedEnum E>
struct PropertyCodec<E> {
    static nlohmann::json Write(E v) {
        if (auto name = EnumName(v)) return std::string(*name);
        return int(v);
    }
    static bool Read(const nlohmann::json& j, E& v) {
        if (j.is_number_integer()) {
            int i = j.get<int>();
            if (i < 0 || std::size_t(i) >= NamesOf<E>().size()) return false;
            v = E(i);
            return true;
        }
        if (!j.is_string()) return false;
        auto e = EnumFromName<E>(j.get_ref<const std::string&>());
        if (!e) return false;
        v = *e;
        return true;
    }
};

namespace props_detail {
// The path in `in[key]` (an error naming the template when it is not text); empty for none.
std::string RefPath(const nlohmann::json& in, const char* key, TemplateContext& ctx);
template <class T>
concept Codec = requires(const nlohmann::json& j, T& v) {
    { PropertyCodec<T>::Read(j, v) } -> std::same_as<bool>;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using type = T;
};
}  // namespace props_detail

// The type-erased side Component sees.
class PropertyListBase {
public:
    virtual ~PropertyListBase() = default;
    virtual void Write(const Component& c, nlohmann::json& out, const TemplateContext& ctx) const = 0;
    virtual void Read(Component& c, const nlohmann::json& in, TemplateContext& ctx) const = 0;
};

template <class C>
class PropertyList final : public PropertyListBase {
public:
    using WriteFn = std::function<void(const C&, nlohmann::json&, const TemplateContext&)>;
    using ReadFn = std::function<void(C&, const nlohmann::json&, TemplateContext&)>;

    PropertyList() = default;
    // Starts with every entry of a base class's list, in its order.
    template <class B>
        requires(std::is_base_of_v<B, C> && !std::is_same_v<B, C>)
    explicit PropertyList(const PropertyList<B>& base) {
        for (const auto& e : base.entries()) {
            Entry mine;
            mine.key = e.key;
            if (e.write) mine.write = [w = e.write](const C& c, nlohmann::json& o, const TemplateContext& x) { w(c, o, x); };
            if (e.read) mine.read = [r = e.read](C& c, const nlohmann::json& i, TemplateContext& x) { r(c, i, x); };
            entries_.push_back(std::move(mine));
        }
    }

    // A member read and written by its type's codec. `adjust` runs on the value after a successful read
    // (clamping); a Ref is written only when it is set, and read once the whole tree exists.
    template <class T, class Adjust = std::nullptr_t>
    PropertyList& Field(const char* key, T C::*member, Adjust adjust = nullptr) {
        return Add<T>(key, [member](C& c) -> T& { return c.*member; }, adjust);
    }
    // A member of a member (`&Text::style_, &TextStyle::fontSize`).
    template <class S, class T, class Adjust = std::nullptr_t>
    PropertyList& Field(const char* key, S C::*outer, T S::*inner, Adjust adjust = nullptr) {
        return Add<T>(key, [outer, inner](C& c) -> T& { return (c.*outer).*inner; }, adjust);
    }
    // The same, written only when it differs from `unlessEqual` (a default the template may leave out).
    template <class T, class Adjust = std::nullptr_t>
    PropertyList& FieldUnless(const char* key, T C::*member, T unlessEqual, Adjust adjust = nullptr) {
        Field(key, member, adjust);
        return OnlyWhen([member, unlessEqual](const C& c) { return !(c.*member == unlessEqual); });
    }
    template <class S, class T, class Adjust = std::nullptr_t>
    PropertyList& FieldUnless(const char* key, S C::*outer, T S::*inner, T unlessEqual, Adjust adjust = nullptr) {
        Field(key, outer, inner, adjust);
        return OnlyWhen([outer, inner, unlessEqual](const C& c) { return !((c.*outer).*inner == unlessEqual); });
    }
    // An entry with its own writing and reading (either may be empty).
    PropertyList& Custom(const char* key, WriteFn write, ReadFn read) {
        entries_.push_back({key, std::move(write), std::move(read)});
        return *this;
    }
    // Entries a helper adds (`uiprops::Asset(...)`): `add(list)`.
    template <class Add>
        requires std::invocable<Add, PropertyList&>
    PropertyList& With(Add add) {
        add(*this);
        return *this;
    }
    // Runs at this point of every read (the dirty marks a read ends with).
    PropertyList& Then(std::function<void(C&)> fn) {
        entries_.push_back({"", nullptr, [fn = std::move(fn)](C& c, const nlohmann::json&, TemplateContext&) { fn(c); }});
        return *this;
    }

    void Write(const Component& c, nlohmann::json& out, const TemplateContext& ctx) const override {
        const C& self = static_cast<const C&>(c);
        for (const auto& e : entries_)
            if (e.write) e.write(self, out, ctx);
    }
    void Read(Component& c, const nlohmann::json& in, TemplateContext& ctx) const override {
        C& self = static_cast<C&>(c);
        for (const auto& e : entries_)
            if (e.read) e.read(self, in, ctx);
    }

    struct Entry {
        const char* key = "";
        WriteFn write;
        ReadFn read;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    template <class T, class Get, class Adjust>
    PropertyList& Add(const char* key, Get get, Adjust adjust) {
        Entry e;
        e.key = key;
        if constexpr (props_detail::IsRef<T>::value) {
            using Target = typename props_detail::IsRef<T>::type;
            e.write = [key, get](const C& c, nlohmann::json& out, const TemplateContext& ctx) {
                if (const T& r = get(const_cast<C&>(c)); r) out[key] = ctx.PathOf(r.get());
            };
            e.read = [key, get](C& c, const nlohmann::json& in, TemplateContext& ctx) {
                std::string path = props_detail::RefPath(in, key, ctx);
                if (path.empty()) return;
                T* slot = &get(c);  // the component outlives reference resolution
                ctx.ResolvePath(std::move(path), [slot](GameObject* g) {
                    if constexpr (std::is_same_v<Target, GameObject>) *slot = g;
                    else *slot = g ? g->template GetComponent<Target>() : nullptr;
                });
            };
        } else {
            static_assert(props_detail::Codec<T>, "no PropertyCodec for this member type: use Custom");
            e.write = [key, get](const C& c, nlohmann::json& out, const TemplateContext&) {
                out[key] = PropertyCodec<T>::Write(get(const_cast<C&>(c)));
            };
            e.read = [key, get, adjust](C& c, const nlohmann::json& in, TemplateContext&) {
                auto it = in.find(key);
                if (it == in.end()) return;
                T& v = get(c);
                if (!PropertyCodec<T>::Read(*it, v)) return;
                if constexpr (!std::is_same_v<Adjust, std::nullptr_t>) v = adjust(v);
            };
        }
        entries_.push_back(std::move(e));
        return *this;
    }
    // Writes the last entry only when `when` holds.
    template <class When>
    PropertyList& OnlyWhen(When when) {
        auto& w = entries_.back().write;
        w = [w = std::move(w), when](const C& c, nlohmann::json& out, const TemplateContext& ctx) {
            if (when(c)) w(c, out, ctx);
        };
        return *this;
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
