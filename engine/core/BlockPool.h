#pragma once

#include <cstddef>

namespace engine {

// Recycles small blocks by size class (64-byte steps up to 2 KiB), one set of lists per thread: coroutine
// frames and their shared states come and go every few frames of a run, and once each class has filled the
// heap no longer sees them. A block goes back to the lists of the thread that frees it; a thread's lists are
// freed when it ends. Sanitizer builds pass every call to the heap, so that a use after free still shows.
class BlockPool {
  public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};

// For std::allocate_shared.
template <typename T>
struct BlockPoolAllocator {
    using value_type = T;
    BlockPoolAllocator() = default;
    template <typename U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const BlockPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
