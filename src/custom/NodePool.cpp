// Memory for dialog tree nodes: an adventure is a hundred thousand small nodes made and freed
// together.
#include "custom/NodePool.h"

#include <atomic>
#include <new>
#include <vector>

#include "custom/DialogTreeNode.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUIBB_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIBB_NODE_POOL 0
#endif
#endif
#ifndef QUIBB_NODE_POOL
#define QUIBB_NODE_POOL 1
#endif

namespace node_pool {
namespace {

// The node size rounded up to a multiple of the strictest ordinary alignment, so each block in a
// slab starts aligned. With an alignment of 16, a node of 200 bytes takes (200 + 15) / 16 * 16 =
// 208.
constexpr std::size_t kBlock = (sizeof(DialogTreeNode) + alignof(std::max_align_t) - 1) /
                               alignof(std::max_align_t) * alignof(std::max_align_t);
constexpr std::size_t kBlocksPerSlab = 1024;

// The link sits in the unused block itself, so the free list costs no memory of its own.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    FreeBlock* free = nullptr;
    std::size_t live = 0;
    std::vector<void*> slabs;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: nodes may outlive static teardown
    return *pool;
}

// The game parses on its main thread; the lock only guards against tools that do not.
class Lock {
  public:
    explicit Lock(Pool& pool) : pool_(pool) {
        while (pool_.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { pool_.busy.clear(std::memory_order_release); }

  private:
    Pool& pool_;
};

}  // namespace

void* Allocate(std::size_t size) {
    if (!QUIBB_NODE_POOL || size > kBlock) return ::operator new(size);
    Pool& pool = ThePool();
    Lock lock(pool);
    if (pool.free == nullptr) {
        auto* slab = static_cast<unsigned char*>(::operator new(kBlock* kBlocksPerSlab));
        pool.slabs.push_back(slab);
        // Threaded from the last block to the first, which leaves the lowest address at the head,
        // so a fresh slab is handed out front to back.
        for (std::size_t i = kBlocksPerSlab; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(slab + i * kBlock);
            block->next = pool.free;
            pool.free = block;
        }
    }
    FreeBlock* block = pool.free;
    pool.free = block->next;
    ++pool.live;
    return block;
}

// The size must be the one given to Allocate, since it alone decides whether the block returns to
// the pool or to the heap.
void Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!QUIBB_NODE_POOL || size > kBlock) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    Lock lock(pool);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.free;
    pool.free = freed;
    // With no block in use, the whole free list lies inside the slabs about to go. The head is
    // cleared with them, and the next Allocate starts a new slab.
    if (--pool.live == 0) {
        for (void* slab : pool.slabs) ::operator delete(slab);
        pool.slabs.clear();
        pool.free = nullptr;
    }
}

}  // namespace node_pool
