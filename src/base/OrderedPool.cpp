// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrderedPool.h"

namespace quillmar {

std::size_t PoolSize(std::size_t asked) {
    if (asked > 0)
        return asked;
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace quillmar
