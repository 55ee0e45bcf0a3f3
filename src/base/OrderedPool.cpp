// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrderedPool.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace quillmar {

std::size_t PoolSize(std::size_t asked) {
    if (asked > 0)
        return asked;
#if defined(__linux__)
    // The cores this process may run on (taskset, a container's CPU set), not all there are.
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return static_cast<std::size_t>(std::max(CPU_COUNT(&cpus), 1));
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace quillmar
