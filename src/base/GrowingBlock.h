// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace quillmar {

// Memory that grows without copying once it is large: its pages then come straight from the
// system, and growing remaps them to a larger range. A log of hundreds of megabytes thus never
// needs its size twice over, nor the time and page faults of copying it at every doubling.
class TGrowingBlock {
public:
    TGrowingBlock() = default;
    TGrowingBlock(const TGrowingBlock&) = delete;
    TGrowingBlock& operator=(const TGrowingBlock&) = delete;
    ~TGrowingBlock();

    void* Data() const { return data_; }
    std::size_t Capacity() const { return capacity_; }
    // Makes room for at least `bytes`, doubling; the block may move. Throws std::bad_alloc.
    void Grow(std::size_t bytes);

private:
    void* data_ = nullptr;
    std::size_t capacity_ = 0;
};

} // namespace quillmar
