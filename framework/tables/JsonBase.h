#pragma once
// Table rows: every row type derives from JsonBase and reads its own members from one JSON object.
// Members the row lacks are ignored; members the JSON lacks keep the constructor's value.
//
// Each row declares its fields once, in one list that reading (`ReadJson`) and writing (`WriteJson`) both
// walk: derive from `JsonRow<Self>` (`JsonRow<Self, BaseRow>` below another row; `JsonRecord<Self>` for a
// record nested in rows or files that is no table row) and define
//
//     const Zelt::JsonFields<PoseTable>& PoseTable::Fields() {
//         static const Zelt::JsonFields<PoseTable> f = Zelt::JsonFields<PoseTable>(JsonBase::Fields())
//             .Add("poseName", &PoseTable::poseName)
//             .Add("isNew", &PoseTable::isNew);
//         return f;
//     }
//
// Enumerations read and write as numbers; a std::optional member is none when absent or null and is written
// only when set; a vector of records reads each entry as a record.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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
// Entries of a list of records are records each: a null entry is refused by the record, not skipped.
template <class T>
void ReadEntry(const nlohmann::json& e, T& item) {
    if constexpr (requires { item.ReadJson(e); }) item.ReadJson(e);
    else Read(e, item);
}
template <class T>
void Read(const nlohmann::json& j, std::vector<T>& out) {
    if (j.is_null()) return;
    if (!j.is_array()) throw JsonMapError("expected an array");
    std::vector<T> v;
    v.reserve(j.size());
    for (auto& e : j) {
        T item{};
        ReadEntry(e, item);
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
// A 16-bit field: read as a number, then refused when it does not fit.
void Read(const nlohmann::json& j, std::int16_t& out);
// Absent or null: none.
template <class T>
void Read(const nlohmann::json& j, std::optional<T>& out) {
    if (j.is_null()) return;
    T v{};
    Read(j, v);
    out = std::move(v);
}

inline nlohmann::json Write(int v) { return v; }
inline nlohmann::json Write(std::int16_t v) { return v; }
inline nlohmann::json Write(long long v) { return v; }
inline nlohmann::json Write(float v) { return v; }
inline nlohmann::json Write(double v) { return v; }
inline nlohmann::json Write(bool v) { return v; }
inline nlohmann::json Write(const std::string& v) { return v; }
template <class E>
    requires std::is_enum_v<E>
nlohmann::json Write(E v) {
    return int(v);
}
template <class T>
    requires requires(const T& t, nlohmann::json& j) { t.WriteJson(j); }
nlohmann::json Write(const T& v) {
    nlohmann::json j = nlohmann::json::object();
    v.WriteJson(j);
    return j;
}
template <class T>
nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& e : v) j.push_back(Write(e));
    return j;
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

// The fields of one row type, in order.
template <class Row>
class JsonFields {
public:
    JsonFields() = default;
    // Starts with every field of a base row's list, in its order.
    template <class B>
        requires(std::is_base_of_v<B, Row> && !std::is_same_v<B, Row>)
    explicit JsonFields(const JsonFields<B>& base) {
        for (const auto& f : base.fields())
            fields_.push_back({f.name, [r = f.read](Row& row, const nlohmann::json& j) { r(row, j); },
                               [w = f.write](const Row& row, nlohmann::json& j) { w(row, j); }});
    }

    template <class T>
    JsonFields& Add(const char* name, T Row::*member) {
        fields_.push_back({name, [name, member](Row& row, const nlohmann::json& j) { ReadMember(j, name, row.*member); },
                           [name, member](const Row& row, nlohmann::json& j) { WriteField(j, name, row.*member); }});
        return *this;
    }

    // Absent members keep their value; a value that does not fit throws JsonMapError naming the member.
    void Read(Row& row, const nlohmann::json& j) const {
        for (const auto& f : fields_) f.read(row, j);
    }
    void Write(const Row& row, nlohmann::json& j) const {
        for (const auto& f : fields_) f.write(row, j);
    }

    struct Field {
        const char* name;
        std::function<void(Row&, const nlohmann::json&)> read;
        std::function<void(const Row&, nlohmann::json&)> write;
    };
    const std::vector<Field>& fields() const { return fields_; }

private:
    template <class T>
    static void WriteField(nlohmann::json& j, const char* name, const T& v) {
        j[name] = json_detail::Write(v);
    }
    template <class T>
    static void WriteField(nlohmann::json& j, const char* name, const std::optional<T>& v) {
        if (v) j[name] = json_detail::Write(*v);
    }
    std::vector<Field> fields_;
};

class JsonBase {
public:
    virtual ~JsonBase() = default;
    int ID = 0;
    std::string stringID;

    static const JsonFields<JsonBase>& Fields();

    // Rows made the older way override this, call the base, then read their own members.
    virtual void ReadJson(const nlohmann::json& j) { Fields().Read(*this, j); }
    // Every field of the row's list, by name.
    virtual void WriteJson(nlohmann::json& j) const { Fields().Write(*this, j); }
};

// A table row whose reading and writing walk `Self::Fields()`.
template <class Self, class Base = JsonBase>
class JsonRow : public Base {
public:
    void ReadJson(const nlohmann::json& j) override { Self::Fields().Read(static_cast<Self&>(*this), j); }
    void WriteJson(nlohmann::json& j) const override { Self::Fields().Write(static_cast<const Self&>(*this), j); }
};

// A record that is no table row (an entry of a row's list, a file of its own): the same, and it must be an
// object.
template <class Self>
class JsonRecord {
public:
    void ReadJson(const nlohmann::json& j) {
        if (!j.is_object()) throw JsonMapError("expected an object");
        Self::Fields().Read(static_cast<Self&>(*this), j);
    }
    void WriteJson(nlohmann::json& j) const { Self::Fields().Write(static_cast<const Self&>(*this), j); }
};

}  // namespace Zelt
