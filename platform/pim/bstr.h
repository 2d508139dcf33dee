// Length-prefixed UTF-16 strings as the automation interfaces pass them.
// The length (in bytes) sits in the 32-bit word before the first character;
// the text is always terminated, and may hold embedded zeros.
#pragma once
#include "platform/base/types.h"

typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

BSTR SysAllocString(const WCHAR* text);           // NULL for NULL
BSTR SysAllocStringLen(const WCHAR* text, UINT length);  // text may be NULL: zeroed
BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength);  // a block of bytes
void SysFreeString(BSTR text);                    // NULL is fine
UINT SysStringLen(BSTR text);                     // characters; 0 for NULL
UINT SysStringByteLen(BSTR text);                 // bytes; 0 for NULL
