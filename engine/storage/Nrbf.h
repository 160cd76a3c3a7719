#pragma once
// MS-NRBF: the binary object format of .NET's binary formatter, in which saved roles and scenes are kept.
//
// A Document owns a graph of class objects, arrays and strings. The Writer lays a graph out exactly as the
// binary formatter does for the shapes the game uses (header, one library record, a class described once
// and referred to by id afterwards, generic lists as system classes with `_items` / `_size` / `_version`,
// strings written once and referenced after, enumerations as inline objects with `value__`, runs of nulls,
// message end). The Reader accepts every record kind these shapes can use, only for classes the caller
// registers, and checks every length, count and id against the bytes that remain: a damaged stream gives
// no document and a reason, never a crash or a huge allocation.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine::nrbf {

// The library name our writer puts in its library record.
inline constexpr std::string_view kGameLibrary = "DressUp, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The core library that system classes come from.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

enum class PrimitiveType : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
    Null = 17, String = 18,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member (or of an array's elements).
struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class ("LocalRoomDataItem[]" for arrays)

    static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}}; }
    static MemberType Bool() { return Primitive(PrimitiveType::Boolean); }
    static MemberType Int32() { return Primitive(PrimitiveType::Int32); }
    static MemberType Single() { return Primitive(PrimitiveType::Single); }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}}; }
    static MemberType Class(std::string name) { return {BinaryType::Class, PrimitiveType::Null, std::move(name)}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name)};
    }
    // List<int> and List<ClassName> members, as the runtime's generic list.
    static MemberType IntList();
    static MemberType ClassList(std::string_view elementClass);
};

// "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]" and the same for a game class.
std::string IntListClassName();
std::string ClassListClassName(std::string_view elementClass, std::string_view library = kGameLibrary);

// A class's description: written once per stream, shared by its objects.
struct ClassInfo {
    std::string name;
    std::string library;  // empty: the core library (a system class)
    bool valueType = false;  // written inline where used (enumerations); never referenced
    bool hasTypes = true;    // false when read from a record without member types
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    bool system() const { return library.empty(); }
    // Callers read members mostly in declaration order, so the search starts after the last one found.
    int IndexOf(std::string_view member) const;

private:
    // Only a hint: descriptions are shared by documents (and threads), so it is relaxed-atomic and copies
    // start it afresh.
    struct Cursor {
        mutable std::atomic<std::size_t> at{0};
        Cursor() = default;
        Cursor(const Cursor&) {}
        Cursor& operator=(const Cursor&) { return *this; }
    };
    Cursor cursor_;
};

struct Object;
struct Array;

// One member value or array element. Only the fields of its kind are meaningful.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, String, Object, Array };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    union {
        std::int64_t integer = 0;  // Boolean, Byte, Char, Int*, UInt* (bit pattern), TimeSpan, DateTime
        double real;               // Single, Double
    };
    union {
        const std::string* text = nullptr;  // String, and Decimal (its text)
        Object* object;
        Array* array;
    };

    static Value Null() { return {}; }
    static Value Bool(bool b) {
        Value v;
        v.kind = Kind::Primitive;
        v.primitive = PrimitiveType::Boolean;
        v.integer = b ? 1 : 0;
        return v;
    }
    static Value Int32(std::int32_t i) {
        Value v;
        v.kind = Kind::Primitive;
        v.primitive = PrimitiveType::Int32;
        v.integer = i;
        return v;
    }
    static Value Single(float f) {
        Value v;
        v.kind = Kind::Primitive;
        v.primitive = PrimitiveType::Single;
        v.real = f;
        return v;
    }
    static Value Of(Object* o);
    static Value Of(Array* a);

    bool isNull() const { return kind == Kind::Null; }
    // Typed reads: nothing when the value is of another kind.
    bool AsBool(bool fallback = false) const {
        return kind == Kind::Primitive && primitive == PrimitiveType::Boolean ? integer != 0 : fallback;
    }
    std::int32_t AsInt32(std::int32_t fallback = 0) const {
        return kind == Kind::Primitive && primitive == PrimitiveType::Int32 ? std::int32_t(integer) : fallback;
    }
    float AsSingle(float fallback = 0) const {
        return kind == Kind::Primitive && primitive == PrimitiveType::Single ? float(real) : fallback;
    }
    const std::string* AsString() const { return kind == Kind::String ? text : nullptr; }
};

struct Object {
    const ClassInfo* cls = nullptr;
    mutable std::uint8_t mark = 0;  // used by the reader's walk
    std::span<Value> values;        // in the order of cls->memberNames (kept by the document)

    // The member's value, or nullptr when the class has no such member.
    const Value* Get(std::string_view member) const;
    // Sets a member by name; false when the class has no such member.
    bool Set(std::string_view member, Value v);
};

struct Array {
    MemberType element;              // Primitive(p), String, Object or Class(name)
    mutable std::uint8_t mark = 0;   // used by the reader's walk
    std::vector<std::int32_t> ints;  // elements of an Int32 array
    std::vector<Value> values;       // elements of every other array
    std::size_t size() const { return element.kind == BinaryType::Primitive &&
                                              element.primitive == PrimitiveType::Int32
                                          ? ints.size()
                                          : values.size(); }
};

// Member positions of one class, found once and used for every object of it (the objects of a list).
class MemberIndex {
public:
    MemberIndex(const ClassInfo* cls, std::initializer_list<std::string_view> names);
    // The k-th named member of `o`, or nullptr when it has no such member.
    const Value* Get(const Object& o, std::size_t k) const {
        if (o.cls != cls_) return o.Get(names_[k]);
        int i = index_[k];
        return i < 0 || std::size_t(i) >= o.values.size() ? nullptr : &o.values[std::size_t(i)];
    }

private:
    const ClassInfo* cls_;
    std::vector<std::string_view> names_;
    std::vector<int> index_;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Object* root = nullptr;

    // Building a graph (the pointers stay valid as long as the document).
    const ClassInfo* AddClass(ClassInfo info);
    Object* NewObject(const ClassInfo* cls);
    Array* NewArray(MemberType element);
    const std::string* NewString(std::string_view s);
    Value String(std::string_view s);
    // A runtime generic list: `_items` of length `capacity` (at least items.size()), `_size`, `_version`.
    Value IntList(std::span<const std::int32_t> items, std::int32_t capacity, std::int32_t version);
    Value ClassList(std::string_view elementClass, std::span<Object* const> items, std::int32_t capacity,
                    std::int32_t version);
    // An enumeration member: an inline object of class `enumClass` with the one member `value__`.
    Value Enum(std::string_view enumClass, std::int32_t value);

    // The capacity a runtime list reaches when its items are added one by one (0, 4, 8, 16, ...).
    static std::int32_t GrownCapacity(std::size_t size);

    // Reading helpers for the list shape: the first `_size` entries of `_items` (clamped to its length).
    // A missing member, null, or a value of another shape reads as empty.
    static std::vector<std::int32_t> IntListOf(const Value* list);
    static std::vector<const Object*> ObjectListOf(const Value* list);  // null entries are kept as nullptr
    // An enumeration member's `value__` (or a plain Int32); fallback otherwise.
    static std::int32_t EnumOf(const Value* v, std::int32_t fallback = 0);

    // Internal storage, exposed for the reader.
    struct Storage;
    Storage& storage() { return *storage_; }

private:
    std::unique_ptr<Storage> storage_;
};

// Writes a document's root and everything it references. The game's classes go into `library`.
std::string Write(const Document& doc, std::string_view library = kGameLibrary);
// The same into an existing buffer (cleared first); reuses its capacity.
void WriteTo(std::string& out, const Document& doc, std::string_view library = kGameLibrary);

class Reader {
public:
    Reader();
    ~Reader();
    // A copy accepts the same classes and starts with its own cache.
    Reader(const Reader& other);
    Reader& operator=(const Reader& other);
    Reader(Reader&&) noexcept;
    Reader& operator=(Reader&&) noexcept;

    // Registers a class (by its bare type name) that streams may contain; enumerations too.
    Reader& Accept(std::string className);
    // Accepts every class (for tools that show any record file).
    Reader& AcceptAll();
    bool accepts(std::string_view className) const;
    bool acceptsAll() const { return all_; }

    // Reads one stream. Nothing, with the reason in `error`, for a damaged or foreign stream.
    std::unique_ptr<Document> Read(std::string_view bytes, std::string* error = nullptr) const;

    // Class descriptions met before, shared by the documents that use them (reading many files of the
    // same classes then builds each description once). Internal to the reader.
    struct ClassCache;
    // The class of a description met before with which `stream` continues, and that description's length
    // in bytes; `library` gives the name of a library id in the stream being read (null when unknown).
    using LibraryName = const std::string_view* (*)(const void* context, std::int32_t id);
    std::shared_ptr<const ClassInfo> Cached(int record, std::string_view stream, bool valueType, LibraryName library,
                                            const void* context, std::size_t& length) const;
    void Remember(int record, std::string_view description, std::shared_ptr<const ClassInfo> cls) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> classes_;
    bool all_ = false;
    std::unique_ptr<ClassCache> cache_;
};

}  // namespace engine::nrbf
