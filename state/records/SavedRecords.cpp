#include "state/records/SavedRecords.h"

#include <string_view>

#include "framework/storage/LocalDataManager.h"

namespace nrbf = engine::nrbf;

void RegisterSavedRecordClasses() {
    for (const char* name : {"LocalRoleData", "LocalRoomData", "LocalRoomDataItem", "LocalMakerRoleData", "RoomMoveType"})
        Zelt::LocalDataManager::RegisterRecordClass(name);
}

namespace {

constexpr std::string_view kItemClass = "LocalRoomDataItem";
constexpr std::string_view kEnumClass = "RoomMoveType";

// --- Writing ------------------------------------------------------------------------------------------------

nrbf::Value Str(nrbf::Document& doc, const std::optional<std::string>& s) {
    return s ? doc.String(*s) : nrbf::Value::Null();
}
// A list built by adding its entries one by one, as the game builds them: the runtime's grown capacity, and
// one change per entry.
nrbf::Value Ints(nrbf::Document& doc, const std::vector<int>& list) {
    return doc.IntList(list, nrbf::Document::GrownCapacity(list.size()), std::int32_t(list.size()));
}
nrbf::Value Items(nrbf::Document& doc, const std::vector<LocalRoomDataItem>& items) {
    std::vector<nrbf::Object*> objects;
    objects.reserve(items.size());
    for (const auto& item : items) objects.push_back(item.WriteRecord(doc));
    return doc.ClassList(kItemClass, objects, nrbf::Document::GrownCapacity(items.size()),
                         std::int32_t(items.size()));
}

// --- Reading: each helper leaves `out` as it is when the member is absent, and fails on a wrong shape ---------

bool IsPrimitive(const nrbf::Value& v, nrbf::PrimitiveType p) {
    return v.kind == nrbf::Value::Kind::Primitive && v.primitive == p;
}
bool ReadInt(const nrbf::Object& o, std::string_view name, int& out) {
    const nrbf::Value* v = o.Get(name);
    if (!v) return true;
    if (!IsPrimitive(*v, nrbf::PrimitiveType::Int32)) return false;
    out = v->AsInt32();
    return true;
}
bool ReadFloat(const nrbf::Object& o, std::string_view name, float& out) {
    const nrbf::Value* v = o.Get(name);
    if (!v) return true;
    if (!IsPrimitive(*v, nrbf::PrimitiveType::Single)) return false;
    out = v->AsSingle();
    return true;
}
bool ReadBool(const nrbf::Object& o, std::string_view name, bool& out) {
    const nrbf::Value* v = o.Get(name);
    if (!v) return true;
    if (!IsPrimitive(*v, nrbf::PrimitiveType::Boolean)) return false;
    out = v->AsBool();
    return true;
}
bool ReadString(const nrbf::Object& o, std::string_view name, std::optional<std::string>& out) {
    const nrbf::Value* v = o.Get(name);
    if (!v) return true;
    if (v->isNull()) {
        out.reset();
        return true;
    }
    if (!v->AsString()) return false;
    out = *v->AsString();
    return true;
}

// The runtime's generic list of `element` ("System.Collections.Generic.List`1[[<element>, <any library>]]"):
// its `_items` array and the entry count `_size`, which must fit the array.
const nrbf::Array* ListItems(const nrbf::Object& list, std::string_view element, std::size_t& size) {
    if (!list.cls) return nullptr;
    const std::string prefix = "System.Collections.Generic.List`1[[" + std::string(element) + ",";
    if (!list.cls->name.starts_with(prefix)) return nullptr;
    const nrbf::Value* items = list.Get("_items");
    const nrbf::Value* count = list.Get("_size");
    if (!items || !count || !IsPrimitive(*count, nrbf::PrimitiveType::Int32)) return nullptr;
    if (items->kind != nrbf::Value::Kind::Array || !items->array) return nullptr;
    std::int32_t n = count->AsInt32();
    if (n < 0 || std::size_t(n) > items->array->size()) return nullptr;
    size = std::size_t(n);
    return items->array;
}

// An int list member: null reads as nullopt.
bool ReadIntList(const nrbf::Object& o, std::string_view name, std::optional<std::vector<int>>& out) {
    const nrbf::Value* v = o.Get(name);
    if (!v) return true;
    if (v->isNull()) {
        out.reset();
        return true;
    }
    if (v->kind != nrbf::Value::Kind::Object || !v->object) return false;
    std::size_t n = 0;
    const nrbf::Array* a = ListItems(*v->object, "System.Int32", n);
    if (!a || a->element.kind != nrbf::BinaryType::Primitive || a->element.primitive != nrbf::PrimitiveType::Int32)
        return false;
    out.emplace(a->ints.begin(), a->ints.begin() + std::ptrdiff_t(n));
    return true;
}
bool ReadIntList(const nrbf::Object& o, std::string_view name, std::vector<int>& out) {
    std::optional<std::vector<int>> list;
    if (!o.Get(name)) return true;
    if (!ReadIntList(o, name, list)) return false;
    out = list ? std::move(*list) : std::vector<int>{};
    return true;
}

// A list of elements: null reads as empty; null entries are dropped; every other entry must be an element.
bool ReadItems(const nrbf::Object& o, std::string_view name, std::vector<LocalRoomDataItem>& out) {
    const nrbf::Value* v = o.Get(name);
    if (!v) return true;
    out.clear();
    if (v->isNull()) return true;
    if (v->kind != nrbf::Value::Kind::Object || !v->object) return false;
    std::size_t n = 0;
    const nrbf::Array* a = ListItems(*v->object, kItemClass, n);
    if (!a || a->element.kind == nrbf::BinaryType::Primitive) return false;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const nrbf::Value& e = a->values[i];
        if (e.isNull()) continue;
        if (e.kind != nrbf::Value::Kind::Object || !e.object || !e.object->cls || e.object->cls->name != kItemClass)
            return false;
        LocalRoomDataItem item;
        if (!item.ReadRecord(*e.object)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

// The enumeration member: an object of RoomMoveType with `value__`, or a plain Int32.
bool ReadMoveType(const nrbf::Object& o, std::string_view name, RoomMoveType& out) {
    const nrbf::Value* v = o.Get(name);
    if (!v) return true;
    if (IsPrimitive(*v, nrbf::PrimitiveType::Int32)) {
        out = RoomMoveType(v->AsInt32());
        return true;
    }
    if (v->kind != nrbf::Value::Kind::Object || !v->object || !v->object->cls || v->object->cls->name != kEnumClass)
        return false;
    const nrbf::Value* inner = v->object->Get("value__");
    if (!inner || !IsPrimitive(*inner, nrbf::PrimitiveType::Int32)) return false;
    out = RoomMoveType(inner->AsInt32());
    return true;
}

bool ReadBase(const nrbf::Object& o, Zelt::LocalData& record) { return ReadInt(o, "SaveID", record.SaveID); }

using MT = nrbf::MemberType;

}  // namespace

// --- LocalRoleData --------------------------------------------------------------------------------------------

std::vector<int>& LocalRoleData::RoleDataIDList() {
    if (!roleData) roleData.emplace();
    return *roleData;
}
std::vector<int>& LocalRoleData::SelectData() {
    if (!selectData) selectData.emplace();
    return *selectData;
}

nrbf::Object* LocalRoleData::WriteRecord(nrbf::Document& doc) const {
    static const nrbf::ClassInfo cls = DescribeClass(
        "LocalRoleData",
        {{"ID", MT::Int32()}, {"PoseID", MT::Int32()}, {"FaceID", MT::Int32()}, {"posX", MT::Single()},
         {"posY", MT::Single()}, {"scale", MT::Single()}, {"isTurn", MT::Bool()}, {"RotateValue", MT::Single()},
         {"DressIDList", MT::IntList()}, {"BodyColor", MT::String()}, {"HairColor", MT::String()},
         {"NickName", MT::String()}, {"Des", MT::String()}, {"isFirend", MT::Bool()}, {"roleData", MT::IntList()},
         {"selectData", MT::IntList()}, {"isSettedHairColor", MT::Bool()}});
    nrbf::Object* o = doc.NewObject(&cls);
    auto& v = o->values;
    v[0] = nrbf::Value::Int32(ID);
    v[1] = nrbf::Value::Int32(PoseID);
    v[2] = nrbf::Value::Int32(FaceID);
    v[3] = nrbf::Value::Single(posX);
    v[4] = nrbf::Value::Single(posY);
    v[5] = nrbf::Value::Single(scale);
    v[6] = nrbf::Value::Bool(isTurn);
    v[7] = nrbf::Value::Single(RotateValue);
    v[8] = Ints(doc, DressIDList);
    v[9] = Str(doc, BodyColor);
    v[10] = Str(doc, HairColor);
    v[11] = Str(doc, NickName);
    v[12] = Str(doc, Des);
    v[13] = nrbf::Value::Bool(isFirend);
    v[14] = roleData ? Ints(doc, *roleData) : nrbf::Value::Null();
    v[15] = selectData ? Ints(doc, *selectData) : nrbf::Value::Null();
    v[16] = nrbf::Value::Bool(isSettedHairColor);
    v[17] = nrbf::Value::Int32(SaveID);
    return o;
}

bool LocalRoleData::ReadRecord(const nrbf::Object& o) {
    return ReadInt(o, "ID", ID) && ReadInt(o, "PoseID", PoseID) && ReadInt(o, "FaceID", FaceID) &&
           ReadFloat(o, "posX", posX) && ReadFloat(o, "posY", posY) && ReadFloat(o, "scale", scale) &&
           ReadBool(o, "isTurn", isTurn) && ReadFloat(o, "RotateValue", RotateValue) &&
           ReadIntList(o, "DressIDList", DressIDList) && ReadString(o, "BodyColor", BodyColor) &&
           ReadString(o, "HairColor", HairColor) && ReadString(o, "NickName", NickName) && ReadString(o, "Des", Des) &&
           ReadBool(o, "isFirend", isFirend) && ReadIntList(o, "roleData", roleData) &&
           ReadIntList(o, "selectData", selectData) && ReadBool(o, "isSettedHairColor", isSettedHairColor) &&
           ReadBase(o, *this);
}

// --- LocalRoomDataItem ----------------------------------------------------------------------------------------

nrbf::Object* LocalRoomDataItem::WriteRecord(nrbf::Document& doc) const {
    static const nrbf::ClassInfo cls = DescribeClass(
        std::string(kItemClass),
        {{"posX", MT::Single()}, {"posY", MT::Single()}, {"type", MT::Class(std::string(kEnumClass))},
         {"ID", MT::Int32()}, {"PoseID", MT::Int32()}, {"FaceID", MT::Int32()}, {"Text", MT::String()},
         {"scale", MT::Single()}, {"isTurn", MT::Bool()}, {"ColorString", MT::String()},
         {"RotateValue", MT::Single()}});
    nrbf::Object* o = doc.NewObject(&cls);
    auto& v = o->values;
    v[0] = nrbf::Value::Single(posX);
    v[1] = nrbf::Value::Single(posY);
    v[2] = doc.Enum(kEnumClass, std::int32_t(type));
    v[3] = nrbf::Value::Int32(ID);
    v[4] = nrbf::Value::Int32(PoseID);
    v[5] = nrbf::Value::Int32(FaceID);
    v[6] = Str(doc, Text);
    v[7] = nrbf::Value::Single(scale);
    v[8] = nrbf::Value::Bool(isTurn);
    v[9] = Str(doc, ColorString);
    v[10] = nrbf::Value::Single(RotateValue);
    v[11] = nrbf::Value::Int32(SaveID);
    return o;
}

bool LocalRoomDataItem::ReadRecord(const nrbf::Object& o) {
    return ReadFloat(o, "posX", posX) && ReadFloat(o, "posY", posY) && ReadMoveType(o, "type", type) &&
           ReadInt(o, "ID", ID) && ReadInt(o, "PoseID", PoseID) && ReadInt(o, "FaceID", FaceID) &&
           ReadString(o, "Text", Text) && ReadFloat(o, "scale", scale) && ReadBool(o, "isTurn", isTurn) &&
           ReadString(o, "ColorString", ColorString) && ReadFloat(o, "RotateValue", RotateValue) &&
           ReadBase(o, *this);
}

// --- LocalRoomData and LocalMakerRoleData ---------------------------------------------------------------------

nrbf::Object* LocalRoomData::WriteRecord(nrbf::Document& doc) const {
    static const nrbf::ClassInfo cls = DescribeClass(
        "LocalRoomData", {{"BGID", MT::Int32()}, {"localRoomDataItems", MT::ClassList(kItemClass)}});
    nrbf::Object* o = doc.NewObject(&cls);
    o->values[0] = nrbf::Value::Int32(BGID);
    o->values[1] = Items(doc, localRoomDataItems);
    o->values[2] = nrbf::Value::Int32(SaveID);
    return o;
}

bool LocalRoomData::ReadRecord(const nrbf::Object& o) {
    return ReadInt(o, "BGID", BGID) && ReadItems(o, "localRoomDataItems", localRoomDataItems) && ReadBase(o, *this);
}

nrbf::Object* LocalMakerRoleData::WriteRecord(nrbf::Document& doc) const {
    static const nrbf::ClassInfo cls =
        DescribeClass("LocalMakerRoleData", {{"makerRoleItems", MT::ClassList(kItemClass)}});
    nrbf::Object* o = doc.NewObject(&cls);
    o->values[0] = Items(doc, makerRoleItems);
    o->values[1] = nrbf::Value::Int32(SaveID);
    return o;
}

bool LocalMakerRoleData::ReadRecord(const nrbf::Object& o) {
    return ReadItems(o, "makerRoleItems", makerRoleItems) && ReadBase(o, *this);
}
