#pragma once
// Names of enumeration values, for messages that name an event key ("OnGoldChange"), and display names of
// the types that event callbacks carry.
#include <string>
#include <string_view>
#include <type_traits>

namespace Zelt {

// Specialise for each enumeration: `static constexpr std::string_view type = "EventType";` and
// `static std::string_view Name(int value);` (empty for unnamed values).
template <class E>
struct EnumNames;

template <class E>
std::string EnumValueName(E value) {
    if constexpr (requires { EnumNames<E>::Name(0); }) {
        auto n = EnumNames<E>::Name(int(value));
        if (!n.empty()) return std::string(n);
    }
    return std::to_string(int(value));
}

template <class T>
std::string TypeDisplayName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int>) return "Int32";
    else if constexpr (std::is_same_v<U, float>) return "Single";
    else if constexpr (std::is_same_v<U, double>) return "Double";
    else if constexpr (std::is_same_v<U, bool>) return "Boolean";
    else if constexpr (std::is_same_v<U, std::string>) return "String";
    else if constexpr (requires { EnumNames<U>::type; }) return std::string(EnumNames<U>::type);
    else if constexpr (requires { U::TypeDisplayName; }) return std::string(U::TypeDisplayName);
    else return "Object";
}

// Helper for contiguous enumerations: a table of names indexed by value.
template <std::size_t N>
constexpr std::string_view NameAt(const std::string_view (&names)[N], int value) {
    return (value >= 0 && std::size_t(value) < N) ? names[value] : std::string_view{};
}

}  // namespace Zelt
