// Texts in and out of the store's objects.
#include "platform/pim/objects.h"

namespace pim {

HRESULT ReturnText(const std::u16string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), (UINT)text.size());
  return *out ? S_OK : E_OUTOFMEMORY;
}

std::u16string TextOf(BSTR text) { return text ? std::u16string(text, SysStringLen(text)) : u""; }

}  // namespace pim
