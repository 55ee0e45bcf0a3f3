// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrowingBlock.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace quillmar {

namespace {

constexpr std::size_t FirstCapacity = 4 * 1024;
// Smaller blocks come from the heap: a set of thousands of short logs must not use up the
// system's limit on mappings.
constexpr std::size_t MappedFrom = 1024 * 1024;

bool Mapped(std::size_t capacity) {
    return capacity >= MappedFrom;
}

void* Map(std::size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

} // namespace

TGrowingBlock::~TGrowingBlock() {
    if (Mapped(capacity_))
        munmap(data_, capacity_);
    else
        std::free(data_);
}

void TGrowingBlock::Grow(std::size_t bytes) {
    std::size_t next = capacity_ == 0 ? FirstCapacity : capacity_;
    while (next < bytes)
        next *= 2;
    if (next == capacity_)
        return;
    void* grown = nullptr;
    if (!Mapped(next)) {
        grown = std::realloc(data_, next);
    } else if (Mapped(capacity_)) {
        grown = mremap(data_, capacity_, next, MREMAP_MAYMOVE);
        grown = grown == MAP_FAILED ? nullptr : grown;
    } else if ((grown = Map(next))) {
        if (data_)
            std::memcpy(grown, data_, capacity_);
        std::free(data_);
    }
    if (!grown)
        throw std::bad_alloc();
    if (Mapped(next))
        // Large pages where the system offers them: a long log then costs one page fault per
        // two megabytes instead of one per four kilobytes. Only a hint; nothing depends on it.
        madvise(grown, next, MADV_HUGEPAGE);
    data_ = grown;
    capacity_ = next;
}

} // namespace quillmar
