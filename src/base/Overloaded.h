// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillmar {

// One visitor of a std::variant made of a function for each of its kinds.
template <class... F> struct TOverloaded : F... { using F::operator()...; };
// Clang 14 deduces no aggregate's arguments by itself.
template <class... F> TOverloaded(F...) -> TOverloaded<F...>;

} // namespace quillmar
