#include "engine/storage/Nrbf.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>

namespace engine::nrbf {

// ---------------------------------------------------------------------------------------------------------
// Types and values

MemberType MemberType::IntList() { return SystemClass(IntListClassName()); }
MemberType MemberType::ClassList(std::string_view elementClass) {
    return SystemClass(ClassListClassName(elementClass));
}

std::string IntListClassName() {
    return "System.Collections.Generic.List`1[[System.Int32, " + std::string(kCoreLibrary) + "]]";
}
std::string ClassListClassName(std::string_view elementClass, std::string_view library) {
    return "System.Collections.Generic.List`1[[" + std::string(elementClass) + ", " + std::string(library) + "]]";
}

int ClassInfo::IndexOf(std::string_view member) const {
    std::size_t n = memberNames.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = cursor_ + k < n ? cursor_ + k : cursor_ + k - n;
        if (memberNames[i] == member) {
            cursor_ = i + 1 < n ? i + 1 : 0;
            return int(i);
        }
    }
    return -1;
}

Value Value::Bool(bool b) {
    Value v;
    v.kind = Kind::Primitive;
    v.primitive = PrimitiveType::Boolean;
    v.integer = b ? 1 : 0;
    return v;
}
Value Value::Int32(std::int32_t i) {
    Value v;
    v.kind = Kind::Primitive;
    v.primitive = PrimitiveType::Int32;
    v.integer = i;
    return v;
}
Value Value::Single(float f) {
    Value v;
    v.kind = Kind::Primitive;
    v.primitive = PrimitiveType::Single;
    v.real = f;
    return v;
}
Value Value::Of(Object* o) {
    Value v;
    if (o) {
        v.kind = Kind::Object;
        v.object = o;
    }
    return v;
}
Value Value::Of(Array* a) {
    Value v;
    if (a) {
        v.kind = Kind::Array;
        v.array = a;
    }
    return v;
}
bool Value::AsBool(bool fallback) const {
    return kind == Kind::Primitive && primitive == PrimitiveType::Boolean ? integer != 0 : fallback;
}
std::int32_t Value::AsInt32(std::int32_t fallback) const {
    return kind == Kind::Primitive && primitive == PrimitiveType::Int32 ? std::int32_t(integer) : fallback;
}
float Value::AsSingle(float fallback) const {
    return kind == Kind::Primitive && primitive == PrimitiveType::Single ? float(real) : fallback;
}

const Value* Object::Get(std::string_view member) const {
    if (!cls) return nullptr;
    int i = cls->IndexOf(member);
    return i < 0 || std::size_t(i) >= values.size() ? nullptr : &values[std::size_t(i)];
}
bool Object::Set(std::string_view member, Value v) {
    if (!cls) return false;
    int i = cls->IndexOf(member);
    if (i < 0 || std::size_t(i) >= values.size()) return false;
    values[std::size_t(i)] = v;
    return true;
}

MemberIndex::MemberIndex(const ClassInfo* cls, std::initializer_list<std::string_view> names)
    : cls_(cls), names_(names) {
    index_.reserve(names_.size());
    for (auto n : names_) index_.push_back(cls ? cls->IndexOf(n) : -1);
}
const Value* MemberIndex::Get(const Object& o, std::size_t k) const {
    if (o.cls != cls_) return o.Get(names_[k]);
    int i = index_[k];
    return i < 0 || std::size_t(i) >= o.values.size() ? nullptr : &o.values[std::size_t(i)];
}

// ---------------------------------------------------------------------------------------------------------
// Document

namespace {
// Objects that never move once made, in chunks (a deque allocates even when it stays empty).
template <class T>
class Pool {
public:
    template <class... A>
    T* Make(A&&... args) {
        if (left_ == 0) {
            std::size_t size = chunks_.empty() ? 8 : std::min<std::size_t>(chunkSize_ * 2, 1024);
            chunkSize_ = size;
            chunks_.push_back(std::make_unique<T[]>(size));
            next_ = chunks_.back().get();
            left_ = size;
        }
        --left_;
        T* t = next_++;
        if constexpr (sizeof...(A) > 0) *t = T(std::forward<A>(args)...);
        return t;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t chunkSize_ = 0, left_ = 0;
    T* next_ = nullptr;
};
}  // namespace

struct Document::Storage {
    // Member values of every object, in chunks that never move.
    std::vector<std::unique_ptr<Value[]>> valueChunks;
    std::size_t chunkLeft = 0;
    Value* chunkNext = nullptr;
    std::span<Value> Values(std::size_t n) {
        if (n == 0) return {};
        if (n > chunkLeft) {
            std::size_t size = std::max<std::size_t>(n, valueChunks.empty() ? 32 : 256);
            valueChunks.push_back(std::make_unique<Value[]>(size));
            chunkNext = valueChunks.back().get();
            chunkLeft = size;
        }
        std::span<Value> out(chunkNext, n);
        chunkNext += n;
        chunkLeft -= n;
        return out;
    }
    Pool<ClassInfo> classes;
    std::vector<std::shared_ptr<const ClassInfo>> sharedClasses;  // from the reader's cache
    Pool<Object> objects;
    Pool<Array> arrays;
    Pool<std::string> strings;
    // Classes the builder helpers made (kind 0 int list, 1 class list, 2 enumeration; the name of the
    // element or enumeration class), so each is described once per document.
    struct Helper {
        int kind;
        std::string name;
        const ClassInfo* cls;
    };
    std::vector<Helper> helperClasses;
};

Document::Document() : storage_(std::make_unique<Storage>()) {}
Document::~Document() = default;

const ClassInfo* Document::AddClass(ClassInfo info) { return storage_->classes.Make(std::move(info)); }
Object* Document::NewObject(const ClassInfo* cls) {
    Object* o = storage_->objects.Make();
    o->cls = cls;
    if (cls) o->values = storage_->Values(cls->memberNames.size());
    return o;
}
Array* Document::NewArray(MemberType element) {
    Array* a = storage_->arrays.Make();
    a->element = std::move(element);
    return a;
}
const std::string* Document::NewString(std::string_view s) {
    std::string* t = storage_->strings.Make();
    t->assign(s);
    return t;
}
Value Document::String(std::string_view s) {
    Value v;
    v.kind = Value::Kind::String;
    v.text = NewString(s);
    return v;
}

namespace {
template <class Make>
const ClassInfo* HelperClass(Document::Storage& st, int kind, std::string_view name, bool valueType, Make make) {
    for (auto& h : st.helperClasses)
        if (h.kind == kind && h.name == name) return h.cls;
    ClassInfo* cls = st.classes.Make(make());
    cls->valueType = valueType;
    st.helperClasses.push_back({kind, std::string(name), cls});
    return cls;
}
}  // namespace

Value Document::IntList(std::span<const std::int32_t> items, std::int32_t capacity, std::int32_t version) {
    const ClassInfo* cls = HelperClass(*storage_, 0, {}, false, [&] {
        ClassInfo c;
        c.name = IntListClassName();
        c.memberNames = {"_items", "_size", "_version"};
        c.memberTypes = {{BinaryType::PrimitiveArray, PrimitiveType::Int32, {}}, MemberType::Int32(),
                         MemberType::Int32()};
        return c;
    });
    Array* items_ = NewArray(MemberType::Int32());
    std::size_t cap = std::max<std::size_t>(items.size(), std::size_t(std::max(capacity, 0)));
    items_->ints.assign(items.begin(), items.end());
    items_->ints.resize(cap, 0);
    Object* list = NewObject(cls);
    list->values[0] = Value::Of(items_);
    list->values[1] = Value::Int32(std::int32_t(items.size()));
    list->values[2] = Value::Int32(version);
    return Value::Of(list);
}

Value Document::ClassList(std::string_view elementClass, std::span<Object* const> items, std::int32_t capacity,
                          std::int32_t version) {
    const ClassInfo* cls = HelperClass(*storage_, 1, elementClass, false, [&] {
        ClassInfo c;
        c.name = ClassListClassName(elementClass);
        c.memberNames = {"_items", "_size", "_version"};
        c.memberTypes = {MemberType::Class(std::string(elementClass) + "[]"), MemberType::Int32(),
                         MemberType::Int32()};
        return c;
    });
    Array* items_ = NewArray(MemberType::Class(std::string(elementClass)));
    std::size_t cap = std::max<std::size_t>(items.size(), std::size_t(std::max(capacity, 0)));
    items_->values.reserve(cap);
    for (Object* o : items) items_->values.push_back(Value::Of(o));
    items_->values.resize(cap);
    Object* list = NewObject(cls);
    list->values[0] = Value::Of(items_);
    list->values[1] = Value::Int32(std::int32_t(items.size()));
    list->values[2] = Value::Int32(version);
    return Value::Of(list);
}

Value Document::Enum(std::string_view enumClass, std::int32_t value) {
    const ClassInfo* cls = HelperClass(*storage_, 2, enumClass, true, [&] {
        ClassInfo c;
        c.name = std::string(enumClass);
        c.library = std::string(kGameLibrary);
        c.memberNames = {"value__"};
        c.memberTypes = {MemberType::Int32()};
        return c;
    });
    Object* o = NewObject(cls);
    o->values[0] = Value::Int32(value);
    return Value::Of(o);
}

std::int32_t Document::GrownCapacity(std::size_t size) {
    if (size == 0) return 0;
    if (size <= 4) return 4;
    if (size > (std::size_t(1) << 30)) return std::int32_t(size);
    return std::int32_t(std::bit_ceil(size));
}

std::vector<std::int32_t> Document::IntListOf(const Value* list) {
    if (!list || list->kind != Value::Kind::Object || !list->object) return {};
    const Object* o = list->object;
    const Value* items = o->Get("_items");
    const Value* size = o->Get("_size");
    if (!items || items->kind != Value::Kind::Array) return {};
    const Array* a = items->array;
    if (a->element.kind != BinaryType::Primitive || a->element.primitive != PrimitiveType::Int32) return {};
    std::size_t n = a->ints.size();
    if (size) n = std::min<std::size_t>(n, std::size_t(std::max(size->AsInt32(0), 0)));
    return {a->ints.begin(), a->ints.begin() + std::ptrdiff_t(n)};
}

std::vector<const Object*> Document::ObjectListOf(const Value* list) {
    std::vector<const Object*> out;
    if (!list || list->kind != Value::Kind::Object || !list->object) return out;
    const Object* o = list->object;
    const Value* items = o->Get("_items");
    const Value* size = o->Get("_size");
    if (!items || items->kind != Value::Kind::Array) return out;
    const Array* a = items->array;
    std::size_t n = a->values.size();
    if (size) n = std::min<std::size_t>(n, std::size_t(std::max(size->AsInt32(0), 0)));
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(a->values[i].kind == Value::Kind::Object ? a->values[i].object : nullptr);
    return out;
}

std::int32_t Document::EnumOf(const Value* v, std::int32_t fallback) {
    if (!v) return fallback;
    if (v->kind == Value::Kind::Primitive) return v->AsInt32(fallback);
    if (v->kind == Value::Kind::Object && v->object) {
        const Value* inner = v->object->Get("value__");
        if (inner) return inner->AsInt32(fallback);
    }
    return fallback;
}

// ---------------------------------------------------------------------------------------------------------
// Record kinds

namespace {
enum Rec : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Fixed size of a primitive on the wire; 0 for the variable ones (Char, Decimal) and invalid ones.
int PrimitiveSize(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
        case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}
bool ValidPrimitive(std::uint8_t p) {
    return (p >= 1 && p <= 16 && p != 4);
}

// ---------------------------------------------------------------------------------------------------------
// Writer

// Open-addressing table from a pointer key to an id; cleared per stream, keeping its capacity.
class IdTable {
public:
    void Clear() {
        if (used_) std::fill(slots_.begin(), slots_.end(), Slot{});
        used_ = 0;
    }
    // The id of `key`, inserting `fresh` when it is new.
    std::pair<std::int32_t, bool> Emplace(const void* key, std::int32_t fresh) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (slots_[i].key == key) return {slots_[i].id, false};
            if (!slots_[i].key) {
                slots_[i] = {key, fresh};
                ++used_;
                return {fresh, true};
            }
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        std::int32_t id = 0;
    };
    static std::size_t Hash(const void* p) {
        auto x = reinterpret_cast<std::uintptr_t>(p);
        return std::size_t((x >> 4) * 0x9E3779B97F4A7C15ull >> 16);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
        used_ = 0;
        for (auto& s : old)
            if (s.key) Emplace(s.key, s.id);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

class Writer {
public:
    // Kept per thread between streams so that writing allocates nothing once warm.
    static Writer& Scratch(std::string& out, std::string_view library) {
        thread_local Writer w;
        w.out_ = &out;
        w.library_ = library;
        w.next_ = 1;
        w.libraryId_ = 0;
        w.queue_.clear();
        w.ids_.Clear();
        w.metadata_.clear();
        w.strings_.clear();
        w.emptyArrays_.clear();
        w.previous_ = nullptr;
        w.previousId_ = 0;
        return w;
    }

    void Run(const Document& doc) {
        out_->clear();
        Byte(SerializedStreamHeader);
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
        if (doc.root) {
            std::int32_t id = Lookup(doc.root).first;
            queue_.push_back({doc.root, nullptr, id});
            for (std::size_t i = 0; i < queue_.size(); ++i) {
                auto item = queue_[i];
                if (item.object) WriteClass(*item.object, item.id);
                else WriteArray(*item.array, item.id);
            }
        } else {
            Byte(ObjectNull);
        }
        Byte(MessageEnd);
    }

private:
    struct Pending {
        const Object* object;
        const Array* array;
        std::int32_t id;
    };

    std::int32_t NextId() { return next_++; }

    void Byte(std::uint8_t b) { out_->push_back(char(b)); }
    void I32(std::int32_t v) {
        char b[4];
        std::memcpy(b, &v, 4);
        out_->append(b, 4);
    }
    void Lps(std::string_view s) {
        std::uint32_t n = std::uint32_t(s.size());
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            Byte(b);
        } while (n);
        out_->append(s);
    }

    // Ids follow the runtime's counter: every lookup of a referenced object takes the next number, even
    // when the object already has an id, unless it is the very object looked up last.
    std::pair<std::int32_t, bool> Lookup(const void* key) {
        if (key == previous_) return {previousId_, false};
        std::int32_t fresh = NextId();
        auto [id, isNew] = ids_.Emplace(key, fresh);
        previous_ = key;
        previousId_ = id;
        return {id, isNew};
    }

    std::int32_t LibraryId() {
        if (libraryId_ == 0) {
            libraryId_ = Lookup(&libraryId_).first;
            Byte(BinaryLibrary);
            I32(libraryId_);
            Lps(library_);
        }
        return libraryId_;
    }

    void Primitive(PrimitiveType p, const Value& v) {
        switch (p) {
            case PrimitiveType::Boolean: Byte(v.integer ? 1 : 0); break;
            case PrimitiveType::Byte: case PrimitiveType::SByte: Byte(std::uint8_t(v.integer)); break;
            case PrimitiveType::Int16: case PrimitiveType::UInt16: {
                std::uint16_t x = std::uint16_t(v.integer);
                out_->append(reinterpret_cast<const char*>(&x), 2);
                break;
            }
            case PrimitiveType::Int32: case PrimitiveType::UInt32: I32(std::int32_t(v.integer)); break;
            case PrimitiveType::Single: {
                float f = float(v.real);
                out_->append(reinterpret_cast<const char*>(&f), 4);
                break;
            }
            case PrimitiveType::Double: {
                double d = v.real;
                out_->append(reinterpret_cast<const char*>(&d), 8);
                break;
            }
            case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: {
                std::int64_t x = v.integer;
                out_->append(reinterpret_cast<const char*>(&x), 8);
                break;
            }
            case PrimitiveType::Char: {
                // UTF-8 of one code point.
                std::uint32_t c = std::uint32_t(v.integer);
                if (c < 0x80) Byte(std::uint8_t(c));
                else if (c < 0x800) { Byte(0xC0 | (c >> 6)); Byte(0x80 | (c & 0x3F)); }
                else { Byte(0xE0 | (c >> 12)); Byte(0x80 | ((c >> 6) & 0x3F)); Byte(0x80 | (c & 0x3F)); }
                break;
            }
            case PrimitiveType::Decimal: Lps(v.text ? *v.text : std::string_view("0")); break;
            default: break;
        }
    }

    void MemberTypeInfo(const ClassInfo& cls) {
        for (auto& t : cls.memberTypes) Byte(std::uint8_t(t.kind));
        for (auto& t : cls.memberTypes) {
            switch (t.kind) {
                case BinaryType::Primitive: case BinaryType::PrimitiveArray: Byte(std::uint8_t(t.primitive)); break;
                case BinaryType::SystemClass: Lps(t.className); break;
                case BinaryType::Class:
                    Lps(t.className);
                    I32(LibraryIdNoWrite());
                    break;
                default: break;
            }
        }
    }
    // Class type infos name the library, which must be written before the record that holds them.
    std::int32_t LibraryIdNoWrite() const { return libraryId_; }
    bool NeedsLibrary(const ClassInfo& cls) const {
        if (!cls.system()) return true;
        for (auto& t : cls.memberTypes)
            if (t.kind == BinaryType::Class) return true;
        return false;
    }

    void WriteClass(const Object& o, std::int32_t id) {
        const ClassInfo& cls = *o.cls;
        std::int32_t known = 0;
        for (auto& [info, mid] : metadata_)
            if (info == &cls) known = mid;
        if (!known)
            // Two ClassInfo objects of the same name (built by different documents) are one class.
            for (auto& [info, mid] : metadata_)
                if (info->name == cls.name && info->library == cls.library) known = mid;
        if (known) {
            Byte(ClassWithId);
            I32(id);
            I32(known);
        } else {
            if (NeedsLibrary(cls)) LibraryId();
            Byte(cls.system() ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
            I32(id);
            Lps(cls.name);
            I32(std::int32_t(cls.memberNames.size()));
            for (auto& n : cls.memberNames) Lps(n);
            MemberTypeInfo(cls);
            if (!cls.system()) I32(libraryId_);
            metadata_.push_back({&cls, id});
        }
        for (std::size_t i = 0; i < cls.memberTypes.size(); ++i) {
            const Value& v = i < o.values.size() ? o.values[i] : kNull;
            Member(cls.memberTypes[i], v);
        }
    }

    void Member(const MemberType& t, const Value& v) {
        if (t.kind == BinaryType::Primitive) {
            Primitive(t.primitive, v);
            return;
        }
        switch (v.kind) {
            case Value::Kind::Null: Byte(ObjectNull); return;
            case Value::Kind::Primitive:
                Byte(MemberPrimitiveTyped);
                Byte(std::uint8_t(v.primitive));
                Primitive(v.primitive, v);
                return;
            case Value::Kind::String: {
                // Equal strings are one object, as the runtime's interned literals are.
                const std::string* canonical = v.text;
                for (const std::string* seen : strings_)
                    if (seen == v.text || *seen == *v.text) {
                        canonical = seen;
                        break;
                    }
                if (canonical == v.text) strings_.push_back(v.text);
                auto [id, isNew] = Lookup(canonical);
                if (!isNew) {
                    Byte(MemberReference);
                    I32(id);
                    return;
                }
                Byte(BinaryObjectString);
                I32(id);
                Lps(*v.text);
                return;
            }
            case Value::Kind::Object:
                if (v.object->cls->valueType) {
                    std::int32_t id = -NextId();
                    WriteClass(*v.object, id);
                    return;
                }
                Reference(v.object, nullptr);
                return;
            case Value::Kind::Array: Reference(nullptr, v.array); return;
        }
    }

    void Reference(const Object* o, const Array* a) {
        const void* key = o ? static_cast<const void*>(o) : static_cast<const void*>(a);
        if (a && a->size() == 0) {
            // The runtime's lists share one empty array per element type.
            const Array* shared = nullptr;
            for (const Array* e : emptyArrays_)
                if (e->element.kind == a->element.kind && e->element.primitive == a->element.primitive &&
                    e->element.className == a->element.className)
                    shared = e;
            if (!shared) emptyArrays_.push_back(shared = a);
            key = shared;
        }
        auto [id, isNew] = Lookup(key);
        if (isNew) queue_.push_back(o ? Pending{o, nullptr, id} : Pending{nullptr, static_cast<const Array*>(key), id});
        Byte(MemberReference);
        I32(id);
    }

    void NullRun(std::size_t n) {
        if (n == 1) Byte(ObjectNull);
        else if (n < 256) {
            Byte(ObjectNullMultiple256);
            Byte(std::uint8_t(n));
        } else {
            Byte(ObjectNullMultiple);
            I32(std::int32_t(n));
        }
    }

    void WriteArray(const Array& a, std::int32_t id) {
        const MemberType& e = a.element;
        if (e.kind == BinaryType::Primitive) {
            Byte(ArraySinglePrimitive);
            I32(id);
            if (e.primitive == PrimitiveType::Int32) {
                I32(std::int32_t(a.ints.size()));
                Byte(std::uint8_t(PrimitiveType::Int32));
                std::size_t at = out_->size();
                out_->resize(at + a.ints.size() * 4);
                if (!a.ints.empty()) std::memcpy(out_->data() + at, a.ints.data(), a.ints.size() * 4);
                return;
            }
            I32(std::int32_t(a.values.size()));
            Byte(std::uint8_t(e.primitive));
            for (auto& v : a.values) Primitive(e.primitive, v);
            return;
        }
        if (e.kind == BinaryType::Class) {
            LibraryId();
            Byte(BinaryArray);
            I32(id);
            Byte(0);  // single-dimensional
            I32(1);   // rank
            I32(std::int32_t(a.values.size()));
            Byte(std::uint8_t(BinaryType::Class));
            Lps(e.className);
            I32(libraryId_);
        } else {
            Byte(e.kind == BinaryType::String ? ArraySingleString : ArraySingleObject);
            I32(id);
            I32(std::int32_t(a.values.size()));
        }
        MemberType elementType = e.kind == BinaryType::String ? MemberType::String() : MemberType{};
        if (e.kind == BinaryType::Class) elementType = e;
        std::size_t nulls = 0;
        for (auto& v : a.values) {
            if (v.isNull()) {
                ++nulls;
                continue;
            }
            if (nulls) NullRun(nulls);
            nulls = 0;
            Member(elementType, v);
        }
        if (nulls) NullRun(nulls);
    }

    Writer() = default;
    static inline const Value kNull{};
    std::string* out_ = nullptr;
    std::string_view library_;
    std::int32_t next_ = 1;
    std::int32_t libraryId_ = 0;
    std::vector<Pending> queue_;
    IdTable ids_;
    std::vector<std::pair<const ClassInfo*, std::int32_t>> metadata_;
    std::vector<const std::string*> strings_;  // one per distinct text; streams hold few
    std::vector<const Array*> emptyArrays_;
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
};
}  // namespace

std::string Write(const Document& doc, std::string_view library) {
    std::string out;
    WriteTo(out, doc, library);
    return out;
}

void WriteTo(std::string& out, const Document& doc, std::string_view library) {
    Writer::Scratch(out, library).Run(doc);
}

// ---------------------------------------------------------------------------------------------------------
// Reader

Reader& Reader::Accept(std::string className) {
    classes_.insert(std::move(className));
    return *this;
}
Reader& Reader::AcceptAll() {
    all_ = true;
    return *this;
}
bool Reader::accepts(std::string_view className) const {
    return all_ || classes_.find(className) != classes_.end();
}

struct Reader::ClassCache {
    struct Entry {
        int record;
        std::string library;
        std::shared_ptr<const ClassInfo> cls;
    };
    std::mutex mutex;
    std::map<std::string, std::vector<Entry>, std::less<>> map;
    std::size_t count = 0;
};

Reader::Reader() : cache_(std::make_unique<ClassCache>()) {}
Reader::~Reader() = default;
Reader::Reader(const Reader& other)
    : classes_(other.classes_), all_(other.all_), cache_(std::make_unique<ClassCache>()) {}
Reader& Reader::operator=(const Reader& other) {
    if (this != &other) {
        classes_ = other.classes_;
        all_ = other.all_;
        cache_ = std::make_unique<ClassCache>();
    }
    return *this;
}
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

std::shared_ptr<const ClassInfo> Reader::Cached(int record, std::string_view description,
                                                std::string_view library) const {
    if (!cache_) return nullptr;
    std::lock_guard lock(cache_->mutex);
    auto it = cache_->map.find(description);
    if (it == cache_->map.end()) return nullptr;
    for (auto& e : it->second)
        if (e.record == record && e.library == library) return e.cls;
    return nullptr;
}

void Reader::Remember(int record, std::string_view description, std::string_view library,
                      std::shared_ptr<const ClassInfo> cls) const {
    if (!cache_) return;
    std::lock_guard lock(cache_->mutex);
    if (cache_->count >= 256) return;  // streams of ever new classes (damaged ones) do not grow it further
    ++cache_->count;
    auto it = cache_->map.find(description);
    if (it == cache_->map.end()) it = cache_->map.emplace(std::string(description), std::vector<ClassCache::Entry>{}).first;
    it->second.push_back({record, std::string(library), std::move(cls)});
}

namespace {

struct ReadError {
    std::string text;
};

// Replaces invalid UTF-8 with U+FFFD, as the runtime's decoder does.
std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + std::size_t(len) <= s.size();
        std::uint32_t cp = 0;
        if (ok) {
            cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
            for (int k = 1; k < len && ok; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
                if ((cc >> 6) != 0x2) ok = false;
                cp = (cp << 6) | (cc & 0x3F);
            }
            if (ok) {
                static const std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
                if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
            }
        }
        if (ok) {
            out.append(s.substr(i, std::size_t(len)));
            i += std::size_t(len);
        } else {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

class Parser {
public:
    Parser(std::string_view bytes, const Reader& reader, Document& doc)
        : p_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(p_ + bytes.size()), reader_(reader),
          doc_(doc), st_(doc.storage()) {
        // Null runs can expand a few bytes into many slots; cap the slots any stream may create.
        budget_ = bytes.size() * 64 + 4096;
        denseLimit_ = bytes.size() / 4 + 16;
        positive_.resize(std::min<std::size_t>(denseLimit_ + 1, 64));
        fixups_.reserve(64);
    }

    void Run() {
        if (U8() != SerializedStreamHeader) Fail("not a record stream (no header)");
        rootId_ = I32();
        I32();  // header id
        std::int32_t major = I32(), minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported stream version " + std::to_string(major) + "." +
                                           std::to_string(minor));
        for (;;) {
            std::uint8_t rec = U8();
            if (rec == MessageEnd) break;
            TopRecord(rec);
        }
        Resolve();
        const Node* root = Find(rootId_);
        if (!root || !root->object) Fail("root object " + std::to_string(rootId_) + " missing");
        doc_.root = root->object;
        CheckAcyclic(doc_.root);
    }

private:
    struct Node {
        Object* object = nullptr;
        Array* array = nullptr;
        const std::string* text = nullptr;
    };
    // A member reference waiting for its target: the slot and the id.
    struct Fixup {
        Value* slot;
        std::int32_t id;
    };

    [[noreturn]] void Fail(std::string why) { throw ReadError{std::move(why)}; }
    std::size_t Left() const { return std::size_t(end_ - p_); }
    void Need(std::size_t n, const char* what) {
        if (Left() < n) Fail(std::string("truncated ") + what);
    }
    std::uint8_t U8() {
        Need(1, "stream");
        return *p_++;
    }
    std::int32_t I32() {
        Need(4, "stream");
        std::int32_t v;
        std::memcpy(&v, p_, 4);
        p_ += 4;
        return v;
    }
    std::int32_t Count(const char* what, std::size_t minBytesEach) {
        std::int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        if (minBytesEach && std::size_t(n) > Left() / minBytesEach) Fail(std::string(what) + " exceeds the stream");
        return n;
    }
    std::string_view LpsView() {
        std::uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("bad string length");
            std::uint8_t b = U8();
            len |= std::uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (len > 0x7fffffff) Fail("bad string length");
        Need(len, "string");
        std::string_view s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        return s;
    }
    std::string Lps() {
        std::string_view s = LpsView();
        return IsAscii(s) ? std::string(s) : SanitizeUtf8(s);
    }
    void Spend(std::size_t n) {
        if (n > budget_) Fail("stream describes more elements than it can hold");
        budget_ -= n;
    }

    // Ids are small and dense in real streams: a table indexed by id, a map for the rest.
    Node* Slot(std::int32_t id, bool create) {
        std::vector<Node>& table = id > 0 ? positive_ : negative_;
        std::size_t at = id > 0 ? std::size_t(id) : std::size_t(-std::int64_t(id));
        if (at <= denseLimit_) {
            if (at >= table.size()) {
                if (!create) return nullptr;
                table.resize(std::max(at + 1, table.size() * 2));
            }
            return &table[at];
        }
        if (!create) {
            auto it = nodes_.find(id);
            return it == nodes_.end() ? nullptr : &it->second;
        }
        return &nodes_[id];
    }
    void Register(std::int32_t id, Node n) {
        if (id == 0) Fail("object id 0");
        Node* slot = Slot(id, true);
        if (slot->object || slot->array || slot->text) Fail("object id " + std::to_string(id) + " used twice");
        *slot = n;
    }
    const Node* Find(std::int32_t id) {
        if (id == 0) return nullptr;
        Node* n = Slot(id, false);
        return n && (n->object || n->array || n->text) ? n : nullptr;
    }

    Value ReadPrimitive(PrimitiveType p) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = p;
        switch (p) {
            case PrimitiveType::Boolean: v.integer = U8() != 0; break;
            case PrimitiveType::Byte: v.integer = U8(); break;
            case PrimitiveType::SByte: v.integer = std::int8_t(U8()); break;
            case PrimitiveType::Int16: case PrimitiveType::UInt16: {
                Need(2, "value");
                std::uint16_t x;
                std::memcpy(&x, p_, 2);
                p_ += 2;
                v.integer = p == PrimitiveType::Int16 ? std::int64_t(std::int16_t(x)) : std::int64_t(x);
                break;
            }
            case PrimitiveType::Int32: v.integer = I32(); break;
            case PrimitiveType::UInt32: v.integer = std::uint32_t(I32()); break;
            case PrimitiveType::Single: {
                Need(4, "value");
                float f;
                std::memcpy(&f, p_, 4);
                p_ += 4;
                v.real = f;
                break;
            }
            case PrimitiveType::Double: {
                Need(8, "value");
                double d;
                std::memcpy(&d, p_, 8);
                p_ += 8;
                v.real = d;
                break;
            }
            case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: {
                Need(8, "value");
                std::memcpy(&v.integer, p_, 8);
                p_ += 8;
                break;
            }
            case PrimitiveType::Char: {
                std::uint8_t c = U8();
                int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
                if (!len) Fail("bad char");
                std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
                for (int k = 1; k < len; ++k) cp = (cp << 6) | (U8() & 0x3F);
                v.integer = cp;
                break;
            }
            case PrimitiveType::Decimal: v.text = doc_.NewString(Lps()); break;
            default: Fail("unsupported primitive type " + std::to_string(int(p)));
        }
        return v;
    }

    PrimitiveType PrimitiveCode() {
        std::uint8_t b = U8();
        if (!ValidPrimitive(b)) Fail("bad primitive type " + std::to_string(b));
        return PrimitiveType(b);
    }

    // Whether a class name may appear: registered game classes, and the runtime's generic lists of
    // primitive element types or of registered classes.
    void CheckAccepted(const std::string& name, bool system) {
        if (!system) {
            if (!reader_.accepts(name)) Fail("class not accepted: " + name);
            return;
        }
        if (reader_.acceptsAll()) return;
        static constexpr std::string_view kList = "System.Collections.Generic.List`1[[";
        if (name.compare(0, kList.size(), kList) == 0) {
            std::string_view rest = std::string_view(name).substr(kList.size());
            std::string_view element = rest.substr(0, rest.find(','));
            if (element == "System.Int32" || element == "System.String" || element == "System.Single" ||
                element == "System.Boolean" || (element.substr(0, 7) != "System." && reader_.accepts(element)))
                return;
        }
        Fail("class not accepted: " + name);
    }

    const ClassInfo* ReadClassInfo(std::uint8_t rec, std::int32_t& id, bool inlineValue) {
        id = I32();
        // Objects written inline with a negative id are value types (enumerations).
        bool valueType = inlineValue && id < 0;
        bool system = rec == SystemClassWithMembers || rec == SystemClassWithMembersAndTypes;
        bool typed = rec == SystemClassWithMembersAndTypes || rec == ClassWithMembersAndTypes;
        // First pass over the description without copying anything; a description met before is reused.
        const unsigned char* start = p_;
        std::string_view name = LpsView();
        std::int32_t count = Count("member count", 1);
        for (std::int32_t i = 0; i < count; ++i) LpsView();
        if (typed) {
            Need(std::size_t(count), "member types");
            const unsigned char* kinds = p_;
            p_ += count;
            for (std::int32_t i = 0; i < count; ++i) {
                if (kinds[i] > 7) Fail("bad member type " + std::to_string(kinds[i]));
                switch (BinaryType(kinds[i])) {
                    case BinaryType::Primitive: case BinaryType::PrimitiveArray: PrimitiveCode(); break;
                    case BinaryType::SystemClass: LpsView(); break;
                    case BinaryType::Class: LpsView(); I32(); break;
                    default: break;
                }
            }
        }
        std::string_view library;
        if (!system) {
            std::int32_t lib = I32();
            auto it = libraries_.find(lib);
            if (it == libraries_.end()) Fail("unknown library id " + std::to_string(lib));
            library = it->second;
        }
        std::string_view key(reinterpret_cast<const char*>(start), std::size_t(p_ - start));
        const ClassInfo* cls = nullptr;
        if (auto known = reader_.Cached(rec, key, library)) {
            cls = known.get();
            st_.sharedClasses.push_back(std::move(known));
        } else {
            CheckAccepted(std::string(name), system);
            // Second pass: build the description.
            const unsigned char* end = p_;
            p_ = start;
            ClassInfo info;
            info.name = Lps();
            I32();
            info.memberNames.reserve(std::size_t(count));
            for (std::int32_t i = 0; i < count; ++i) info.memberNames.push_back(Lps());
            if (typed) {
                info.memberTypes.resize(std::size_t(count));
                for (auto& t : info.memberTypes) t.kind = BinaryType(U8());
                for (auto& t : info.memberTypes) {
                    switch (t.kind) {
                        case BinaryType::Primitive: case BinaryType::PrimitiveArray: t.primitive = PrimitiveCode(); break;
                        case BinaryType::SystemClass: t.className = Lps(); break;
                        case BinaryType::Class: t.className = Lps(); I32(); break;
                        default: break;
                    }
                }
            } else {
                info.hasTypes = false;
                info.memberTypes.assign(std::size_t(count), MemberType{});
            }
            info.library = std::string(library);
            p_ = end;
            info.valueType = valueType;
            std::shared_ptr<const ClassInfo> shared = std::make_shared<ClassInfo>(std::move(info));
            cls = shared.get();
            reader_.Remember(rec, key, library, shared);
            st_.sharedClasses.push_back(std::move(shared));
        }
        if (!metadata_.emplace(id, cls).second) Fail("class id " + std::to_string(id) + " used twice");
        return cls;
    }

    Object* ReadClassRecord(std::uint8_t rec, int depth, bool inlineValue) {
        if (depth > kMaxDepth) Fail("objects nested too deeply");
        std::int32_t id;
        const ClassInfo* cls;
        if (rec == ClassWithId) {
            id = I32();
            std::int32_t meta = I32();
            auto it = metadata_.find(meta);
            if (it == metadata_.end()) Fail("unknown class id " + std::to_string(meta));
            cls = it->second;
        } else {
            cls = ReadClassInfo(rec, id, inlineValue);
        }
        Spend(cls->memberNames.size());
        Object* o = doc_.NewObject(cls);
        Register(id, Node{o, nullptr, nullptr});
        for (std::size_t i = 0; i < cls->memberTypes.size(); ++i) {
            const MemberType& t = cls->memberTypes[i];
            if (cls->hasTypes && t.kind == BinaryType::Primitive) o->values[i] = ReadPrimitive(t.primitive);
            else ReadValue(o->values[i], depth);
        }
        return o;
    }

    // One member value or array element given as a record.
    // Returns the count of null slots for a null run (only where `nullRunsAllowed`), else 0.
    std::size_t ReadValue(Value& slot, int depth, bool nullRunsAllowed = false) {
        for (;;) {
            std::uint8_t rec = U8();
            switch (rec) {
                case BinaryLibrary: ReadLibrary(); continue;
                case ObjectNull: slot = Value{}; return 0;
                case ObjectNullMultiple256:
                    if (!nullRunsAllowed) Fail("null run outside an array");
                    return std::max<std::size_t>(U8(), 1);
                case ObjectNullMultiple: {
                    if (!nullRunsAllowed) Fail("null run outside an array");
                    std::int32_t n = I32();
                    if (n <= 0) Fail("bad null run");
                    return std::size_t(n);
                }
                case MemberReference: {
                    std::int32_t id = I32();
                    fixups_.push_back({&slot, id});
                    return 0;
                }
                case MemberPrimitiveTyped: slot = ReadPrimitive(PrimitiveCode()); return 0;
                case BinaryObjectString: {
                    std::int32_t id = I32();
                    const std::string* s = doc_.NewString(Lps());
                    Register(id, Node{nullptr, nullptr, s});
                    slot = Value{};
                    slot.kind = Value::Kind::String;
                    slot.text = s;
                    return 0;
                }
                case ClassWithId: case SystemClassWithMembers: case ClassWithMembers:
                case SystemClassWithMembersAndTypes: case ClassWithMembersAndTypes:
                    slot = Value::Of(ReadClassRecord(rec, depth + 1, true));
                    return 0;
                case BinaryArray: case ArraySinglePrimitive: case ArraySingleObject: case ArraySingleString:
                    slot = Value::Of(ReadArray(rec, depth + 1));
                    return 0;
                default: Fail("unexpected record " + std::to_string(rec) + " in a value");
            }
        }
    }

    void ReadLibrary() {
        std::int32_t id = I32();
        std::string name = Lps();
        if (!libraries_.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " used twice");
    }

    Array* ReadArray(std::uint8_t rec, int depth) {
        if (depth > kMaxDepth) Fail("objects nested too deeply");
        std::int32_t id = I32();
        MemberType element;
        std::int32_t length;
        if (rec == BinaryArray) {
            std::uint8_t shape = U8();
            std::int32_t rank = I32();
            if ((shape != 0 && shape != 1) || rank != 1) Fail("unsupported array shape");
            length = Count("array length", 0);
            std::uint8_t k = U8();
            if (k > 7) Fail("bad array element type");
            element.kind = BinaryType(k);
            switch (element.kind) {
                case BinaryType::Primitive: case BinaryType::PrimitiveArray: element.primitive = PrimitiveCode(); break;
                case BinaryType::SystemClass: element.className = Lps(); break;
                case BinaryType::Class: {
                    element.className = Lps();
                    std::int32_t lib = I32();
                    if (!libraries_.count(lib)) Fail("unknown library id " + std::to_string(lib));
                    if (!reader_.accepts(element.className)) Fail("class not accepted: " + element.className);
                    break;
                }
                default: break;
            }
            if (element.kind == BinaryType::PrimitiveArray) element.kind = BinaryType::Object;  // jagged
        } else {
            length = Count("array length", 0);
            if (rec == ArraySinglePrimitive) element = MemberType::Primitive(PrimitiveCode());
            else if (rec == ArraySingleString) element = MemberType::String();
        }
        Array* a = doc_.NewArray(element);
        Register(id, Node{nullptr, a, nullptr});
        if (element.kind == BinaryType::Primitive) {
            int size = PrimitiveSize(element.primitive);
            if (size == 0 && element.primitive != PrimitiveType::Char && element.primitive != PrimitiveType::Decimal)
                Fail("bad array element type");
            if (std::size_t(length) > Left() / std::size_t(std::max(size, 1))) Fail("array exceeds the stream");
            if (element.primitive == PrimitiveType::Int32) {
                a->ints.resize(std::size_t(length));
                if (length) std::memcpy(a->ints.data(), p_, std::size_t(length) * 4);
                p_ += std::size_t(length) * 4;
            } else {
                a->values.reserve(std::size_t(length));
                for (std::int32_t i = 0; i < length; ++i) a->values.push_back(ReadPrimitive(element.primitive));
            }
            return a;
        }
        Spend(std::size_t(length));
        a->values.resize(std::size_t(length));
        std::size_t i = 0;
        while (i < std::size_t(length)) {
            std::size_t nulls = ReadValue(a->values[i], depth, true);
            if (nulls) {
                if (nulls > std::size_t(length) - i) Fail("null run past the end of an array");
                i += nulls;
            } else {
                ++i;
            }
        }
        return a;
    }

    void TopRecord(std::uint8_t rec) {
        switch (rec) {
            case BinaryLibrary: ReadLibrary(); return;
            case ClassWithId: case SystemClassWithMembers: case ClassWithMembers:
            case SystemClassWithMembersAndTypes: case ClassWithMembersAndTypes:
                ReadClassRecord(rec, 0, false);
                return;
            case BinaryArray: case ArraySinglePrimitive: case ArraySingleObject: case ArraySingleString:
                ReadArray(rec, 0);
                return;
            case BinaryObjectString: {
                std::int32_t id = I32();
                Register(id, Node{nullptr, nullptr, doc_.NewString(Lps())});
                return;
            }
            default: Fail("unexpected record " + std::to_string(rec));
        }
    }

    void Resolve() {
        for (auto& f : fixups_) {
            const Node* n = Find(f.id);
            if (!n) Fail("reference to unknown id " + std::to_string(f.id));
            Value v;
            if (n->object) v = Value::Of(n->object);
            else if (n->array) v = Value::Of(n->array);
            else {
                v.kind = Value::Kind::String;
                v.text = n->text;
            }
            *f.slot = v;
        }
    }

    // Shared objects are fine; a cycle would make every walker of the graph loop, so it is refused.
    void CheckAcyclic(const Object* root) {
        enum : std::uint8_t { Open = 1, Done = 2 };
        struct Frame {
            std::uint8_t* mark;
            std::span<const Value> values;
            std::size_t next;
        };
        std::vector<Frame> stack;
        auto push = [&](std::uint8_t& mark, std::span<const Value> values) {
            if (mark == Open) Fail("cyclic reference");
            if (mark == Done) return;
            mark = Open;
            stack.push_back({&mark, values, 0});
        };
        push(root->mark, root->values);
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next >= f.values.size()) {
                *f.mark = Done;
                stack.pop_back();
                continue;
            }
            const Value& v = f.values[f.next++];
            if (v.kind == Value::Kind::Object) push(v.object->mark, v.object->values);
            else if (v.kind == Value::Kind::Array) push(v.array->mark, v.array->values);
        }
    }

    static constexpr int kMaxDepth = 32;
    const unsigned char* p_;
    const unsigned char* end_;
    const Reader& reader_;
    Document& doc_;
    Document::Storage& st_;
    std::size_t budget_;
    std::int32_t rootId_ = 0;
    std::vector<Node> positive_, negative_;
    std::size_t denseLimit_ = 0;
    std::unordered_map<std::int32_t, Node> nodes_;
    std::unordered_map<std::int32_t, const ClassInfo*> metadata_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<Fixup> fixups_;
};
}  // namespace

std::unique_ptr<Document> Reader::Read(std::string_view bytes, std::string* error) const {
    auto doc = std::make_unique<Document>();
    try {
        Parser parser(bytes, *this, *doc);
        parser.Run();
    } catch (const ReadError& e) {
        if (error) *error = e.text;
        return nullptr;
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
        return nullptr;
    }
    return doc;
}

}  // namespace engine::nrbf
