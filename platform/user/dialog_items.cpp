// Dialog item helpers: texts, numbers and check states by control id.
#include "platform/base/wstr.h"
#include "platform/controls/button_static.h"
#include "platform/user/dialog.h"

// The helpers look up a control with GetDlgItem, then send it a message or read or set its window
// text, and keep no state between calls. A control that is not found gives 0 or FALSE, except in
// CheckRadioButton, which skips it. The number helpers work through the text helpers.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int capacity) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // Leaves an empty string, so a caller that ignores the result does not read an uninitialised
    // buffer.
    if (buffer && capacity > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(item, buffer, capacity));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  WCHAR text[16];
  if (isSigned)
    wnsprintfW(text, 16, u"%d", static_cast<int>(value));
  else
    wnsprintfW(text, 16, u"%u", value);
  return SetDlgItemTextW(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  WCHAR text[32];
  if (!GetDlgItemTextW(dialog, id, text, 32)) return 0;
  const WCHAR* p = text;
  while (*p == u' ') p++;
  bool negative = false;
  // A sign is taken only for signed reads, so "-5" fails when isSigned is FALSE.
  if (isSigned && (*p == u'-' || *p == u'+')) negative = *p++ == u'-';
  if (*p < u'0' || *p > u'9') return 0;
  long long value = 0;
  for (; *p >= u'0' && *p <= u'9'; p++) {
    value = value * 10 + (*p - u'0');
    // Stops long before long long could overflow: value is at most 4294967295 when the next digit
    // is added.
    if (value > 0xFFFFFFFFLL) return 0;
  }
  while (*p == u' ') p++;
  if (*p) return 0;
  if (negative) value = -value;
  if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : value > UINT32_MAX) return 0;
  if (translated) *translated = TRUE;
  // A negative number comes back in two's complement: " -12 " returns 4294967284, which the caller
  // casts to int.
  return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageW(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  // A missing control gives 0, the same answer as an unchecked button.
  return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (first > last) return FALSE;
  // A `check` outside first..last leaves every button found in the range unchecked.
  for (int id = first; id <= last; id++)
    if (HWND item = GetDlgItem(dialog, id)) SendMessageW(item, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}
