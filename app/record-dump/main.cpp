// record-dump FILE: prints any record file (an MS-NRBF stream) as JSON, for people and tests.
// Objects become {"$class": name, members...}; arrays become JSON arrays; an object referenced twice is
// printed at each place. Exit status 1 with the reason on stderr when the file cannot be read.
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Nrbf.h"

namespace {
using namespace engine::nrbf;
using nlohmann::ordered_json;

// Loads a record file whole, parses it and prints its root as indented JSON. The ToJson overloads
// call each other: the one for values picks by kind and hands objects and arrays to the other two,
// which come back to it for their members and elements. That mutual recursion is why this one is
// declared first.
ordered_json ToJson(const Value& v);

ordered_json ToJson(const Object& o) {
    ordered_json j = ordered_json::object();
    // ordered_json keeps insertion order, so the class name prints first and the members follow in
    // the class's order.
    j["$class"] = o.cls->name;
    if (!o.cls->system() && !o.cls->library.empty()) j["$library"] = o.cls->library;
    // Stops at the shorter list, so a name without a value is left out.
    for (std::size_t i = 0; i < o.cls->memberNames.size() && i < o.values.size(); ++i)
        j[o.cls->memberNames[i]] = ToJson(o.values[i]);
    return j;
}

ordered_json ToJson(const Array& a) {
    ordered_json j = ordered_json::array();
    // Int32 arrays keep their numbers in `ints`; other element types are read from `values`.
    if (a.element.kind == BinaryType::Primitive && a.element.primitive == PrimitiveType::Int32) {
        for (auto i : a.ints) j.push_back(i);
    } else {
        for (auto& v : a.values) j.push_back(ToJson(v));
    }
    return j;
}

ordered_json ToJson(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::String: return *v.text;
        case Value::Kind::Object: return ToJson(*v.object);
        case Value::Kind::Array: return ToJson(*v.array);
        case Value::Kind::Primitive:
            switch (v.primitive) {
                case PrimitiveType::Boolean: return v.integer != 0;
                case PrimitiveType::Single: case PrimitiveType::Double:
                    // JSON has no number for these, so they are written as strings.
                    if (!std::isfinite(v.real)) return std::isnan(v.real) ? "NaN" : v.real > 0 ? "Infinity" : "-Infinity";
                    return v.primitive == PrimitiveType::Single ? ordered_json(float(v.real)) : ordered_json(v.real);
                // Converted to unsigned so the largest value prints as 18446744073709551615, not
                // -1.
                case PrimitiveType::UInt64: return std::uint64_t(v.integer);
                case PrimitiveType::Decimal: return v.text ? *v.text : "0";
                // Encodes the UTF-16 unit as UTF-8 in one to three bytes: 0xE9 becomes C3 A9.
                case PrimitiveType::Char: {
                    std::string s;
                    auto c = std::uint32_t(v.integer);
                    if (c < 0x80) s += char(c);
                    else if (c < 0x800) { s += char(0xC0 | (c >> 6)); s += char(0x80 | (c & 0x3F)); }
                    else { s += char(0xE0 | (c >> 12)); s += char(0x80 | ((c >> 6) & 0x3F)); s += char(0x80 | (c & 0x3F)); }
                    return s;
                }
                default: return v.integer;
            }
    }
    return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: record-dump FILE\n");
        return 2;
    }
    std::string bytes, error;
    if (!engine::ReadWholeFile(argv[1], bytes, &error)) {
        std::fprintf(stderr, "record-dump: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    Reader reader;
    reader.AcceptAll();
    auto doc = reader.Read(bytes, &error);
    if (!doc) {
        std::fprintf(stderr, "record-dump: %s: not a readable record file: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Non-ASCII text stays as UTF-8, and invalid bytes, such as those of a lone surrogate, become
    // the replacement character where the default handler would throw.
    std::string out = ToJson(*doc->root).dump(2, ' ', false, ordered_json::error_handler_t::replace);
    std::printf("%s\n", out.c_str());
    return 0;
}
