/*
 * Turns plain structs into NRBF documents and back, and prints them as text that can be compared
 * exactly. On the way out, a Build overload fills the root object's values by position and
 * WriteRecord turns the document into bytes. On the way in, PrintDocument picks a reader from the
 * root's class name, and that reader looks members up by name. The class descriptions are shared
 * statics whose member order fixes the positions used when writing. Null and empty stay distinct
 * along the whole path: nullopt stands for a null string, list or list element.
 */
#pragma once
// Test record shapes that mirror the game's four saved record classes (member order and types), their
// mapping to and from record documents, a canonical print shared with the Mono peer (peer/RecordPeer.cs),
// and the fixtures both sides build. Keep the fixtures in step with RecordPeer.cs.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Nrbf.h"

namespace shapes {

using engine::nrbf::ClassInfo;
using engine::nrbf::Document;
using engine::nrbf::MemberType;
using engine::nrbf::Object;
using engine::nrbf::Value;
using OptString = std::optional<std::string>;

// A list of ints with the inner state that is saved beside its items. capacity is the length of
// the backing array, which can be larger than the number of items, and version is the change
// counter. The default is an empty list with both at 0, which is a different record from a null
// list.
struct IntList {
    std::vector<std::int32_t> items;
    std::int32_t capacity = 0;
    std::int32_t version = 0;
    // A list built by adding the items one by one, as the game's code does.
    static IntList Added(std::vector<std::int32_t> v) {
        IntList l;
        // The size is read here and on the next line before v is moved from; after the move it
        // could no longer be relied on.
        l.capacity = Document::GrownCapacity(v.size());
        // One change is counted for each added item, so a list of five ends with version 5.
        l.version = std::int32_t(v.size());
        l.items = std::move(v);
        return l;
    }
};

// One element of the lists in Room and Maker. A nullopt Text or ColorString is written as null,
// not as an empty string.
struct Item {
    float posX = 0, posY = 0;
    // The raw number of the RoomMoveType enum. ToObject wraps it as an enum value and ItemOf
    // unwraps it; neither checks its range here.
    std::int32_t type = 0;
    std::int32_t ID = 0, PoseID = 0, FaceID = 0;
    OptString Text;
    float scale = 0;
    bool isTurn = false;
    OptString ColorString;
    float RotateValue = 0;
    std::int32_t SaveID = 0;
};

struct ItemList {
    // A nullopt element is a null reference inside the list. It keeps its place and counts towards
    // the size when written, read and printed.
    std::vector<std::optional<Item>> items;
    std::int32_t capacity = 0;
    std::int32_t version = 0;
    // Wraps each item in an optional, so a list made here has no null elements; to get one, fill
    // items directly. Moving the elements out in the loop does not change the size of v.
    static ItemList Added(std::vector<Item> v) {
        ItemList l;
        l.capacity = Document::GrownCapacity(v.size());
        l.version = std::int32_t(v.size());
        for (auto& i : v) l.items.push_back(std::move(i));
        return l;
    }
};

struct Role {
    std::int32_t ID = 0, PoseID = 0, FaceID = 0;
    float posX = 0, posY = 0, scale = 0;
    bool isTurn = false;
    float RotateValue = 0;
    // Starts as an empty list, while roleData and selectData start as null. A default Role
    // therefore prints DressIDList=[](cap 0) but roleData=null.
    std::optional<IntList> DressIDList = IntList{};
    OptString BodyColor, HairColor, NickName, Des;
    // This spelling is part of the member name in RoleClass, RoleOf and the print. Changing only
    // one of them would make the lookup miss and the flag read as false.
    bool isFirend = false;
    std::optional<IntList> roleData, selectData;
    bool isSettedHairColor = false;
    std::int32_t SaveID = 0;
    // As the game's property: a missing list reads as empty.
    std::vector<std::int32_t> RoleDataIDList() const { return roleData ? roleData->items : std::vector<std::int32_t>{}; }
};

struct Room {
    std::int32_t BGID = 0;
    // Empty by default, not null; Maker does the same with its list.
    std::optional<ItemList> localRoomDataItems = ItemList{};
    std::int32_t SaveID = 0;
};

struct Maker {
    std::optional<ItemList> makerRoleItems = ItemList{};
    std::int32_t SaveID = 0;
};

// --- Class descriptions -------------------------------------------------------------------------------

inline const ClassInfo& ItemClass() {
    // Built once on the first call and kept until the program ends, so the pointer handed to
    // NewObject stays valid for as long as a document needs it.
    static const ClassInfo c = [] {
        ClassInfo i;
        i.name = "LocalRoomDataItem";
        i.library = std::string(engine::nrbf::kGameLibrary);
        // The position of a name here is the slot ToObject writes to, from posX at 0 to SaveID at
        // 11. Inserting or moving a name means renumbering those writes as well.
        i.memberNames = {"posX", "posY", "type", "ID", "PoseID", "FaceID", "Text", "scale", "isTurn",
                         "ColorString", "RotateValue", "SaveID"};
        // Paired with memberNames by position, so both lists need twelve entries. The third one,
        // type, is an enum and is described as a class-typed member, not as an Int32.
        i.memberTypes = {MemberType::Single(), MemberType::Single(), MemberType::Class("RoomMoveType"),
                         MemberType::Int32(), MemberType::Int32(), MemberType::Int32(), MemberType::String(),
                         MemberType::Single(), MemberType::Bool(), MemberType::String(), MemberType::Single(),
                         MemberType::Int32()};
        return i;
    }();
    return c;
}
inline const ClassInfo& RoleClass() {
    static const ClassInfo c = [] {
        ClassInfo i;
        i.name = "LocalRoleData";
        i.library = std::string(engine::nrbf::kGameLibrary);
        // Eighteen names for slots 0 to 17 in Build. The order is not that of LocalRoomDataItem:
        // the three IDs come first here, then the position, and the lists sit at slots 8, 14 and
        // 15.
        i.memberNames = {"ID", "PoseID", "FaceID", "posX", "posY", "scale", "isTurn", "RotateValue", "DressIDList",
                         "BodyColor", "HairColor", "NickName", "Des", "isFirend", "roleData", "selectData",
                         "isSettedHairColor", "SaveID"};
        i.memberTypes = {MemberType::Int32(), MemberType::Int32(), MemberType::Int32(), MemberType::Single(),
                         MemberType::Single(), MemberType::Single(), MemberType::Bool(), MemberType::Single(),
                         MemberType::IntList(), MemberType::String(), MemberType::String(), MemberType::String(),
                         MemberType::String(), MemberType::Bool(), MemberType::IntList(), MemberType::IntList(),
                         MemberType::Bool(), MemberType::Int32()};
        return i;
    }();
    return c;
}
inline const ClassInfo& RoomClass() {
    static const ClassInfo c = [] {
        ClassInfo i;
        i.name = "LocalRoomData";
        i.library = std::string(engine::nrbf::kGameLibrary);
        i.memberNames = {"BGID", "localRoomDataItems", "SaveID"};
        // The element class name has to be the one ItemClass uses and the one Items passes to
        // ClassList.
        i.memberTypes = {MemberType::Int32(), MemberType::ClassList("LocalRoomDataItem"), MemberType::Int32()};
        return i;
    }();
    return c;
}
inline const ClassInfo& MakerClass() {
    static const ClassInfo c = [] {
        ClassInfo i;
        i.name = "LocalMakerRoleData";
        i.library = std::string(engine::nrbf::kGameLibrary);
        i.memberNames = {"makerRoleItems", "SaveID"};
        i.memberTypes = {MemberType::ClassList("LocalRoomDataItem"), MemberType::Int32()};
        return i;
    }();
    return c;
}

// Registers the four record classes and also RoomMoveType, because the enum member of an item
// stands in the document under its own type name.
inline engine::nrbf::Reader MakeReader() {
    engine::nrbf::Reader r;
    r.Accept("LocalRoleData").Accept("LocalRoomData").Accept("LocalRoomDataItem").Accept("LocalMakerRoleData")
        .Accept("RoomMoveType");
    return r;
}

// --- To documents ---------------------------------------------------------------------------------------

inline Value Str(Document& d, const OptString& s) { return s ? d.String(*s) : Value::Null(); }
// A missing list becomes a null value, while an empty one still becomes a list object. Capacity
// and version are passed on, so two lists with equal items can still give different documents.
inline Value Ints(Document& d, const std::optional<IntList>& l) {
    return l ? d.IntList(l->items, l->capacity, l->version) : Value::Null();
}

inline Object* ToObject(Document& d, const Item& i) {
    Object* o = d.NewObject(&ItemClass());
    // The indexed writes below rely on NewObject having made one slot for each member of
    // ItemClass, and they follow its order.
    auto& v = o->values;
    v[0] = Value::Single(i.posX);
    v[1] = Value::Single(i.posY);
    v[2] = d.Enum("RoomMoveType", i.type);
    v[3] = Value::Int32(i.ID);
    v[4] = Value::Int32(i.PoseID);
    v[5] = Value::Int32(i.FaceID);
    v[6] = Str(d, i.Text);
    v[7] = Value::Single(i.scale);
    v[8] = Value::Bool(i.isTurn);
    v[9] = Str(d, i.ColorString);
    v[10] = Value::Single(i.RotateValue);
    v[11] = Value::Int32(i.SaveID);
    return o;
}
inline Value Items(Document& d, const std::optional<ItemList>& l) {
    if (!l) return Value::Null();
    std::vector<Object*> objs;
    // A null element is passed on as nullptr rather than skipped, so later elements keep their
    // index and the count still fits the capacity and version passed below.
    for (auto& i : l->items) objs.push_back(i ? ToObject(d, *i) : nullptr);
    return d.ClassList("LocalRoomDataItem", objs, l->capacity, l->version);
}

// Fills the slots in the order of RoleClass. The value kind in each slot has to agree with the
// memberTypes entry at the same index, for example slot 8 with IntList.
inline void Build(Document& d, const Role& r) {
    Object* o = d.NewObject(&RoleClass());
    auto& v = o->values;
    v[0] = Value::Int32(r.ID);
    v[1] = Value::Int32(r.PoseID);
    v[2] = Value::Int32(r.FaceID);
    v[3] = Value::Single(r.posX);
    v[4] = Value::Single(r.posY);
    v[5] = Value::Single(r.scale);
    v[6] = Value::Bool(r.isTurn);
    v[7] = Value::Single(r.RotateValue);
    v[8] = Ints(d, r.DressIDList);
    v[9] = Str(d, r.BodyColor);
    v[10] = Str(d, r.HairColor);
    v[11] = Str(d, r.NickName);
    v[12] = Str(d, r.Des);
    v[13] = Value::Bool(r.isFirend);
    v[14] = Ints(d, r.roleData);
    v[15] = Ints(d, r.selectData);
    v[16] = Value::Bool(r.isSettedHairColor);
    v[17] = Value::Int32(r.SaveID);
    // Makes the object the document's starting point; PrintDocument begins from root, and the
    // strings and lists are reached through this object's values.
    d.root = o;
}
inline void Build(Document& d, const Room& r) {
    Object* o = d.NewObject(&RoomClass());
    o->values[0] = Value::Int32(r.BGID);
    o->values[1] = Items(d, r.localRoomDataItems);
    o->values[2] = Value::Int32(r.SaveID);
    d.root = o;
}
inline void Build(Document& d, const Maker& m) {
    Object* o = d.NewObject(&MakerClass());
    o->values[0] = Items(d, m.makerRoleItems);
    o->values[1] = Value::Int32(m.SaveID);
    d.root = o;
}
// The Build overload is chosen by the record's type, so a new record class needs its own
// Build(Document&, const T&) before it can be written here. The document lives only for this call,
// and the returned bytes stand on their own.
template <class T>
std::string WriteRecord(const T& rec) {
    Document d;
    Build(d, rec);
    return engine::nrbf::Write(d);
}

// --- From documents (members by name; a missing member keeps its default) ----------------------------------

inline OptString StrOf(const Object& o, const char* m) {
    const Value* v = o.Get(m);
    // A missing member, a null and a value that is not a string all come back as nullopt.
    if (!v || !v->AsString()) return std::nullopt;
    return *v->AsString();
}
// Reads a list object into its items, capacity and version. A null value is not of kind Object, so
// it comes back as nullopt and not as an empty list.
inline std::optional<IntList> IntsOf(const Object& o, const char* m) {
    const Value* v = o.Get(m);
    if (!v || v->kind != Value::Kind::Object) return std::nullopt;
    IntList l;
    l.items = Document::IntListOf(v);
    const Value* items = v->object->Get("_items");
    // The capacity is the length of the stored backing array, unused slots included, whereas items
    // holds what IntListOf returns. Without a backing array it is 0.
    l.capacity = items && items->kind == Value::Kind::Array ? std::int32_t(items->array->size()) : 0;
    // The version is kept for writing the list again, but the print leaves it out, so lists that
    // differ only in version print alike.
    if (const Value* ver = v->object->Get("_version")) l.version = ver->AsInt32();
    return l;
}
inline std::int32_t I(const Object& o, const char* m) { const Value* v = o.Get(m); return v ? v->AsInt32() : 0; }
inline float F(const Object& o, const char* m) { const Value* v = o.Get(m); return v ? v->AsSingle() : 0.0f; }
inline bool B(const Object& o, const char* m) { const Value* v = o.Get(m); return v && v->AsBool(); }

// The members of one class, found once for all the objects of a list.
inline engine::nrbf::MemberIndex ItemMembers(const ClassInfo* cls) {
    // The order of these names defines the index k used in ItemOf, so the two have to change
    // together.
    return engine::nrbf::MemberIndex(cls, {"posX", "posY", "type", "ID", "PoseID", "FaceID", "Text", "scale", "isTurn",
                                           "ColorString", "RotateValue", "SaveID"});
}
// Reads one item through an index prepared by ItemMembers, which spares the search by name for
// each element. The index has to be made from the same class as o.
inline Item ItemOf(const Object& o, const engine::nrbf::MemberIndex& m) {
    // The helpers turn a member that is not found into 0 for numbers and nullopt for strings.
    auto f = [&](std::size_t k) { const Value* v = m.Get(o, k); return v ? v->AsSingle() : 0.0f; };
    auto n = [&](std::size_t k) { const Value* v = m.Get(o, k); return v ? v->AsInt32() : 0; };
    auto s = [&](std::size_t k) -> OptString {
        const Value* v = m.Get(o, k);
        if (!v || !v->AsString()) return std::nullopt;
        return *v->AsString();
    };
    Item i;
    i.posX = f(0);
    i.posY = f(1);
    i.type = Document::EnumOf(m.Get(o, 2));
    i.ID = n(3);
    i.PoseID = n(4);
    i.FaceID = n(5);
    i.Text = s(6);
    i.scale = f(7);
    const Value* turn = m.Get(o, 8);
    i.isTurn = turn && turn->AsBool();
    i.ColorString = s(9);
    i.RotateValue = f(10);
    i.SaveID = n(11);
    return i;
}
// For a single object; it builds the index anew on each call, so lists use the overload above with
// one shared index.
inline Item ItemOf(const Object& o) { return ItemOf(o, ItemMembers(o.cls)); }
inline std::optional<ItemList> ItemsOf(const Object& o, const char* m) {
    const Value* v = o.Get(m);
    if (!v || v->kind != Value::Kind::Object) return std::nullopt;
    ItemList l;
    auto objects = Document::ObjectListOf(v);
    l.items.reserve(objects.size());
    // Takes the class from the first element that is not null. In a list that is empty or holds
    // only nulls it stays null, and ItemOf is then never called.
    const ClassInfo* cls = nullptr;
    for (const Object* e : objects)
        if (e) { cls = e->cls; break; }
    // One index serves the whole list, which relies on the elements having the same class as the
    // first one found.
    auto members = ItemMembers(cls);
    for (const Object* e : objects) {
        if (e) l.items.push_back(ItemOf(*e, members));
        else l.items.push_back(std::nullopt);
    }
    const Value* items = v->object->Get("_items");
    l.capacity = items && items->kind == Value::Kind::Array ? std::int32_t(items->array->size()) : 0;
    return l;
}

inline Role RoleOf(const Object& o) {
    Role r;
    r.ID = I(o, "ID");
    r.PoseID = I(o, "PoseID");
    r.FaceID = I(o, "FaceID");
    r.posX = F(o, "posX");
    r.posY = F(o, "posY");
    r.scale = F(o, "scale");
    r.isTurn = B(o, "isTurn");
    r.RotateValue = F(o, "RotateValue");
    // Assigned even when the result is nullopt, so a list stored as null replaces the empty list
    // that Role starts with and prints as null.
    r.DressIDList = IntsOf(o, "DressIDList");
    r.BodyColor = StrOf(o, "BodyColor");
    r.HairColor = StrOf(o, "HairColor");
    r.NickName = StrOf(o, "NickName");
    r.Des = StrOf(o, "Des");
    r.isFirend = B(o, "isFirend");
    r.roleData = IntsOf(o, "roleData");
    r.selectData = IntsOf(o, "selectData");
    r.isSettedHairColor = B(o, "isSettedHairColor");
    r.SaveID = I(o, "SaveID");
    return r;
}
inline Room RoomOf(const Object& o) {
    Room r;
    r.BGID = I(o, "BGID");
    r.localRoomDataItems = ItemsOf(o, "localRoomDataItems");
    r.SaveID = I(o, "SaveID");
    return r;
}
inline Maker MakerOf(const Object& o) {
    Maker m;
    m.makerRoleItems = ItemsOf(o, "makerRoleItems");
    m.SaveID = I(o, "SaveID");
    return m;
}

// --- Canonical print (the same text as RecordPeer.cs prints) --------------------------------------------------

inline std::string Hex(float f) {
    std::uint32_t u;
    // Copies the bits instead of formatting a decimal, so two floats print alike only if they are
    // bit for bit equal. 1.0f gives 3F800000, and -0.0f gives 80000000 where 0.0f gives 00000000.
    std::memcpy(&u, &f, 4);
    char b[16];
    std::snprintf(b, sizeof b, "%08X", u);
    return b;
}
// The quotes keep a string whose text is null apart from a missing one. Pass an OptString, not a
// bare literal: a literal would convert to bool and print True.
inline std::string P(const OptString& s) { return s ? "\"" + *s + "\"" : "null"; }
// Capitalised as .NET prints a Boolean.
inline std::string P(bool b) { return b ? "True" : "False"; }
inline std::string P(const std::optional<IntList>& l) {
    if (!l) return "null";
    std::string s = "[";
    for (std::size_t i = 0; i < l->items.size(); ++i) s += (i ? "," : "") + std::to_string(l->items[i]);
    // The printed capacity is never below the item count: items 1 and 2 with capacity 4 give
    // [1,2](cap 4), and with capacity 0 they give [1,2](cap 2).
    return s + "](cap " + std::to_string(std::max<std::size_t>(l->items.size(), std::size_t(l->capacity))) + ")";
}
inline std::string P(const Item& i) {
    return "LocalRoomDataItem{posX=" + Hex(i.posX) + ",posY=" + Hex(i.posY) + ",type=" + std::to_string(i.type) +
           ",ID=" + std::to_string(i.ID) + ",PoseID=" + std::to_string(i.PoseID) + ",FaceID=" +
           std::to_string(i.FaceID) + ",Text=" + P(i.Text) + ",scale=" + Hex(i.scale) + ",isTurn=" + P(i.isTurn) +
           ",ColorString=" + P(i.ColorString) + ",RotateValue=" + Hex(i.RotateValue) + ",SaveID=" +
           std::to_string(i.SaveID) + "}";
}
// Items are parted by semicolons because each item's own text contains commas; a null element
// prints as null.
inline std::string P(const std::optional<ItemList>& l) {
    if (!l) return "null";
    std::string s = "[";
    for (std::size_t k = 0; k < l->items.size(); ++k)
        s += (k ? ";" : "") + (l->items[k] ? P(*l->items[k]) : std::string("null"));
    return s + "](cap " + std::to_string(std::max<std::size_t>(l->items.size(), std::size_t(l->capacity))) + ")";
}
inline std::string Print(const Role& r) {
    return "LocalRoleData{ID=" + std::to_string(r.ID) + ",PoseID=" + std::to_string(r.PoseID) + ",FaceID=" +
           std::to_string(r.FaceID) + ",posX=" + Hex(r.posX) + ",posY=" + Hex(r.posY) + ",scale=" + Hex(r.scale) +
           ",isTurn=" + P(r.isTurn) + ",RotateValue=" + Hex(r.RotateValue) + ",DressIDList=" + P(r.DressIDList) +
           ",BodyColor=" + P(r.BodyColor) + ",HairColor=" + P(r.HairColor) + ",NickName=" + P(r.NickName) +
           ",Des=" + P(r.Des) + ",isFirend=" + P(r.isFirend) + ",roleData=" + P(r.roleData) +
           ",selectData=" + P(r.selectData) + ",isSettedHairColor=" + P(r.isSettedHairColor) +
           ",SaveID=" + std::to_string(r.SaveID) + "}";
}
inline std::string Print(const Room& r) {
    return "LocalRoomData{BGID=" + std::to_string(r.BGID) + ",localRoomDataItems=" + P(r.localRoomDataItems) +
           ",SaveID=" + std::to_string(r.SaveID) + "}";
}
inline std::string Print(const Maker& m) {
    return "LocalMakerRoleData{makerRoleItems=" + P(m.makerRoleItems) + ",SaveID=" + std::to_string(m.SaveID) + "}";
}
// Reads any of the shapes from a document and prints it.
inline std::string PrintDocument(const Document& d) {
    // The document has to have a root; it is dereferenced without a check.
    const Object& o = *d.root;
    if (o.cls->name == "LocalRoleData") return Print(RoleOf(o));
    if (o.cls->name == "LocalRoomData") return Print(RoomOf(o));
    if (o.cls->name == "LocalMakerRoleData") return Print(MakerOf(o));
    // An unexpected class gives a text that matches none of the records' prints, so a comparison
    // fails with the class name in view.
    return "unknown " + o.cls->name;
}

// --- Fixtures (the same as RecordPeer.cs) ------------------------------------------------------------------

inline Item MakeItem(float x, float y, std::int32_t t, std::int32_t id, OptString text, float scale, bool turn,
                     OptString color, float rot, std::int32_t save) {
    // PoseID and FaceID are not parameters and stay 0; MakerStage sets them afterwards.
    Item i;
    i.posX = x; i.posY = y; i.type = t; i.ID = id; i.Text = std::move(text); i.scale = scale; i.isTurn = turn;
    i.ColorString = std::move(color); i.RotateValue = rot; i.SaveID = save;
    return i;
}

inline Role RoleFull() {
    Role r;
    r.PoseID = 7; r.FaceID = -3; r.posX = -12.5f; r.posY = 1e10f; r.scale = -0.75f; r.isTurn = true;
    r.RotateValue = 359.9f;
    // Both ends of the 32-bit range and a negative number sit among ordinary values, so a wrong
    // width or sign would show in the print.
    r.DressIDList = IntList::Added({1001, 1002, INT32_MAX, INT32_MIN, -1});
    r.BodyColor = "FFE0BD"; r.HairColor = "FFE0BD"; r.NickName = "小红"; r.Des = "喜欢跳舞的女孩";
    r.isFirend = true;
    r.roleData = IntList::Added({10001, 20002, 30003, 40004});
    // Present but empty, where RoleNulls leaves it null; together the two records cover both
    // states.
    r.selectData = IntList{};
    r.isSettedHairColor = true; r.SaveID = INT32_MAX;
    return r;
}
// Only SaveID is set. The strings, roleData and selectData stay null, while DressIDList keeps its
// default empty list.
inline Role RoleNulls() {
    Role r;
    r.SaveID = -1;
    return r;
}
inline Room RoomSmall() {
    Room r;
    r.BGID = 20001; r.SaveID = 3;
    // The items mix null and set strings, and two of them carry equal text. The second has posY
    // -0.0f, which the hex print tells apart from 0.
    r.localRoomDataItems = ItemList::Added({
        MakeItem(-100.25f, 50.0f, 2, 30001, std::nullopt, 1.5f, false, std::nullopt, 45.0f, 0),
        MakeItem(0.0f, -0.0f, 3, 30002, "你好！", 1.0f, true, std::nullopt, 0.0f, 0),
        MakeItem(3.25f, 8.0f, 4, 30003, "你好！", 0.5f, false, "FF00FFFF", -90.0f, 0),
    });
    return r;
}
inline Room RoomEmpty() { return Room{}; }
inline Maker MakerStage() {
    Maker m;
    std::vector<Item> items;
    for (int i = 1; i <= 5; ++i) {
        // isTurn is true for even i, and SaveID is i, so the five items are numbered from 1.
        Item it = MakeItem(float(i) * 100.0f, float(-i) * 10.0f, 0, 0, std::nullopt, 1.0f, i % 2 == 0, std::nullopt,
                           0.0f, i);
        // The third item gets PoseID 0; the others get 40001, 40002, 40004 and 40005.
        it.PoseID = i == 3 ? 0 : 40000 + i;
        it.FaceID = i;
        items.push_back(it);
    }
    m.makerRoleItems = ItemList::Added(items);
    return m;
}
inline Room RoomBig() {
    static const char* texts[] = {"你好！", "Hi", "星星", ""};
    Room r;
    r.BGID = 20002; r.SaveID = 42;
    std::vector<Item> items;
    for (int i = 0; i < 50; ++i) {
        // Cycles through 2, 3, 4. Text is set only where t is 3 (i = 1, 4, 7 and so on) and
        // ColorString only where t is 4 (i = 2, 5, 8 and so on), so the items of type 2 have
        // neither.
        int t = 2 + i % 3;
        volatile float fi = float(i);  // keep each step in single precision, as the peer computes it
        float scale = 1.0f + fi * 0.01f;
        // The text is chosen by i % 4: item 1 gets "Hi" and item 4 gets the first entry again.
        items.push_back(MakeItem(fi * 1.5f, fi * -2.25f, t, 30000 + i, t == 3 ? OptString(texts[i % 4]) : std::nullopt,
                                 scale, i % 5 == 0, t == 4 ? OptString("FFAA00FF") : std::nullopt, fi * 7.5f, 0));
    }
    r.localRoomDataItems = ItemList::Added(items);
    return r;
}

// name -> (bytes our writer makes, canonical print of the record)
struct Fixture {
    std::string name;
    std::string bytes;
    std::string print;
};
inline std::vector<Fixture> Fixtures() {
    // Each record is built twice, once for the bytes and once for the print. The print comes from
    // the struct and not from the bytes, so a mistake in writing shows when the bytes are read
    // back and compared with it.
    return {
        {"maker", WriteRecord(MakerStage()), Print(MakerStage())},
        {"role_full", WriteRecord(RoleFull()), Print(RoleFull())},
        {"role_nulls", WriteRecord(RoleNulls()), Print(RoleNulls())},
        {"room", WriteRecord(RoomSmall()), Print(RoomSmall())},
        {"room_big", WriteRecord(RoomBig()), Print(RoomBig())},
        {"room_empty", WriteRecord(RoomEmpty()), Print(RoomEmpty())},
    };
}

}  // namespace shapes
