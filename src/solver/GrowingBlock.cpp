#include "GrowingBlock.h"

#include <sys/mman.h>

#include <new>

namespace quillmar {

namespace {

constexpr std::size_t FirstCapacity = 64 * 1024;

} // namespace

TGrowingBlock::~TGrowingBlock() {
    if (data_)
        munmap(data_, capacity_);
}

void TGrowingBlock::Grow(std::size_t bytes) {
    std::size_t next = capacity_ == 0 ? FirstCapacity : capacity_;
    while (next < bytes)
        next *= 2;
    if (next == capacity_)
        return;
    void* grown =
        data_ ? mremap(data_, capacity_, next, MREMAP_MAYMOVE)
              : mmap(nullptr, next, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED)
        throw std::bad_alloc();
    // Large pages where the system offers them: a long log then costs one page fault per two
    // megabytes instead of one per four kilobytes. Only a hint; nothing depends on it.
    madvise(grown, next, MADV_HUGEPAGE);
    data_ = grown;
    capacity_ = next;
}

} // namespace quillmar
