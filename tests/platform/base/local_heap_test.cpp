/*
 * Checks that a heap block keeps its bytes when it grows, that the added part is zeroed, and that
 * impossible sizes fail without harm to the existing block.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/base/error.h"
#include "platform/base/local_heap.h"

namespace {

TEST(LocalHeap, GrowsZeroedAndRefusesSizesPastTheAddressSpace) {
  BYTE* block = (BYTE*)LocalAlloc(LPTR, 4);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, 4);
  BYTE* grown = (BYTE*)LocalReAlloc(block, 8, LMEM_MOVEABLE | LMEM_ZEROINIT);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(LocalSize(grown), 8u);
  // Byte 3 is the last of the old four and must keep the pattern; byte 7 is the last of the added
  // four and must be zero.
  EXPECT_EQ(grown[3], 0xAB);
  EXPECT_EQ(grown[7], 0);

  // Sizes that would wrap round with the block's header fail cleanly.
  for (size_t huge : {SIZE_MAX, SIZE_MAX - 8}) {
    SetLastError(0);
    EXPECT_EQ(LocalAlloc(LPTR, huge), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_ENOUGH_MEMORY);
    SetLastError(0);
    EXPECT_EQ(LocalReAlloc(grown, huge, LMEM_MOVEABLE | LMEM_ZEROINIT), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_ENOUGH_MEMORY);
  }
  EXPECT_EQ(LocalSize(grown), 8u);  // the old block stays valid
  EXPECT_EQ(LocalFree(grown), nullptr);
}

}  // namespace
