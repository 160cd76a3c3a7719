#include "framework/storage/RecordFields.h"

namespace Zelt::record_detail {

bool IsPrimitive(const nrbf::Value& v, nrbf::PrimitiveType p) {
    return v.kind == nrbf::Value::Kind::Primitive && v.primitive == p;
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

// An int list: null reads as none; `ok` is false for any other shape.
std::optional<std::vector<int>> IntListOf(const nrbf::Value& v, bool& ok) {
    ok = false;
    if (v.isNull()) {
        ok = true;
        return std::nullopt;
    }
    if (v.kind != nrbf::Value::Kind::Object || !v.object) return std::nullopt;
    std::size_t n = 0;
    const nrbf::Array* a = ListItems(*v.object, "System.Int32", n);
    if (!a || a->element.kind != nrbf::BinaryType::Primitive || a->element.primitive != nrbf::PrimitiveType::Int32)
        return std::nullopt;
    ok = true;
    return std::vector<int>(a->ints.begin(), a->ints.begin() + std::ptrdiff_t(n));
}

// An enumeration member: an object of `enumClass` with `value__`, or a plain Int32.
bool EnumValue(const nrbf::Value& v, std::string_view enumClass, std::int32_t& out) {
    if (IsPrimitive(v, nrbf::PrimitiveType::Int32)) {
        out = v.AsInt32();
        return true;
    }
    if (v.kind != nrbf::Value::Kind::Object || !v.object || !v.object->cls || v.object->cls->name != enumClass)
        return false;
    const nrbf::Value* inner = v.object->Get("value__");
    if (!inner || !IsPrimitive(*inner, nrbf::PrimitiveType::Int32)) return false;
    out = inner->AsInt32();
    return true;
}

nrbf::Value String(nrbf::Document& doc, const std::optional<std::string>& s) {
    return s ? doc.String(*s) : nrbf::Value::Null();
}

// A list built by adding its entries one by one, as the game builds them: the runtime's grown capacity, and
// one change per entry.
nrbf::Value Ints(nrbf::Document& doc, const std::vector<int>& list) {
    return doc.IntList(list, nrbf::Document::GrownCapacity(list.size()), std::int32_t(list.size()));
}

}  // namespace Zelt::record_detail
