/*
 * Writes and reads object graphs as a binary record stream, with a Document owning what a graph
 * points to. Writing starts at the root and works through a queue, so a reference may name a
 * record that comes later. Reading therefore collects references as fixups, fills them in once the
 * last record is read, and then refuses cycles. Both directions keep their scratch tables per
 * thread, and finished documents pass their storage on to later ones. Pointers taken from a
 * document must not be used after it is gone.
 */
#include "engine/storage/Nrbf.h"

// Sections, in file order (search for the title to jump to one):
//   Types and values  member types, list class names, the class description's member lookup, Value helpers
//   Document          chunked pools, the document's storage and its reuse per thread, the builder helpers
//                     (strings, objects, arrays, generic lists, enumerations) and the list readers
//   Record kinds      the record type codes and the wire size of each primitive
//   Writer            id tables, then `Writer`: header, libraries, class descriptions (once per stream,
//                     referred to by id afterwards), members, references, null runs and arrays
//   Reader            accepted classes, the class-description cache (`Reader::ClassCache`, `Cached`,
//                     `Remember`), text checks, the parser's node and id tables, then `Parser`: records,
//                     class descriptions, values, libraries, arrays, reference fixups, the cycle check;
//                     last `Reader::Read`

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

// The search starts where the last hit ended and wraps round, so callers that ask in declaration
// order match on the first comparison. With members a, b, c, finding b leaves the cursor at 2, and
// asking for c then compares once. A miss compares all names, returns -1 and leaves the cursor
// alone.
int ClassInfo::IndexOf(std::string_view member) const {
    std::size_t n = memberNames.size();
    // Descriptions are shared between documents and may be read by several threads. The cursor is
    // only a hint, so relaxed order is enough: a stale value costs comparisons, never a wrong
    // index.
    std::size_t start = cursor_.at.load(std::memory_order_relaxed);
    if (start >= n) start = 0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = start + k < n ? start + k : start + k - n;
        if (memberNames[i] == member) {
            cursor_.at.store(i + 1 < n ? i + 1 : 0, std::memory_order_relaxed);
            return int(i);
        }
    }
    return -1;
}

// A null pointer gives a null value, so a value made here with kind Object has an object behind
// it. The same holds for the array version below.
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

// Null when the object has no class, the class has no such member, or the object holds fewer
// values than the class names. The pointer leads into the object's own slot, so a later Set on
// that member shows through it.
const Value* Object::Get(std::string_view member) const {
    if (!cls) return nullptr;
    int i = cls->IndexOf(member);
    return i < 0 || std::size_t(i) >= values.size() ? nullptr : &values[std::size_t(i)];
}
// Replaces an existing slot only; members cannot be added. The value's kind is not compared with
// the declared member type, and the writer encodes by the declared type, so the caller has to keep
// the two in step.
bool Object::Set(std::string_view member, Value v) {
    if (!cls) return false;
    int i = cls->IndexOf(member);
    if (i < 0 || std::size_t(i) >= values.size()) return false;
    values[std::size_t(i)] = v;
    return true;
}

// Resolves the names once so that reading many objects of one class needs no string comparisons. A
// name the class lacks, or a null class, is stored as -1 at that name's position. Names listed in
// member order are the cheapest, because IndexOf resumes after its last hit.
MemberIndex::MemberIndex(const ClassInfo* cls, std::initializer_list<std::string_view> names)
    : cls_(cls), names_(names) {
    index_.reserve(names_.size());
    for (auto n : names_) index_.push_back(cls ? cls->IndexOf(n) : -1);
}

// ---------------------------------------------------------------------------------------------------------
// Document

namespace {
// Elements that never move once handed out, in chunks (a deque allocates even when it stays empty). A
// rewound pool hands its elements out again with their old contents, which the caller overwrites: their
// buffers are reused, so a recycled document allocates nothing for the shapes it held before.
template <class T>
class Pool {
public:
    // The element may still hold what an earlier document put in it. Callers have to reset every
    // field they rely on, as NewObject and NewArray do.
    T* Take() {
        if (left_ == 0) Advance();
        --left_;
        return next_++;
    }
    template <class A>
    T* Make(A&& value) {
        T* t = Take();
        *t = std::forward<A>(value);
        return t;
    }
    // Frees the chunks not used since the last rewind and adds up the bytes the others hold (`heapBytes`:
    // what an element owns besides itself); stops counting past `limit`.
    template <class F>
    std::size_t Rewind(F&& heapBytes, std::size_t limit) {
        // Chunks are used front to back, so those past used_ were not touched by the document that
        // just ended. Dropping them lets a pool shrink again after one large document.
        chunks_.resize(used_);
        used_ = 0;
        left_ = 0;
        next_ = nullptr;
        std::size_t bytes = 0;
        for (auto& c : chunks_) {
            // Every element of a kept chunk is measured, not just those handed out last, because
            // unused ones may still own buffers from earlier documents.
            bytes += c.size * sizeof(T);
            for (std::size_t i = 0; i < c.size && bytes <= limit; ++i) bytes += heapBytes(c.data[i]);
            if (bytes > limit) break;
        }
        return bytes;
    }

private:
    // Moves on to the next kept chunk and allocates only when none is left.
    void Advance() {
        if (used_ == chunks_.size()) {
            // Chunks hold 8, 16, 32 and so on up to 1024 elements, so a small document stays small
            // and a large one needs few allocations.
            std::size_t size = chunks_.empty() ? 8 : std::min<std::size_t>(chunks_.back().size * 2, 1024);
            chunks_.push_back({std::make_unique<T[]>(size), size});
        }
        Chunk& c = chunks_[used_++];
        next_ = c.data.get();
        left_ = c.size;
    }
    struct Chunk {
        std::unique_ptr<T[]> data;
        std::size_t size;
    };
    // The vector may move its Chunk entries as it grows, but the arrays they point to stay put.
    // That is what keeps handed-out element pointers valid.
    std::vector<Chunk> chunks_;
    std::size_t used_ = 0, left_ = 0;
    T* next_ = nullptr;
};
}  // namespace

// Everything a document's pointers lead to. Objects hold spans into the value chunks, and values
// point into the pools, so nothing here may move or be freed while the document is in use.
struct Document::Storage {
    // Member values of every object, in chunks that never move.
    struct ValueChunk {
        std::unique_ptr<Value[]> data;
        std::size_t size;
    };
    std::vector<ValueChunk> valueChunks;
    // valueChunksUsed counts the chunks already opened; chunkNext and chunkLeft describe the free
    // tail of the last of them.
    std::size_t valueChunksUsed = 0, chunkLeft = 0;
    Value* chunkNext = nullptr;
    // `clear` false: the caller writes every value.
    std::span<Value> Values(std::size_t n, bool clear = true) {
        if (n == 0) return {};
        if (n > chunkLeft) {
            // A kept chunk that is too small for this request is not skipped: a new one is
            // inserted before it, and the small one stays available for a later request. The tail
            // of the chunk just left goes unused until the next rewind.
            if (valueChunksUsed == valueChunks.size() || valueChunks[valueChunksUsed].size < n) {
                // The first chunk holds at least 32 values and later ones at least 256. A request
                // for 300 gets a chunk of exactly 300, since one object's members must lie side by
                // side.
                std::size_t size = std::max<std::size_t>(n, valueChunks.empty() ? 32 : 256);
                valueChunks.insert(valueChunks.begin() + std::ptrdiff_t(valueChunksUsed),
                                   ValueChunk{std::make_unique<Value[]>(size), size});
            }
            ValueChunk& c = valueChunks[valueChunksUsed++];
            chunkNext = c.data.get();
            chunkLeft = c.size;
        }
        std::span<Value> out(chunkNext, n);
        // Recycled chunks still contain values of an earlier document, including pointers to its
        // objects, so they are wiped unless the caller overwrites every slot.
        if (clear) std::fill(out.begin(), out.end(), Value{});
        chunkNext += n;
        chunkLeft -= n;
        return out;
    }
    Pool<ClassInfo> classes;
    // Holds a share in each description that the document did not create in its own pool, so
    // objects can keep plain pointers to their class even after the reader is gone.
    std::vector<std::shared_ptr<const ClassInfo>> sharedClasses;  // from the reader's cache and the helpers
    Pool<Object> objects;
    Pool<Array> arrays;
    Pool<std::string> strings;
    // Classes the builder helpers gave this document (kind 0 int list, 1 class list, 2 enumeration; the name
    // of the element or enumeration class, kept alive by the shared description), so each is looked up once.
    struct Helper {
        int kind;
        std::string_view name;
        const ClassInfo* cls;
    };
    std::vector<Helper> helperClasses;

    // Empties the storage for another document, keeping its buffers; false when it holds too much to keep.
    bool Rewind() {
        // Up to 256 KiB is kept for reuse. Beyond that the answer is false and the document frees
        // the storage instead of parking it.
        constexpr std::size_t kKeep = 256 * 1024;
        sharedClasses.clear();
        helperClasses.clear();
        valueChunks.resize(valueChunksUsed);
        valueChunksUsed = 0;
        chunkLeft = 0;
        chunkNext = nullptr;
        std::size_t bytes = 0;
        // The value chunks are measured first because that needs no walk over elements; if they
        // alone pass the limit, the pools are not looked at.
        for (auto& c : valueChunks) bytes += c.size * sizeof(Value);
        if (bytes > kKeep) return false;
        // The callbacks count the main buffers an element owns, by capacity and not by size, since
        // capacity is what stays allocated.
        bytes += classes.Rewind([](const ClassInfo& c) {
            return c.name.capacity() + c.library.capacity() + c.memberNames.capacity() * sizeof(std::string) +
                   c.memberTypes.capacity() * sizeof(MemberType);
        }, kKeep);
        bytes += objects.Rewind([](const Object&) { return std::size_t(0); }, kKeep);
        bytes += arrays.Rewind([](const Array& a) {
            return a.ints.capacity() * 4 + a.values.capacity() * sizeof(Value) + a.element.className.capacity();
        }, kKeep);
        bytes += strings.Rewind([](const std::string& t) { return t.capacity(); }, kKeep);
        return bytes <= kKeep;
    }
};

namespace {
// Storages of finished documents, kept per thread for the next ones: a program that reads or writes many
// small records then allocates next to nothing for them.
thread_local bool tSpareStoragesGone = false;  // trivially destructible, so still readable at thread exit
// The destructor sets the flag so that a document destroyed later during thread exit does not
// touch a list that no longer exists.
struct SpareStorages {
    std::vector<std::unique_ptr<Document::Storage>> list;
    ~SpareStorages() { tSpareStoragesGone = true; }
};
// Null once the thread's list has been destroyed. Callers then allocate and free storage in the
// ordinary way.
SpareStorages* Spares() {
    if (tSpareStoragesGone) return nullptr;
    thread_local SpareStorages spares;
    return &spares;
}
}  // namespace

Document::Document() {
    // Takes the storage parked last. It was rewound before being parked, so it is ready to hand
    // out elements.
    if (SpareStorages* s = Spares(); s && !s->list.empty()) {
        storage_ = std::move(s->list.back());
        s->list.pop_back();
    } else {
        storage_ = std::make_unique<Storage>();
    }
}
// Parks the storage for the thread that destroys the document, at most four per thread. When the
// list is full or gone, or Rewind finds too much memory, storage_ stays here and is freed with the
// document.
Document::~Document() {
    SpareStorages* s = Spares();
    if (storage_ && s && s->list.size() < 4 && storage_->Rewind()) s->list.push_back(std::move(storage_));
}

// For descriptions the caller builds itself. The pool owns the result, so the pointer lasts as
// long as this document and must not be used in another that outlives it.
const ClassInfo* Document::AddClass(ClassInfo info) { return storage_->classes.Make(std::move(info)); }
// Every member starts as null, in the order of the class's member names. Without a class the
// object has no slots, and Get and Set find nothing.
Object* Document::NewObject(const ClassInfo* cls) {
    Object* o = storage_->objects.Take();
    o->cls = cls;
    // The mark belongs to the reader's cycle check. A value left over from a recycled object could
    // make that check skip it or report a false cycle.
    o->mark = 0;
    o->values = cls ? storage_->Values(cls->memberNames.size()) : std::span<Value>{};
    return o;
}
// Clearing keeps the vectors' capacity, which is the gain from recycling. Int32 elements belong in
// ints and all other element types in values; the writer picks the vector by the element type.
Array* Document::NewArray(MemberType element) {
    Array* a = storage_->arrays.Take();
    a->element = std::move(element);
    a->mark = 0;
    a->ints.clear();
    a->values.clear();
    return a;
}
const std::string* Document::NewString(std::string_view s) {
    std::string* t = storage_->strings.Take();
    // The text is copied, so the caller's buffer may go away afterwards.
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
// The builder helpers' descriptions never change once made, so a thread shares them between its documents.
struct HelperDescription {
    // The kind and name identify a description. HelperClass lets other owners point at parts of
    // this struct, so it must not change once it has been shared.
    int kind;
    std::string name;
    ClassInfo cls;
};
std::vector<std::shared_ptr<const HelperDescription>>& KnownHelpers() {
    thread_local std::vector<std::shared_ptr<const HelperDescription>> known;
    return known;
}

// Finds the description in three steps: in this document's list, then in the thread's, and only
// then by calling make. The kind is compared as well as the name, because a list of a class and an
// enumeration could carry the same name.
template <class Make>
const ClassInfo* HelperClass(Document::Storage& st, int kind, std::string_view name, bool valueType, Make make) {
    for (auto& h : st.helperClasses)
        if (h.kind == kind && h.name == name) return h.cls;
    auto& known = KnownHelpers();
    std::shared_ptr<const HelperDescription> found;
    for (auto& k : known)
        if (k->kind == kind && k->name == name) {
            found = k;
            break;
        }
    if (!found) {
        // valueType is set on the fresh description before it is shared. From the next assignment
        // on it is const.
        auto made = std::make_shared<HelperDescription>(HelperDescription{kind, std::string(name), make()});
        made->cls.valueType = valueType;
        found = std::move(made);
        // Past 64 entries new descriptions still work but are not remembered by the thread, which
        // bounds both the memory and the linear search above.
        if (known.size() < 64) known.push_back(found);
    }
    // The stored name is a view into the description and not of the caller's argument, which may
    // be a temporary. The share added on the next line keeps it alive.
    st.helperClasses.push_back({kind, found->name, &found->cls});
    // This shared pointer points at the ClassInfo but counts as an owner of the whole
    // HelperDescription, so both the class and its name survive with the document.
    st.sharedClasses.push_back(std::shared_ptr<const ClassInfo>(found, &found->cls));
    return &found->cls;
}
}  // namespace

// Builds the list as an object with its backing array, the count in use and the version. Items 7,
// 8, 9 with capacity 4 give _items 7, 8, 9, 0 and _size 3.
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
    // A negative or too small capacity is raised to the number of items, so no item is cut off.
    std::size_t cap = std::max<std::size_t>(items.size(), std::size_t(std::max(capacity, 0)));
    items_->ints.assign(items.begin(), items.end());
    items_->ints.resize(cap, 0);
    Object* list = NewObject(cls);
    // The slot numbers follow the order of memberNames above; changing one means changing the
    // other.
    list->values[0] = Value::Of(items_);
    list->values[1] = Value::Int32(std::int32_t(items.size()));
    list->values[2] = Value::Int32(version);
    return Value::Of(list);
}

// Works like IntList, with object references as items. A null pointer among the items becomes a
// null element and still counts towards _size; spare capacity is filled with nulls too.
Value Document::ClassList(std::string_view elementClass, std::span<Object* const> items, std::int32_t capacity,
                          std::int32_t version) {
    const ClassInfo* cls = HelperClass(*storage_, 1, elementClass, false, [&] {
        ClassInfo c;
        c.name = ClassListClassName(elementClass);
        c.memberNames = {"_items", "_size", "_version"};
        // The member is declared as an array of the class, with "[]" after the name, while the
        // array itself names the plain class as its element type.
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

// Represents an enumeration as an object with a single int member. The description is marked as a
// value type, which makes the writer put it inline instead of referring to it by id.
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

// Rounds up to a power of two with a floor of 4: 3 gives 4, 5 gives 8, 9 gives 16, and an empty
// list stays at 0. Above 2 to the 30th the next power would not fit an int32, so the size itself
// is returned.
std::int32_t Document::GrownCapacity(std::size_t size) {
    if (size == 0) return 0;
    if (size <= 4) return 4;
    if (size > (std::size_t(1) << 30)) return std::int32_t(size);
    return std::int32_t(std::bit_ceil(size));
}

// Returns the items in use without the spare capacity: an array 7, 8, 9, 0 with _size 3 gives 7,
// 8, 9. A null value, another kind of value or an array of another element type gives an empty
// vector.
std::vector<std::int32_t> Document::IntListOf(const Value* list) {
    if (!list || list->kind != Value::Kind::Object || !list->object) return {};
    const Object* o = list->object;
    const Value* items = o->Get("_items");
    const Value* size = o->Get("_size");
    if (!items || items->kind != Value::Kind::Array) return {};
    const Array* a = items->array;
    if (a->element.kind != BinaryType::Primitive || a->element.primitive != PrimitiveType::Int32) return {};
    std::size_t n = a->ints.size();
    // The stream's _size is not taken at its word: it is limited to the array's length, and a
    // negative one counts as 0. If the member is absent, the whole array is returned.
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
    // Positions are kept. An element that is null or not an object becomes a null pointer instead
    // of being left out, so callers have to check each entry.
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(a->values[i].kind == Value::Kind::Object ? a->values[i].object : nullptr);
    return out;
}

// Accepts both forms an enumeration may take: a plain primitive or an object with value__. The
// fallback covers a missing value, any other kind and an object without that member.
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
// The byte that starts each record. The writer and the parser share these numbers, so changing one
// would make existing streams unreadable.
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
        // ReadArray relies on the 0: it lets Char and Decimal through as variable in length and
        // refuses any other type that has no size.
        default: return 0;
    }
}
// Checked before a byte from the stream is cast to PrimitiveType, so later switches see known
// codes only.
bool ValidPrimitive(std::uint8_t p) {
    return (p >= 1 && p <= 16 && p != 4);
}

// ---------------------------------------------------------------------------------------------------------
// Writer

// Open-addressing table from a pointer key to an id; cleared per stream, keeping its capacity.
class IdTable {
public:
    void Clear() {
        // Skipped when nothing was inserted, so clearing an unused table of any size costs
        // nothing.
        if (used_) std::fill(slots_.begin(), slots_.end(), Slot{});
        used_ = 0;
    }
    // The id of `key`, inserting `fresh` when it is new.
    std::pair<std::int32_t, bool> Emplace(const void* key, std::int32_t fresh) {
        // At most half the slots are filled. That keeps probe runs short and guarantees a free
        // slot, without which the loop below might not end. The first 64 slots take 32 keys; the
        // 33rd doubles the table.
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        std::size_t mask = slots_.size() - 1;
        // The size is a power of two, so the mask wraps the index. Probing goes on to the matching
        // key or the first free slot; keys are not removed one by one, so a free slot proves the
        // key is absent.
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
        // Null marks a free slot and therefore cannot be used as a key.
        const void* key = nullptr;
        std::int32_t id = 0;
    };
    static std::size_t Hash(const void* p) {
        auto x = reinterpret_cast<std::uintptr_t>(p);
        // The low bits of pointers barely vary because of alignment, so they are shifted out
        // before the multiplication spreads the rest.
        return std::size_t((x >> 4) * 0x9E3779B97F4A7C15ull >> 16);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        // Every key is inserted again, since its place depends on the table size. The new table is
        // at most a quarter full, so these inserts do not trigger another Grow.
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
        // One writer per thread, with every per-stream field reset here. A field added later needs
        // a line here as well, or data of the last stream leaks into the next. The keys are
        // addresses, which a new document may reuse for other objects.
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
        used_ = 0;
        // The output's present contents count as free room and are overwritten from the start, so
        // a string reused between writes needs no new allocation while it is large enough.
        data_ = out_->data();
        end_ = out_->size();
        Byte(SerializedStreamHeader);
        // The four numbers are the root's id, the header id and version 1.0, in the order
        // Parser::Run reads them. The root is the first thing looked up below, so it does get id
        // 1.
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
        if (doc.root) {
            std::int32_t id = Lookup(doc.root).first;
            queue_.push_back({doc.root, nullptr, id});
            // Writing an entry may append further ones, so the loop goes by index and copies the
            // entry: a reference or iterator into the queue would dangle once it grows. Each
            // object or array is queued only when its id is new, so shared ones are written once.
            for (std::size_t i = 0; i < queue_.size(); ++i) {
                auto item = queue_[i];
                if (item.object) WriteClass(*item.object, item.id);
                else WriteArray(*item.array, item.id);
            }
        } else {
            Byte(ObjectNull);
        }
        Byte(MessageEnd);
        out_->resize(used_);
    }

private:
    // One of the two pointers is set. The id was already given out when the reference was written,
    // and the record must carry that same number.
    struct Pending {
        const Object* object;
        const Array* array;
        std::int32_t id;
    };

    std::int32_t NextId() { return next_++; }

    // The stream is written straight into the output's buffer, grown ahead; Run trims it to what was written.
    [[gnu::always_inline]] char* Room(std::size_t n) {
        // The pointer returned holds only until the next call, because growing may move the
        // buffer.
        if (end_ - used_ < n) Grow(n);
        char* at = data_ + used_;
        used_ += n;
        return at;
    }
    [[gnu::noinline]] void Grow(std::size_t n) {
        // Resizing to at least the present capacity uses memory the string already has, and
        // doubling keeps the number of moves low. The extra 256 bytes spare the small writes that
        // follow another call.
        out_->resize(std::max({out_->capacity(), out_->size() * 2, used_ + n + 256}));
        data_ = out_->data();
        end_ = out_->size();
    }
    void Append(const void* data, std::size_t n) {
        if (n) std::memcpy(Room(n), data, n);
    }
    [[gnu::always_inline]] void Byte(std::uint8_t b) { *Room(1) = char(b); }
    [[gnu::always_inline]] void I32(std::int32_t v) {
        char b[4];
        // Copies the value as it lies in memory, with no byte swapping; the parser reads it back
        // the same way.
        std::memcpy(b, &v, 4);
        std::memcpy(Room(4), b, 4);
    }
    void Lps(std::string_view s) {
        std::uint32_t n = std::uint32_t(s.size());
        // The length goes out seven bits at a time, lowest first, with the top bit saying that
        // more follow. A length of 300 becomes 0xAC 0x02, and an empty string still writes one
        // zero byte.
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            Byte(b);
        } while (n);
        Append(s.data(), s.size());
    }

    // Ids follow the runtime's counter: every lookup of a referenced object takes the next number, even
    // when the object already has an id, unless it is the very object looked up last.
    std::pair<std::int32_t, bool> Lookup(const void* key) {
        // An example: the root takes 1 and strings A and B take 2 and 3. Meeting A again uses up 4
        // but returns 2, so the next new object gets 5. Two lookups of the same object in a row
        // use up nothing.
        if (key == previous_) return {previousId_, false};
        std::int32_t fresh = NextId();
        auto [id, isNew] = ids_.Emplace(key, fresh);
        previous_ = key;
        previousId_ = id;
        return {id, isNew};
    }

    // Writes the library record on first use and afterwards only returns its id. Since it may
    // write, it has to be called between records, never inside one.
    std::int32_t LibraryId() {
        if (libraryId_ == 0) {
            // The field's own address serves as a key that no object can have, so the library
            // draws its id from the same counter as everything else.
            libraryId_ = Lookup(&libraryId_).first;
            Byte(BinaryLibrary);
            I32(libraryId_);
            Lps(library_);
        }
        return libraryId_;
    }

    // Writes the bare value with no record code, so the reader must know the type from the class
    // description, the array header or a type byte before it.
    void Primitive(PrimitiveType p, const Value& v) {
        switch (p) {
            case PrimitiveType::Boolean: Byte(v.integer ? 1 : 0); break;
            case PrimitiveType::Byte: case PrimitiveType::SByte: Byte(std::uint8_t(v.integer)); break;
            case PrimitiveType::Int16: case PrimitiveType::UInt16: {
                std::uint16_t x = std::uint16_t(v.integer);
                Append(&x, 2);
                break;
            }
            case PrimitiveType::Int32: case PrimitiveType::UInt32: I32(std::int32_t(v.integer)); break;
            case PrimitiveType::Single: {
                float f = float(v.real);
                Append(&f, 4);
                break;
            }
            case PrimitiveType::Double: {
                double d = v.real;
                Append(&d, 8);
                break;
            }
            case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: {
                std::int64_t x = v.integer;
                Append(&x, 8);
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
            // A decimal travels as text, and a value without text is written as "0".
            case PrimitiveType::Decimal: Lps(v.text ? *v.text : std::string_view("0")); break;
            default: break;
        }
    }

    // Two passes, as the format wants all kinds first and then the details of those members that
    // have any. For an int and a class member that is two kind bytes, then the int's type code,
    // then the class name and library id.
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
        // A system class has no library of its own, but a member typed as a game class still names
        // one.
        if (!cls.system()) return true;
        for (auto& t : cls.memberTypes)
            if (t.kind == BinaryType::Class) return true;
        return false;
    }

    // Describes a class in full the first time and afterwards names it by the id of the object
    // that carried the description. The second of two equal objects thus costs a code byte, two
    // ids and its values.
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
            // The library record has to be complete before the next line starts the class record,
            // because both the member types and the record's end refer to its id.
            if (NeedsLibrary(cls)) LibraryId();
            Byte(cls.system() ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
            I32(id);
            Lps(cls.name);
            I32(std::int32_t(cls.memberNames.size()));
            for (auto& n : cls.memberNames) Lps(n);
            MemberTypeInfo(cls);
            // These four bytes end the description of a game class; Reader::Cached depends on
            // finding the library id there.
            if (!cls.system()) I32(libraryId_);
            // Recorded before the members are written, so a value of the same class nested inline
            // already finds the description.
            metadata_.push_back({&cls, id});
        }
        // The count follows the described members and not the object's values. A short object is
        // filled up with nulls, since the reader takes exactly one value per member.
        for (std::size_t i = 0; i < cls.memberTypes.size(); ++i) {
            const Value& v = i < o.values.size() ? o.values[i] : kNull;
            Member(cls.memberTypes[i], v);
        }
    }

    void Member(const MemberType& t, const Value& v) {
        // A member declared as a primitive is written bare. Everything else starts with a record
        // code, including a primitive stored in a member of another type, which also carries its
        // type byte.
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
                // Looks for an earlier string with the same text and uses that one's address as
                // the key. The second "abc" then becomes a reference to the first, even though the
                // document holds two separate strings.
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
                // Value types are written on the spot at every occurrence and are never referred
                // to. The negative id tells the parser that the object is one; it draws on the
                // same counter as the positive ids.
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

    // Writes only the id and leaves the target for Run's queue. This keeps nesting shallow however
    // long a chain of objects is, and lets objects in the document refer to each other freely.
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
        // For an empty array the key is the shared one, so that array is queued and the others of
        // its element type are left out of the stream.
        if (isNew) queue_.push_back(o ? Pending{o, nullptr, id} : Pending{nullptr, static_cast<const Array*>(key), id});
        Byte(MemberReference);
        I32(id);
    }

    // Picks the shortest record for a run of nulls: 1 null takes one byte, 2 to 255 take two, and
    // 300 take five.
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
            // The ints lie in memory as they are written, so the whole block is copied at once.
            // Other primitive types go value by value.
            if (e.primitive == PrimitiveType::Int32) {
                I32(std::int32_t(a.ints.size()));
                Byte(std::uint8_t(PrimitiveType::Int32));
                Append(a.ints.data(), a.ints.size() * 4);
                return;
            }
            I32(std::int32_t(a.values.size()));
            Byte(std::uint8_t(e.primitive));
            for (auto& v : a.values) Primitive(e.primitive, v);
            return;
        }
        if (e.kind == BinaryType::Class) {
            // As in WriteClass, the library record must be out before the array record begins.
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
        // Class elements are written under their own type. None of these element types is a bare
        // primitive, so Member puts a record code before each element.
        if (e.kind == BinaryType::Class) elementType = e;
        std::size_t nulls = 0;
        for (auto& v : a.values) {
            // Nulls are counted and written as one record before the next element: null, null, x,
            // null becomes a run of 2, x, then a single null. The run left at the end is written
            // after the loop.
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
    // The first two mirror the output string's buffer and the position in it. They are valid only
    // within Run and have to be refreshed whenever the string is resized, as Grow does.
    char* data_ = nullptr;
    std::size_t used_ = 0, end_ = 0;
    std::string_view library_;
    std::int32_t next_ = 1;
    std::int32_t libraryId_ = 0;
    std::vector<Pending> queue_;
    IdTable ids_;
    // Each described class with the id it was described under. It is searched linearly, pointer
    // first and then name.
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

// Replaces the contents of out and keeps its buffer, which makes it the cheaper choice for
// repeated writes. The library name is only viewed, so it must stay alive during the call.
void WriteTo(std::string& out, const Document& doc, std::string_view library) {
    Writer::Scratch(out, library).Run(doc);
}

// ---------------------------------------------------------------------------------------------------------
// Reader

Reader& Reader::Accept(std::string className) {
    // Accepting can only be widened, never taken back. Descriptions already cached were accepted
    // earlier and so stay valid.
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

// Class descriptions from earlier streams, shared by all reads through one Reader. The mutex lets
// const reads run on several threads.
struct Reader::ClassCache {
    struct Entry {
        int record;
        std::string description;  // the bytes as the stream had them
        // Shared with the documents that use it, so a document may outlive both the cache and the
        // reader.
        std::shared_ptr<const ClassInfo> cls;
    };
    std::mutex mutex;
    std::map<std::string, std::vector<Entry>, std::less<>> byName;  // by the class name as written
    std::size_t count = 0;
};

namespace {
// The length-prefixed string a description starts with; false when it is malformed or cut.
bool LeadingName(std::string_view d, std::string_view& name) {
    std::uint32_t len = 0;
    std::size_t i = 0;
    for (int shift = 0;; shift += 7) {
        // At most five bytes make up a length, and running out of bytes is a failure. The bytes
        // 0xAC 0x02 give 44 plus 2 times 128, which is 300.
        if (shift > 28 || i >= d.size()) return false;
        std::uint8_t b = std::uint8_t(d[i++]);
        len |= std::uint32_t(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
    }
    if (len > d.size() - i) return false;
    name = d.substr(i, len);
    return true;
}
}  // namespace

Reader::Reader() : cache_(std::make_unique<ClassCache>()) {}
Reader::~Reader() = default;
// A copy starts with an empty cache of its own. The two readers may accept different classes
// later, and a cache hit skips the acceptance check, so sharing entries could let a refused class
// through.
Reader::Reader(const Reader& other)
    : classes_(other.classes_), all_(other.all_), cache_(std::make_unique<ClassCache>()) {}
Reader& Reader::operator=(const Reader& other) {
    if (this != &other) {
        classes_ = other.classes_;
        all_ = other.all_;
        // The old entries were accepted under the list just replaced, so they must not survive it.
        cache_ = std::make_unique<ClassCache>();
    }
    return *this;
}
// Moving takes the cache along and leaves the source without one. Cached and Remember test for
// that, so such a reader still parses, just without caching.
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

// Compares raw bytes instead of parsing: if the stream goes on with the bytes of a known
// description, that description is returned and length says how far to skip. A description marks
// its own end, so matching its bytes as a prefix is enough.
std::shared_ptr<const ClassInfo> Reader::Cached(int record, std::string_view stream, bool valueType,
                                                LibraryName library, const void* context,
                                                std::size_t& length) const {
    std::string_view name;
    if (!cache_ || !LeadingName(stream, name)) return nullptr;
    std::lock_guard lock(cache_->mutex);
    auto it = cache_->byName.find(name);
    if (it == cache_->byName.end()) return nullptr;
    for (auto& e : it->second) {
        // The same bytes describe the same members; a game class must also come from the same library.
        const std::string& d = e.description;
        // The record code and the value type flag are not among the compared bytes, yet both
        // change what the description means, so they are checked separately.
        if (e.record != record || e.cls->valueType != valueType || stream.size() < d.size() ||
            std::memcmp(stream.data(), d.data(), d.size()) != 0)
            continue;
        if (!e.cls->system()) {
            std::int32_t id;
            if (d.size() < 4) continue;
            // The last four bytes hold the library id. Ids belong to one stream, so the same
            // number may name another library here; the callback looks up the name in the current
            // stream and the names are compared.
            std::memcpy(&id, d.data() + d.size() - 4, 4);
            const std::string_view* lib = library(context, id);
            if (!lib || *lib != e.cls->library) continue;
        }
        length = d.size();
        return e.cls;
    }
    return nullptr;
}

// Called only after the class has passed the acceptance check, which is why a later hit need not
// repeat it. Two threads that meet a new class together may both store it; that only uses up one
// more entry.
void Reader::Remember(int record, std::string_view description, std::shared_ptr<const ClassInfo> cls) const {
    std::string_view name;
    if (!cache_ || !LeadingName(description, name)) return;
    std::lock_guard lock(cache_->mutex);
    if (cache_->count >= 256) return;  // streams of ever new classes (damaged ones) do not grow it further
    ++cache_->count;
    auto it = cache_->byName.find(name);
    if (it == cache_->byName.end())
        it = cache_->byName.emplace(std::string(name), std::vector<ClassCache::Entry>{}).first;
    it->second.push_back({record, std::string(description), std::move(cls)});
}

namespace {

// Thrown by the parser on bad input and caught in Reader::Read, so it does not leave the reader.
struct ReadError {
    std::string text;
};

// Replaces invalid UTF-8 with U+FFFD, as the runtime's decoder does.
void SanitizeUtf8(std::string_view s, std::string& out) {
    out.clear();
    out.reserve(s.size());
    std::size_t i = 0;
    bool repaired = false;  // until a first bad byte nothing is appended: valid text is copied whole
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte gives the length of the sequence, from 1 to 4. A stray continuation byte
        // or an impossible first byte gives 0 and counts as invalid.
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
                // Refuses code points written longer than needed, surrogates and anything past
                // U+10FFFF. The bytes C0 80 decode to 0, which is below the minimum of 0x80 for
                // two bytes, so they are invalid.
                static const std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
                if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
            }
        }
        if (ok) {
            if (repaired) out.append(s.substr(i, std::size_t(len)));
            i += std::size_t(len);
        } else {
            // At the first bad byte the good text before it is copied over; from then on every
            // character is appended.
            if (!repaired) out.assign(s.substr(0, i));
            repaired = true;
            out.append("\xEF\xBF\xBD");
            // Only one byte is skipped, so decoding picks up again as early as possible. The bytes
            // a, C0, 80, b become a, two replacement characters and b.
            ++i;
        }
    }
    if (!repaired) out.assign(s);
}

bool IsAscii(std::string_view s) {
    std::size_t i = 0;
    // Tests eight bytes at once by their top bits, and the loop below takes the rest. This is the
    // quick path that spares ordinary text the full check.
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        if (w & 0x8080808080808080ull) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

// What a stream's ids name: an object, array or string, and the class described under the id.
struct Node {
    Object* object = nullptr;
    Array* array = nullptr;
    const std::string* text = nullptr;
    // Kept apart from the other three: a class record uses one id both for its object and for the
    // description it carries.
    const ClassInfo* meta = nullptr;
    bool named() const { return object || array || text; }
};
struct LibrarySlot {
    bool set = false;
    std::string_view name;  // in the stream's bytes, or in the scratch's sanitized names
};
// A member reference waiting for its target: the slot and the id.
struct Fixup {
    // Points straight into the document, so the slot must not move before Resolve runs. Value
    // chunks never move, and ReadArray sizes its vector before reading the elements.
    Value* slot;
    std::int32_t id;
};
// One level of the cycle check: the object or array being visited and the index of the next value
// to look at.
struct WalkFrame {
    std::uint8_t* mark;
    std::span<const Value> values;
    std::size_t next;
};

// Ids are small and dense in real streams: a table indexed by id, a map for the rest.
template <class T>
struct IdSlots {
    std::vector<T> positive, negative;
    std::unordered_map<std::int32_t, T> sparse;
    // The largest distance from zero that goes into the vectors. It is fixed for a stream, so an
    // id is looked up in the same place every time.
    std::size_t denseLimit = 0;

    void Reset(std::size_t limit) {
        positive.clear();
        negative.clear();
        if (!sparse.empty()) sparse.clear();
        denseLimit = limit;
    }
    // Positive and negative ids have a table each, indexed by the distance from zero. Without
    // create an unknown id may give null or an empty slot, so callers test what the slot holds.
    // Creating another slot may move the table, so a pointer is good only until then.
    T* Slot(std::int32_t id, bool create) {
        std::vector<T>& table = id > 0 ? positive : negative;
        // Widened to 64 bits before negating, because the smallest int32 has no positive
        // counterpart.
        std::size_t at = id > 0 ? std::size_t(id) : std::size_t(-std::int64_t(id));
        if (at < table.size()) return &table[at];
        return Grow(id, at, create);
    }
    [[gnu::noinline]] T* Grow(std::int32_t id, std::size_t at, bool create) {
        std::vector<T>& table = id > 0 ? positive : negative;
        if (at <= denseLimit) {
            if (!create) return nullptr;
            // Grows by doubling, to at least 16 slots and never past the limit. A 400-byte stream
            // has a limit of 116: id 5 makes a table of 16, while id 1000000 goes to the map and
            // does not force a huge vector.
            table.resize(std::min(std::max({at + 1, table.size() * 2, std::size_t(16)}), denseLimit + 1));
            return &table[at];
        }
        if (!create) {
            auto it = sparse.find(id);
            return it == sparse.end() ? nullptr : &it->second;
        }
        return &sparse[id];
    }
    // What a big stream left behind is given back rather than kept for the next one.
    void Trim() {
        constexpr std::size_t kKeep = 4096;
        if (positive.capacity() > kKeep) std::vector<T>().swap(positive);
        if (negative.capacity() > kKeep) std::vector<T>().swap(negative);
        if (sparse.bucket_count() > kKeep) std::unordered_map<std::int32_t, T>().swap(sparse);
    }
};

// The parser's tables, kept per thread between streams (cleared, not freed).
struct ParseScratch {
    IdSlots<Node> nodes;
    IdSlots<LibrarySlot> libraries;
    std::vector<Fixup> fixups;
    std::vector<WalkFrame> walk;
    // Each string sits in its own allocation because LibrarySlot keeps views of them. Short
    // strings stored directly in the vector would move when it grows and break those views.
    std::vector<std::unique_ptr<std::string>> sanitizedNames;
    // Set while a parser uses this scratch; it guards against a second read starting on the same
    // thread before the first has ended.
    bool busy = false;

    void Reset(std::size_t denseLimit) {
        nodes.Reset(denseLimit);
        libraries.Reset(denseLimit);
        fixups.clear();
        walk.clear();
        sanitizedNames.clear();
    }
    void Trim() {
        nodes.Trim();
        libraries.Trim();
        if (fixups.capacity() > 4096) std::vector<Fixup>().swap(fixups);
        if (walk.capacity() > 4096) std::vector<WalkFrame>().swap(walk);
        sanitizedNames.clear();
    }
};

// Reads one stream into one document. Any broken rule throws ReadError through Fail, and the
// half-filled document is then dropped by Reader::Read.
class Parser {
public:
    Parser(std::string_view bytes, const Reader& reader, Document& doc)
        : p_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(p_ + bytes.size()), reader_(reader),
          doc_(doc), st_(doc.storage()) {
        // Null runs can expand a few bytes into many slots; cap the slots any stream may create.
        budget_ = bytes.size() * 64 + 4096;
        thread_local ParseScratch shared;
        if (shared.busy) {
            // A nested read on this thread gets tables of its own, since resetting the shared ones
            // would destroy the outer read's ids and fixups.
            own_ = std::make_unique<ParseScratch>();
            sc_ = own_.get();
        } else {
            sc_ = &shared;
        }
        sc_->busy = true;
        // A record that introduces an id takes at least four bytes for it, so a stream with
        // consecutive ids stays within this limit.
        sc_->Reset(bytes.size() / 4 + 16);
    }
    // Also runs when Fail throws out of Run, so the shared scratch becomes free again after a
    // failed read.
    ~Parser() {
        sc_->Trim();
        sc_->busy = false;
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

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
        // References may point forwards, so they can be filled only when all records are in. The
        // cycle check follows filled slots and therefore has to come after this.
        Resolve();
        const Node* root = Find(rootId_);
        // The root must be an object; an array or a string under that id is refused.
        if (!root || !root->object) Fail("root object " + std::to_string(rootId_) + " missing");
        doc_.root = root->object;
        CheckAcyclic(doc_.root);
    }

private:
    [[noreturn]] void Fail(std::string why) { throw ReadError{std::move(why)}; }
    std::size_t Left() const { return std::size_t(end_ - p_); }
    // Every read of raw bytes goes through this or an equal check first. It compares with what is
    // left instead of adding to the pointer, so a large count cannot overflow.
    void Need(std::size_t n, const char* what) {
        if (Left() < n) Truncated(what);
    }
    [[noreturn, gnu::noinline, gnu::cold]] void Truncated(const char* what) { Fail(std::string("truncated ") + what); }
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
    // Reads a count and holds it against the bytes left, given the least each item can take. With
    // 10 bytes left and one byte each, a count of 11 fails before anything is allocated. A minimum
    // of 0 skips that test, and the caller then has to set a limit itself.
    std::int32_t Count(const char* what, std::size_t minBytesEach) {
        std::int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        if (minBytesEach && std::size_t(n) > Left() / minBytesEach) Fail(std::string(what) + " exceeds the stream");
        return n;
    }
    // Returns a view of the stream's own bytes, not yet checked for valid UTF-8. Lps and Text
    // repair and copy it.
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
        if (IsAscii(s)) return std::string(s);
        std::string out;
        SanitizeUtf8(s, out);
        return out;
    }
    // A string value, decoded straight into the document's storage.
    const std::string* Text() {
        std::string_view s = LpsView();
        // Both branches below replace the whole string, so text left in a recycled one does not
        // show.
        std::string* t = st_.strings.Take();
        if (IsAscii(s)) t->assign(s);
        else SanitizeUtf8(s, *t);
        return t;
    }
    // Charged for object members and for the slots of non-primitive arrays before they are
    // allocated. The total covers the whole stream, so many medium arrays are limited just like a
    // single huge one.
    void Spend(std::size_t n) {
        if (n > budget_) Fail("stream describes more elements than it can hold");
        budget_ -= n;
    }

    // Gives an id its object, array or string and leaves meta alone, because ReadClassInfo may
    // already have stored the description under the same id.
    void Register(std::int32_t id, Node n) {
        if (id == 0) Fail("object id 0");
        Node* slot = sc_->nodes.Slot(id, true);
        if (slot->named()) Fail("object id " + std::to_string(id) + " used twice");
        slot->object = n.object;
        slot->array = n.array;
        slot->text = n.text;
    }
    const Node* Find(std::int32_t id) {
        if (id == 0) return nullptr;
        Node* n = sc_->nodes.Slot(id, false);
        // A slot may exist just because the table grew past it or because it holds a description,
        // so only one that names something counts as found.
        return n && n->named() ? n : nullptr;
    }
    const LibrarySlot* Library(std::int32_t id) {
        const LibrarySlot* l = sc_->libraries.Slot(id, false);
        return l && l->set ? l : nullptr;
    }

    // The common member types inline; the rest below.
    Value ReadPrimitive(PrimitiveType p) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = p;
        if (p == PrimitiveType::Int32 || p == PrimitiveType::Single) {
            Need(4, "value");
            if (p == PrimitiveType::Int32) {
                std::int32_t i;
                std::memcpy(&i, p_, 4);
                v.integer = i;
            } else {
                float f;
                std::memcpy(&f, p_, 4);
                v.real = f;
            }
            p_ += 4;
            return v;
        }
        if (p == PrimitiveType::Boolean) {
            v.integer = U8() != 0;
            return v;
        }
        return ReadOtherPrimitive(p);
    }
    // Kept out of line so the short path above stays small. Int32, Single and Boolean are handled
    // here as well, so the switch is complete by itself.
    [[gnu::noinline]] Value ReadOtherPrimitive(PrimitiveType p) {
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
                // The bytes FF FF mean -1 as Int16 and 65535 as UInt16, so the sign is extended
                // only for the signed type. UInt32 below likewise goes through an unsigned cast to
                // stay positive.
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
                // Each further byte adds six bits: C3 A9 gives 3 times 64 plus 41, which is 233.
                // U8 stops the read if the stream ends within the character.
                for (int k = 1; k < len; ++k) cp = (cp << 6) | (U8() & 0x3F);
                v.integer = cp;
                break;
            }
            case PrimitiveType::Decimal: v.text = Text(); break;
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
        // With every class accepted, all system classes pass too, not only the lists recognised
        // below.
        if (reader_.acceptsAll()) return;
        static constexpr std::string_view kList = "System.Collections.Generic.List`1[[";
        if (name.compare(0, kList.size(), kList) == 0) {
            std::string_view rest = std::string_view(name).substr(kList.size());
            // The element type is the text up to the first comma, where its library name begins.
            // An element whose name starts with "System." passes only if it is one of the four
            // named here, even when it was registered.
            std::string_view element = rest.substr(0, rest.find(','));
            if (element == "System.Int32" || element == "System.String" || element == "System.Single" ||
                element == "System.Boolean" || (element.substr(0, 7) != "System." && reader_.accepts(element)))
                return;
        }
        Fail("class not accepted: " + name);
    }

    // Reads the description at p_ and files it under the record's id for later ClassWithId
    // records. A cached one is taken whole; otherwise the bytes are walked once to validate them
    // and a second time to build the ClassInfo.
    const ClassInfo* ReadClassInfo(std::uint8_t rec, std::int32_t& id, bool inlineValue) {
        id = I32();
        // Objects written inline with a negative id are value types (enumerations).
        bool valueType = inlineValue && id < 0;
        bool system = rec == SystemClassWithMembers || rec == SystemClassWithMembersAndTypes;
        bool typed = rec == SystemClassWithMembersAndTypes || rec == ClassWithMembersAndTypes;
        // A description met before is reused when the stream repeats its bytes.
        const unsigned char* start = p_;
        std::size_t length = 0;
        // A plain function without captures, so the parser comes in through the context pointer.
        // It answers null for an id this stream has not defined, which makes the cached entry a
        // mismatch.
        auto libraryName = [](const void* self, std::int32_t lib) -> const std::string_view* {
            const LibrarySlot* known = static_cast<Parser*>(const_cast<void*>(self))->Library(lib);
            return known ? &known->name : nullptr;
        };
        if (auto known = reader_.Cached(rec, std::string_view(reinterpret_cast<const char*>(p_), Left()), valueType,
                                        libraryName, this, length)) {
            // The skipped bytes were validated and the class accepted when the entry was stored.
            p_ += length;
            const ClassInfo* cls = known.get();
            st_.sharedClasses.push_back(std::move(known));
            Node* slot = sc_->nodes.Slot(id, true);
            if (slot->meta) Fail("class id " + std::to_string(id) + " used twice");
            slot->meta = cls;
            return cls;
        }
        // First pass over the description without copying anything.
        std::string_view name = LpsView();
        // Each member name takes at least its length byte, so the count cannot exceed the bytes
        // left.
        std::int32_t count = Count("member count", 1);
        for (std::int32_t i = 0; i < count; ++i) LpsView();
        if (typed) {
            Need(std::size_t(count), "member types");
            const unsigned char* kinds = p_;
            p_ += count;
            for (std::int32_t i = 0; i < count; ++i) {
                // Checked before the cast to BinaryType, as the second pass casts the same bytes
                // without looking again.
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
            // The library has to be defined earlier in the stream. This id is also the end of the
            // description, which Reader::Cached relies on.
            std::int32_t lib = I32();
            const LibrarySlot* known = Library(lib);
            if (!known) Fail("unknown library id " + std::to_string(lib));
            library = known->name;
        }
        // The key is the description as it stands in the stream, from the class name to the last
        // byte read, without the record's id, which differs from stream to stream.
        std::string_view key(reinterpret_cast<const char*>(start), std::size_t(p_ - start));
        const ClassInfo* cls = nullptr;
        {
            // Comes before anything is built or cached, so a refused class leaves no trace in the
            // reader.
            CheckAccepted(std::string(name), system);
            // Second pass: build the description.
            const unsigned char* end = p_;
            // Goes back to the start; p_ is set to the saved end afterwards. The limits and codes
            // were checked on the first pass, so no count or library test is repeated.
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
                // Default types are filled in so that memberTypes has one entry per member even
                // here. Its size serves as the member count, and hasTypes tells the reader not to
                // go by the types themselves.
                info.memberTypes.assign(std::size_t(count), MemberType{});
            }
            info.library = std::string(library);
            p_ = end;
            info.valueType = valueType;
            std::shared_ptr<const ClassInfo> shared = std::make_shared<ClassInfo>(std::move(info));
            cls = shared.get();
            reader_.Remember(rec, key, shared);
            st_.sharedClasses.push_back(std::move(shared));
        }
        Node* slot = sc_->nodes.Slot(id, true);
        // Two descriptions under one id would make later ClassWithId records ambiguous.
        if (slot->meta) Fail("class id " + std::to_string(id) + " used twice");
        slot->meta = cls;
        return cls;
    }

    // Reads one object with its members. Members given inline lead back here through ReadValue one
    // level deeper, and the limit of 32 levels keeps a hostile or damaged stream from exhausting
    // the call stack.
    Object* ReadClassRecord(std::uint8_t rec, int depth, bool inlineValue) {
        if (depth > kMaxDepth) Fail("objects nested too deeply");
        std::int32_t id;
        const ClassInfo* cls;
        if (rec == ClassWithId) {
            id = I32();
            std::int32_t meta = I32();
            // The class is named by the id of an earlier record that described it, so that
            // description must come first; unlike member references, it cannot be filled in later.
            const Node* known = sc_->nodes.Slot(meta, false);
            if (!known || !known->meta) Fail("unknown class id " + std::to_string(meta));
            cls = known->meta;
        } else {
            cls = ReadClassInfo(rec, id, inlineValue);
        }
        const std::size_t count = cls->memberTypes.size();
        // Charged before the slots are taken, so the budget limits the allocation and not just the
        // count.
        Spend(count);
        Object* o = st_.objects.Take();
        o->cls = cls;
        o->mark = 0;
        o->values = st_.Values(count, false);  // every member is read below
        // Done before the members are read, so a nested record that reuses this id is caught.
        Register(id, Node{o, nullptr, nullptr});
        const MemberType* types = cls->memberTypes.data();
        Value* values = o->values.data();
        const bool typed = cls->hasTypes;
        // Remembered to see whether any reference turns up while the members are read, at whatever
        // depth.
        const std::size_t references = references_;
        for (std::size_t i = 0; i < count; ++i) {
            // A member declared as a primitive has no record code in front. All others, and every
            // member of a class without types, begin with one.
            if (typed && types[i].kind == BinaryType::Primitive) values[i] = ReadPrimitive(types[i].primitive);
            else ReadValue(values[i], depth);
        }
        // What it holds inline refers to nothing, so no cycle runs through it: the walk can skip it.
        if (references_ == references) o->mark = kWalked;
        return o;
    }

    // One member value or array element given as a record.
    // Returns the count of null slots for a null run (only where `nullRunsAllowed`), else 0.
    std::size_t ReadValue(Value& slot, int depth, bool nullRunsAllowed = false) {
        // A library record may stand in front of the value, as the writer puts one there when an
        // inline class needs it. It is taken in and the loop goes on to the real value.
        for (;;) {
            std::uint8_t rec = U8();
            switch (rec) {
                case BinaryLibrary: ReadLibrary(); continue;
                case ObjectNull: slot = Value{}; return 0;
                case ObjectNullMultiple256:
                    if (!nullRunsAllowed) Fail("null run outside an array");
                    // A run of 0 counts as 1. Returning 0 would mean an ordinary value was read.
                    // The slot is left as it is, already null from the array's resize.
                    return std::max<std::size_t>(U8(), 1);
                case ObjectNullMultiple: {
                    if (!nullRunsAllowed) Fail("null run outside an array");
                    std::int32_t n = I32();
                    if (n <= 0) Fail("bad null run");
                    return std::size_t(n);
                }
                case MemberReference: {
                    std::int32_t id = I32();
                    slot = Value{};  // until Resolve fills it (or fails the read)
                    // The target may not have been read yet, so only the slot's address and the id
                    // are noted.
                    sc_->fixups.push_back({&slot, id});
                    // Only references can close a cycle; one to a string met before cannot.
                    const Node* known = Find(id);
                    // A target that is still unknown is counted too, as it may turn out to be an
                    // object. That can cost an extra walk but cannot hide a cycle.
                    if (!known || !known->text) ++references_;
                    return 0;
                }
                case MemberPrimitiveTyped: slot = ReadPrimitive(PrimitiveCode()); return 0;
                case BinaryObjectString: {
                    std::int32_t id = I32();
                    const std::string* s = Text();
                    Register(id, Node{nullptr, nullptr, s});
                    slot = Value{};
                    slot.kind = Value::Kind::String;
                    slot.text = s;
                    return 0;
                }
                case ClassWithId: case SystemClassWithMembers: case ClassWithMembers:
                case SystemClassWithMembersAndTypes: case ClassWithMembersAndTypes:
                    // The last argument marks the object as inline, which is what lets a negative
                    // id mean a value type.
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
        std::string_view name = LpsView();
        // The name usually stays a view into the stream; only one with other characters gets a
        // repaired copy, owned by the scratch.
        if (!IsAscii(name)) {
            sc_->sanitizedNames.push_back(std::make_unique<std::string>());
            SanitizeUtf8(name, *sc_->sanitizedNames.back());
            name = *sc_->sanitizedNames.back();
        }
        LibrarySlot* slot = sc_->libraries.Slot(id, true);
        if (slot->set) Fail("library id " + std::to_string(id) + " used twice");
        slot->set = true;
        slot->name = name;
    }

    // Reads the header, which has a long form for BinaryArray and a short one for the rest, and
    // then the elements. Primitive elements are bare values; all others are records, possibly with
    // null runs.
    Array* ReadArray(std::uint8_t rec, int depth) {
        if (depth > kMaxDepth) Fail("objects nested too deeply");
        std::int32_t id = I32();
        MemberType element;
        std::int32_t length;
        if (rec == BinaryArray) {
            std::uint8_t shape = U8();
            std::int32_t rank = I32();
            if ((shape != 0 && shape != 1) || rank != 1) Fail("unsupported array shape");
            // No minimum size per element, because a run can cover many elements in a few bytes.
            // The limits follow below, from the bytes left or from the budget.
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
                    if (!Library(lib)) Fail("unknown library id " + std::to_string(lib));
                    // Array headers name their class directly, without a class description, so
                    // they need an acceptance check of their own.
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
            // Fixed-size elements must fit in the bytes left: with 10 bytes remaining, at most 2
            // ints pass. Char and Decimal take at least one byte each. No budget is charged, as
            // the stream's length already limits them.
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
        // Set to full size before any element is read: fixups hold addresses of these slots, and
        // growing the vector later would leave them dangling. It also makes every slot null, which
        // the null runs rely on.
        a->values.resize(std::size_t(length));
        const std::size_t references = references_;
        std::size_t i = 0;
        while (i < std::size_t(length)) {
            std::size_t nulls = ReadValue(a->values[i], depth, true);
            if (nulls) {
                // For a length of 5 with two elements read, a run may cover at most 3. A longer
                // one would carry the index past the end.
                if (nulls > std::size_t(length) - i) Fail("null run past the end of an array");
                i += nulls;
            } else {
                ++i;
            }
        }
        // As for objects, an array that met no such reference cannot lie on a cycle.
        if (references_ == references) a->mark = kWalked;
        return a;
    }

    // Records between the header and the end mark. The results are not returned but found through
    // their ids, so their order does not matter for references.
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
                Register(id, Node{nullptr, nullptr, Text()});
                return;
            }
            default: Fail("unexpected record " + std::to_string(rec));
        }
    }

    // Fills every waiting slot now that all ids are known. A single missing target fails the whole
    // read, so no reference silently turns into null.
    void Resolve() {
        for (auto& f : sc_->fixups) {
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
        constexpr std::uint8_t Open = 1, Done = kWalked;
        std::vector<WalkFrame>& stack = sc_->walk;
        stack.clear();
        auto push = [&](std::uint8_t& mark, std::span<const Value> values) {
            // Open means the walk is still inside this object or array, so meeting it again closes
            // a cycle: A to B to A fails at the second A. If A and B both point to C, C is Done at
            // the second visit and is passed over.
            if (mark == Open) Fail("cyclic reference");
            if (mark == Done) return;
            mark = Open;
            stack.push_back({&mark, values, 0});
        };
        push(root->mark, root->values);
        while (!stack.empty()) {
            WalkFrame& f = stack.back();
            const Value* v = f.values.data() + f.next;
            const Value* end = f.values.data() + f.values.size();
            while (v != end && v->kind != Value::Kind::Object && v->kind != Value::Kind::Array) ++v;
            if (v == end) {
                *f.mark = Done;
                stack.pop_back();
                continue;
            }
            // The position has to be saved before push, because push may move the stack and leave
            // f dangling.
            f.next = std::size_t(v - f.values.data()) + 1;
            if (v->kind == Value::Kind::Object) push(v->object->mark, v->object->values);
            else push(v->array->mark, v->array->values);
        }
    }

    static constexpr int kMaxDepth = 32;
    static constexpr std::uint8_t kWalked = 2;  // a mark: known to lie on no cycle
    std::size_t references_ = 0;                // member references read so far that may close a cycle
    // The next unread byte. The parser does not own the stream, so the caller's buffer has to stay
    // in place during the read.
    const unsigned char* p_;
    const unsigned char* end_;
    const Reader& reader_;
    Document& doc_;
    Document::Storage& st_;
    // Slots the stream may still create; only Spend lowers it.
    std::size_t budget_;
    std::int32_t rootId_ = 0;
    // Points at either the thread's shared scratch or own_.
    ParseScratch* sc_ = nullptr;
    std::unique_ptr<ParseScratch> own_;  // when a read runs inside another on this thread
};
}  // namespace

// Parses into a fresh document and returns it only if the whole stream was good; on failure the
// result is null and the partial document is freed. The parser sits inside the try block, so it
// has released its scratch before the error is stored or the document returned. The result owns
// copies or shares of all it needs, so the input bytes may go afterwards.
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
