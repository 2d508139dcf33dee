// The Day view's clipboard: at most one of copiedOid and cutOid is set
// (0 = empty), with the day it was filled on; and editOid, the appointment
// the New command asks the editor to open (0 = a new one). It outlives the
// Day view window.
#pragma once
#include <cstdint>

struct DayClipboard {
  long copiedOid;
  long cutOid;
  int32_t clipMonth;
  int32_t clipDay;
  int32_t clipYear;
  long editOid;
};

extern DayClipboard dayClipboard;

// Start-up: clears copiedOid, cutOid and editOid.
void ClearClipboard();
bool ClipboardIsEmpty();
void CopyToClipboard(long oid, int32_t month, int32_t day, int32_t year);
void CutToClipboard(long oid, int32_t month, int32_t day, int32_t year);
