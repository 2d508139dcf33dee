#include "platform/base/local_heap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/base/error.h"

namespace {

// Each block carries its size in front, so LocalSize and zeroing on growth work.
struct BlockHeader {
  size_t size;
  size_t pad;  // keeps the caller's data 16-byte aligned
};

BlockHeader* HeaderOf(HLOCAL block) { return (BlockHeader*)block - 1; }

// A size whose header would wrap the allocation round to a tiny block.
bool TooLarge(size_t bytes) {
  if (bytes <= SIZE_MAX - sizeof(BlockHeader)) return false;
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return true;
}

}  // namespace

HLOCAL LocalAlloc(UINT flags, size_t bytes) {
  if (TooLarge(bytes)) return nullptr;
  BlockHeader* header = (BlockHeader*)std::malloc(sizeof(BlockHeader) + bytes);
  if (!header) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  header->size = bytes;
  if (flags & LMEM_ZEROINIT) std::memset(header + 1, 0, bytes);
  return header + 1;
}

HLOCAL LocalReAlloc(HLOCAL block, size_t bytes, UINT flags) {
  if (!block) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (TooLarge(bytes)) return nullptr;
  size_t old = HeaderOf(block)->size;
  if (bytes > old && !(flags & LMEM_MOVEABLE)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (bytes <= old && !(flags & LMEM_MOVEABLE)) {
    HeaderOf(block)->size = bytes;  // shrink in place
    return block;
  }
  BlockHeader* header = (BlockHeader*)std::realloc(HeaderOf(block), sizeof(BlockHeader) + bytes);
  if (!header) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  header->size = bytes;
  if ((flags & LMEM_ZEROINIT) && bytes > old) std::memset((BYTE*)(header + 1) + old, 0, bytes - old);
  return header + 1;
}

size_t LocalSize(HLOCAL block) { return block ? HeaderOf(block)->size : 0; }

HLOCAL LocalFree(HLOCAL block) {
  if (block) std::free(HeaderOf(block));
  return nullptr;
}
