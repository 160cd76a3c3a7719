#pragma once
// One list of a saved record's fields, walked by the class description, by writing and by reading by name
// alike, so a field is declared once. A record derives from `Record<Self>` and defines
//
//     const Zelt::RecordFields<LocalRoomData>& LocalRoomData::Fields() {
//         static const Zelt::RecordFields<LocalRoomData> f = Zelt::RecordFields<LocalRoomData>("LocalRoomData")
//             .Add("BGID", &LocalRoomData::BGID)
//             .Add("localRoomDataItems", &LocalRoomData::localRoomDataItems);
//         return f;
//     }
//
// The class is described with the fields in list order and then the base's "SaveID". Each C++ type has one
// stream form (RecordCodec below): int Int32, float Single, bool Boolean, std::optional<std::string> a
// string or null, std::vector<int> a runtime List<int> (null reads as empty), std::optional<std::vector<int>>
// the same with null kept apart, an enumeration an object of its class with `value__` (a plain Int32 is read
// too), std::vector<R> of another record a List<R> (null entries dropped). An enumeration's stream class is
// the `type` of its `Zelt::EnumNames` specialisation, the one that names it on the event bus too.
//
// Reading is strict: a member that is present must have its declared shape, else the whole record reads as
// nothing; an absent member (an older record) keeps its value.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/events/EnumNames.h"
#include "framework/storage/LocalData.h"
#include "framework/storage/LocalDataManager.h"

namespace Zelt {

namespace record_detail {
namespace nrbf = engine::nrbf;

// An enumeration's class in the stream is the type name its EnumNames gives (framework/events/EnumNames.h).
template <class E>
concept RecordEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::type } -> std::convertible_to<std::string_view>;
};
template <class R>
concept NestedRecord = std::is_base_of_v<LocalData, R> && requires { R::Fields(); };

bool IsPrimitive(const nrbf::Value& v, nrbf::PrimitiveType p);
// The first `_size` entries of a runtime List<element>; null when the object is no such list.
const nrbf::Array* ListItems(const nrbf::Object& list, std::string_view element, std::size_t& size);
std::optional<std::vector<int>> IntListOf(const nrbf::Value& v, bool& ok);
bool EnumValue(const nrbf::Value& v, std::string_view enumClass, std::int32_t& out);
nrbf::Value String(nrbf::Document& doc, const std::optional<std::string>& s);
nrbf::Value Ints(nrbf::Document& doc, const std::vector<int>& list);
}  // namespace record_detail

// The stream form of one C++ type: its member type, writing, and strict reading of a present value.
template <class T>
struct RecordCodec;

template <>
struct RecordCodec<int> {
    static engine::nrbf::MemberType Type() { return engine::nrbf::MemberType::Int32(); }
    static engine::nrbf::Value Write(engine::nrbf::Document&, int v) { return engine::nrbf::Value::Int32(v); }
    static bool Read(const engine::nrbf::Value& v, int& out) {
        if (!record_detail::IsPrimitive(v, engine::nrbf::PrimitiveType::Int32)) return false;
        out = v.AsInt32();
        return true;
    }
};
template <>
struct RecordCodec<float> {
    static engine::nrbf::MemberType Type() { return engine::nrbf::MemberType::Single(); }
    static engine::nrbf::Value Write(engine::nrbf::Document&, float v) { return engine::nrbf::Value::Single(v); }
    static bool Read(const engine::nrbf::Value& v, float& out) {
        if (!record_detail::IsPrimitive(v, engine::nrbf::PrimitiveType::Single)) return false;
        out = v.AsSingle();
        return true;
    }
};
template <>
struct RecordCodec<bool> {
    static engine::nrbf::MemberType Type() { return engine::nrbf::MemberType::Bool(); }
    static engine::nrbf::Value Write(engine::nrbf::Document&, bool v) { return engine::nrbf::Value::Bool(v); }
    static bool Read(const engine::nrbf::Value& v, bool& out) {
        if (!record_detail::IsPrimitive(v, engine::nrbf::PrimitiveType::Boolean)) return false;
        out = v.AsBool();
        return true;
    }
};
template <>
struct RecordCodec<std::optional<std::string>> {
    static engine::nrbf::MemberType Type() { return engine::nrbf::MemberType::String(); }
    static engine::nrbf::Value Write(engine::nrbf::Document& d, const std::optional<std::string>& v) {
        return record_detail::String(d, v);
    }
    static bool Read(const engine::nrbf::Value& v, std::optional<std::string>& out) {
        if (v.isNull()) {
            out.reset();
            return true;
        }
        if (!v.AsString()) return false;
        out = *v.AsString();
        return true;
    }
};
template <>
struct RecordCodec<std::optional<std::vector<int>>> {
    static engine::nrbf::MemberType Type() { return engine::nrbf::MemberType::IntList(); }
    static engine::nrbf::Value Write(engine::nrbf::Document& d, const std::optional<std::vector<int>>& v) {
        return v ? record_detail::Ints(d, *v) : engine::nrbf::Value::Null();
    }
    static bool Read(const engine::nrbf::Value& v, std::optional<std::vector<int>>& out) {
        bool ok = false;
        auto list = record_detail::IntListOf(v, ok);
        if (ok) out = std::move(list);
        return ok;
    }
};
template <>
struct RecordCodec<std::vector<int>> {
    static engine::nrbf::MemberType Type() { return engine::nrbf::MemberType::IntList(); }
    static engine::nrbf::Value Write(engine::nrbf::Document& d, const std::vector<int>& v) {
        return record_detail::Ints(d, v);
    }
    static bool Read(const engine::nrbf::Value& v, std::vector<int>& out) {
        bool ok = false;
        auto list = record_detail::IntListOf(v, ok);
        if (ok) out = list ? std::move(*list) : std::vector<int>{};
        return ok;
    }
};
template <record_detail::RecordEnum E>
struct RecordCodec<E> {
    static std::string ClassName() { return std::string(EnumNames<E>::type); }
    static engine::nrbf::MemberType Type() { return engine::nrbf::MemberType::Class(ClassName()); }
    static engine::nrbf::Value Write(engine::nrbf::Document& d, E v) {
        return d.Enum(EnumNames<E>::type, std::int32_t(v));
    }
    static bool Read(const engine::nrbf::Value& v, E& out) {
        std::int32_t i = 0;
        if (!record_detail::EnumValue(v, EnumNames<E>::type, i)) return false;
        out = E(i);
        return true;
    }
};
// A list of another record: each entry is written as that record, null entries of a stored list are dropped,
// and every other entry must be an object of the record's class.
template <record_detail::NestedRecord R>
struct RecordCodec<std::vector<R>> {
    static engine::nrbf::MemberType Type() { return engine::nrbf::MemberType::ClassList(R::Fields().className()); }
    static engine::nrbf::Value Write(engine::nrbf::Document& d, const std::vector<R>& items) {
        std::vector<engine::nrbf::Object*> objects;
        objects.reserve(items.size());
        for (const auto& item : items) objects.push_back(item.WriteRecord(d));
        return d.ClassList(R::Fields().className(), objects, engine::nrbf::Document::GrownCapacity(items.size()),
                           std::int32_t(items.size()));
    }
    static bool Read(const engine::nrbf::Value& v, std::vector<R>& out) {
        namespace nrbf = engine::nrbf;
        out.clear();
        if (v.isNull()) return true;
        if (v.kind != nrbf::Value::Kind::Object || !v.object) return false;
        const std::string& cls = R::Fields().className();
        std::size_t n = 0;
        const nrbf::Array* a = record_detail::ListItems(*v.object, cls, n);
        if (!a || a->element.kind == nrbf::BinaryType::Primitive) return false;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const nrbf::Value& e = a->values[i];
            if (e.isNull()) continue;
            if (e.kind != nrbf::Value::Kind::Object || !e.object || !e.object->cls || e.object->cls->name != cls)
                return false;
            R item;
            if (!item.ReadRecord(*e.object)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }
    static void Register() { R::Fields().RegisterClasses(); }
};

template <class Self>
class RecordFields {
public:
    explicit RecordFields(std::string className) : className_(std::move(className)) {
        class_.name = className_;
        class_.library = std::string(engine::nrbf::kGameLibrary);
        class_.memberNames.push_back("SaveID");
        class_.memberTypes.push_back(engine::nrbf::MemberType::Int32());
    }

    template <class T>
    RecordFields& Add(std::string name, T Self::*member) {
        using Codec = RecordCodec<T>;
        Field f;
        f.name = name;
        f.type = Codec::Type();
        f.write = [member](const Self& r, engine::nrbf::Document& d) { return Codec::Write(d, r.*member); };
        f.read = [member](Self& r, const engine::nrbf::Value& v) { return Codec::Read(v, r.*member); };
        if constexpr (requires { Codec::Register(); }) f.registerClasses = [] { Codec::Register(); };
        else if constexpr (requires { Codec::ClassName(); }) f.registerClasses = [] { LocalDataManager::RegisterRecordClass(Codec::ClassName()); };
        class_.memberNames.insert(class_.memberNames.end() - 1, f.name);
        class_.memberTypes.insert(class_.memberTypes.end() - 1, f.type);
        fields_.push_back(std::move(f));
        return *this;
    }

    const std::string& className() const { return className_; }
    // The class description: the fields in list order, then "SaveID".
    const engine::nrbf::ClassInfo& Class() const { return class_; }
    engine::nrbf::Object* Write(const Self& record, engine::nrbf::Document& doc) const {
        engine::nrbf::Object* o = doc.NewObject(&Class());
        auto& v = o->values;
        for (std::size_t i = 0; i < fields_.size(); ++i) v[i] = fields_[i].write(record, doc);
        v[fields_.size()] = engine::nrbf::Value::Int32(record.SaveID);
        return o;
    }
    bool Read(Self& record, const engine::nrbf::Object& o) const {
        for (const auto& f : fields_)
            if (const engine::nrbf::Value* v = o.Get(f.name); v && !f.read(record, *v)) return false;
        const engine::nrbf::Value* id = o.Get("SaveID");
        return !id || RecordCodec<int>::Read(*id, record.SaveID);
    }
    // Registers the record's class, and those of the enumerations and records its fields hold, with the
    // record reader.
    void RegisterClasses() const {
        LocalDataManager::RegisterRecordClass(className_);
        for (const auto& f : fields_)
            if (f.registerClasses) f.registerClasses();
    }

private:
    struct Field {
        std::string name;
        engine::nrbf::MemberType type;
        std::function<engine::nrbf::Value(const Self&, engine::nrbf::Document&)> write;
        std::function<bool(Self&, const engine::nrbf::Value&)> read;
        std::function<void()> registerClasses;
    };
    std::string className_;
    std::vector<Field> fields_;
    engine::nrbf::ClassInfo class_;
};

// A saved record whose class, writing and reading walk `Self::Fields()`.
template <class Self>
class Record : public LocalData {
public:
    std::string_view RecordClassName() const override { return Self::Fields().className(); }
    engine::nrbf::Object* WriteRecord(engine::nrbf::Document& doc) const override {
        return Self::Fields().Write(static_cast<const Self&>(*this), doc);
    }
    bool ReadRecord(const engine::nrbf::Object& object) override {
        return Self::Fields().Read(static_cast<Self&>(*this), object);
    }
};

}  // namespace Zelt
