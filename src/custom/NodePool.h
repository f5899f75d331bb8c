// Memory for dialog tree nodes: an adventure is a hundred thousand small nodes made and freed
// together.
#pragma once
#include <cstddef>

namespace node_pool {

// Blocks of one fixed size taken from large slabs. When the last block is given back the
// slabs go back to the system, so a parsed adventure leaves nothing behind once freed.
// Safe to call from any thread. Sizes other than a node's go to the ordinary heap, and
// so does everything in sanitizer builds, where the pool would hide use after free.
void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;

}  // namespace node_pool
