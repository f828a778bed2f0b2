#pragma once
// The big in-memory stores (a journal's list lines and their items, hundreds of thousands of
// them) are filled in one go: asking the kernel for huge pages there takes one page fault per
// 2 MiB instead of one per 4 KiB. Only a hint: the memory works the same without it.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace zorv {

inline constexpr std::size_t kHugePageBytes = std::size_t{1} << 21;

// Advises huge pages for the whole 2 MiB pages inside [data, data + bytes).
inline void AdviseHugePages(const void* data, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePageBytes - 1);
    if (data != nullptr && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace zorv
