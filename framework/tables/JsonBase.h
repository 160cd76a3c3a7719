#pragma once
// Table rows: every row type derives from JsonBase and reads its own members from one JSON object.
// Members the row lacks are ignored; members the JSON lacks keep the constructor's value.
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zelt {

// A member whose value cannot be read as its field's type.
class JsonMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {
// Lenient conversions in the manner of common JSON object mappers: numbers from numeric text, text from
// numbers, bools from 0/1; null keeps the field's value.
void Read(const nlohmann::json& j, int& out);
void Read(const nlohmann::json& j, long long& out);
void Read(const nlohmann::json& j, float& out);
void Read(const nlohmann::json& j, double& out);
void Read(const nlohmann::json& j, bool& out);
void Read(const nlohmann::json& j, std::string& out);
template <class E>
    requires std::is_enum_v<E>
void Read(const nlohmann::json& j, E& out) {
    int v = int(out);
    Read(j, v);
    out = E(v);
}
template <class T>
void Read(const nlohmann::json& j, std::vector<T>& out) {
    if (j.is_null()) return;
    if (!j.is_array()) throw JsonMapError("expected an array");
    std::vector<T> v;
    v.reserve(j.size());
    for (auto& e : j) {
        T item{};
        Read(e, item);
        v.push_back(std::move(item));
    }
    out = std::move(v);
}
template <class T>
    requires requires(T& t, const nlohmann::json& j) { t.ReadJson(j); }
void Read(const nlohmann::json& j, T& out) {
    if (j.is_null()) return;
    out.ReadJson(j);
}
}  // namespace json_detail

// Reads member `name` into `field` when present.
template <class T>
void ReadMember(const nlohmann::json& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        json_detail::Read(*it, field);
    } catch (const JsonMapError& e) {
        throw JsonMapError(std::string("member \"") + name + "\": " + e.what());
    }
}

class JsonBase {
public:
    virtual ~JsonBase() = default;
    int ID = 0;
    std::string stringID;

    // Subclasses call the base, then read their own members.
    virtual void ReadJson(const nlohmann::json& j) {
        ReadMember(j, "ID", ID);
        ReadMember(j, "stringID", stringID);
    }
};

}  // namespace Zelt
