/*
 * Converts single JSON values into C++ fields, accepting other forms where they convert plainly
 * and throwing JsonMapError otherwise. Null leaves the field untouched in each Read here. The
 * numeric overloads go through NumberFrom or IntegerFrom, and ReadMember in the header puts the
 * member's name in front of their errors. JsonBase::Fields supplies the base entries that derived
 * rows copy to the front of their own lists.
 */
#include "framework/tables/JsonBase.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Zelt::json_detail {
namespace {
double NumberFrom(const nlohmann::json& j) {
    if (j.is_number()) return j.get<double>();
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        double v = 0;
        // from_chars skips no blanks itself, hence the loop below. The number must then use up the
        // text: " 12" reads as 12, while "12 " and "" throw.
        auto first = s.data(), last = s.data() + s.size();
        while (first < last && *first == ' ') ++first;
        auto [p, ec] = std::from_chars(first, last, v);
        if (ec == std::errc() && p == last) return v;
        throw JsonMapError("\"" + s + "\" is not a number");
    }
    throw JsonMapError("expected a number");
}
template <class I>
I IntegerFrom(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < (long long)std::numeric_limits<I>::min() || v > (long long)std::numeric_limits<I>::max())
            throw JsonMapError("number out of range");
        return I(v);
    }
    // Floats, booleans and text arrive as double: 3.0 and "3" give 3, 3.5 is refused. The finite
    // test is needed because from_chars also accepts "inf" and "nan".
    double d = NumberFrom(j);
    if (!std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<I>::min()) ||
        d > double(std::numeric_limits<I>::max()))
        throw JsonMapError("not a whole number in range");
    return I(d);
}
}  // namespace

void Read(const nlohmann::json& j, int& out) {
    if (!j.is_null()) out = IntegerFrom<int>(j);
}
void Read(const nlohmann::json& j, long long& out) {
    if (!j.is_null()) out = IntegerFrom<long long>(j);
}
void Read(const nlohmann::json& j, float& out) {
    if (!j.is_null()) out = float(NumberFrom(j));
}
void Read(const nlohmann::json& j, double& out) {
    if (!j.is_null()) out = NumberFrom(j);
}
void Read(const nlohmann::json& j, std::int16_t& out) {
    if (j.is_null()) return;
    // Going through int lets 40000 be refused below instead of wrapping to a negative number.
    int v = IntegerFrom<int>(j);
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw JsonMapError("number out of range");
    out = std::int16_t(v);
}
void Read(const nlohmann::json& j, bool& out) {
    if (j.is_null()) return;
    if (j.is_boolean()) { out = j.get<bool>(); return; }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "true" || s == "True") { out = true; return; }
        if (s == "false" || s == "False") { out = false; return; }
    }
    // Other text must be numeric: "0" is false, "2" is true, "yes" throws.
    out = NumberFrom(j) != 0;
}
void Read(const nlohmann::json& j, std::string& out) {
    if (j.is_null()) return;
    if (j.is_string()) out = j.get<std::string>();
    else if (j.is_number_integer()) out = std::to_string(j.get<long long>());
    else if (j.is_primitive()) out = j.dump();
    else throw JsonMapError("expected text");
}
}  // namespace Zelt::json_detail

namespace Zelt {
const JsonFields<JsonBase>& JsonBase::Fields() {
    static const JsonFields<JsonBase> f = JsonFields<JsonBase>().Add("ID", &JsonBase::ID).Add("stringID", &JsonBase::stringID);
    return f;
}
}  // namespace Zelt
