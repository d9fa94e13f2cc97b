#include "engine/core/BlockPool.h"

#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* heads[kClasses] = {};
    ~Lists();
};

// Trivial, so still readable while the thread's other objects are destroyed: a block freed after the lists
// went goes straight to the heap.
thread_local bool t_listsGone = false;
thread_local Lists t_lists;

Lists::~Lists() {
    t_listsGone = true;
    for (FreeBlock* head : heads) {
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep;  // 1-based; 0 only for size 0
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
    const size_t c = ClassOf(size);
    if (!kPooled || c == 0 || c > kClasses || t_listsGone) return ::operator new(size);
    FreeBlock*& head = t_lists.heads[c - 1];
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return ::operator new(c* kStep);
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const size_t c = ClassOf(size);
    if (!kPooled || c == 0 || c > kClasses || t_listsGone) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = t_lists.heads[c - 1];
    t_lists.heads[c - 1] = b;
}

}  // namespace engine
