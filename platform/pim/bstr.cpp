/*
 * Allocates strings through AllocateBytes, which puts the byte count in front of the text, and has
 * the length and free functions step back over those four bytes, so they accept only null or
 * pointers made here.
 */
#include "platform/pim/bstr.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/wstr.h"

namespace {

// Layout: [byte length: 4 bytes][text][two zero bytes]; the BSTR points at the text.
BSTR AllocateBytes(const void* data, UINT bytes) {
  // The extra byte serves odd lengths: 3 bytes of data are followed by zeros at offsets 3 to 5, so
  // the character at offset 4 is a whole zero.
  char* block = (char*)std::malloc(sizeof(uint32_t) + (size_t)bytes + sizeof(WCHAR) + 1);
  if (!block) return nullptr;
  uint32_t length = bytes;
  std::memcpy(block, &length, sizeof length);
  char* text = block + sizeof length;
  if (data) std::memcpy(text, data, bytes);
  else std::memset(text, 0, bytes);
  std::memset(text + bytes, 0, sizeof(WCHAR) + 1);
  return (BSTR)(void*)text;
}

}  // namespace

BSTR SysAllocString(const WCHAR* text) {
  return text ? SysAllocStringLen(text, (UINT)WStrLen(text)) : nullptr;
}

BSTR SysAllocStringLen(const WCHAR* text, UINT length) {
  // Keeps the doubling within range: 0x3FFFFFFF characters make 0x7FFFFFFE bytes.
  if (length > 0x3FFFFFFF) return nullptr;
  return AllocateBytes(text, length * (UINT)sizeof(WCHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength) {
  if (byteLength > 0x7FFFFFFF) return nullptr;
  return AllocateBytes(bytes, byteLength);
}

void SysFreeString(BSTR text) {
  if (text) std::free((char*)(void*)text - sizeof(uint32_t));
}

UINT SysStringByteLen(BSTR text) {
  if (!text) return 0;
  uint32_t length;
  std::memcpy(&length, (char*)(void*)text - sizeof length, sizeof length);
  return length;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / (UINT)sizeof(WCHAR); }
