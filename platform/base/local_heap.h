// The local heap: blocks the device layer allocates for a caller, who frees
// them with LocalFree (for example the record buffers of CeReadRecordProps).
#pragma once
#include "platform/base/types.h"

typedef void* HLOCAL;

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)

// nullptr with ERROR_NOT_ENOUGH_MEMORY when the block cannot be had.
HLOCAL LocalAlloc(UINT flags, size_t bytes);
// Grows or shrinks a block; without LMEM_MOVEABLE it must stay in place, so
// growing may fail. LMEM_ZEROINIT zeroes the added bytes. nullptr on failure,
// the old block then stays valid.
HLOCAL LocalReAlloc(HLOCAL block, size_t bytes, UINT flags);
// Size of a block in bytes; 0 for nullptr.
size_t LocalSize(HLOCAL block);
// nullptr on success (also for nullptr).
HLOCAL LocalFree(HLOCAL block);
