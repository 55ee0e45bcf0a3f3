// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

// The names of a scoped enumeration's enumerators, as written in its declaration, for an
// enumeration numbered 0, 1, 2, … without gaps (at most MaxEnumCount of them): so that a list
// keyed by one can be written out and read back by name, and no second list of the names is
// kept by hand. The compiler tells them: the name of a function specialised on a value holds
// the enumerator's name where the value has one, and a cast of a number where it has none.
namespace quillmar {

inline constexpr std::size_t MaxEnumCount = 128;

namespace enum_names {

template <auto Value> constexpr std::string_view Signature() {
    return __PRETTY_FUNCTION__;
}

// "… [with auto Value = quillmar::TButton::Graph; …]" (GCC) or "… [Value = quillmar::TButton::
// Graph]" (Clang): the enumerator's name after its last "::", or empty for "(quillmar::TButton)8".
constexpr std::string_view NameIn(std::string_view signature) {
    constexpr std::string_view Marker = "Value = ";
    std::string_view value = signature.substr(signature.find(Marker) + Marker.size());
    value = value.substr(0, value.find_first_of(";]"));
    if (value.empty() || value.front() == '(')
        return {};
    return value.substr(value.rfind(':') + 1);
}

template <class E, std::size_t I> constexpr std::string_view NameOf() {
    return NameIn(Signature<static_cast<E>(I)>());
}

template <class E, std::size_t... I> constexpr std::size_t Count(std::index_sequence<I...>) {
    std::size_t count = 0;
    const bool named[] = {!NameOf<E, I>().empty()...};
    while (count < sizeof...(I) && named[count])
        ++count;
    return count;
}

template <class E, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> Names(std::index_sequence<I...>) {
    return {NameOf<E, I>()...};
}

} // namespace enum_names

// How many enumerators E has, counted from 0 to the first value without a name.
template <class E> constexpr std::size_t EnumCount() {
    return enum_names::Count<E>(std::make_index_sequence<MaxEnumCount>{});
}

// Their names in order: EnumNames<TButton>()[1] is "Graph".
template <class E> constexpr std::array<std::string_view, EnumCount<E>()> EnumNames() {
    return enum_names::Names<E>(std::make_index_sequence<EnumCount<E>()>{});
}

// One enumerator's name; empty for a value beyond the enumerators.
template <class E> constexpr std::string_view EnumName(E value) {
    constexpr auto names = EnumNames<E>();
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

} // namespace quillmar
