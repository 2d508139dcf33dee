/*
 * Keeps one clipboard for the whole program: copy and cut share a fill that writes both oids, so
 * setting one clears the other, while editOid is left alone.
 */
#include "views/clipboard.h"

DayClipboard dayClipboard = {};

namespace {

void FillClipboard(long copied, long cut, int32_t month, int32_t day, int32_t year) {
  dayClipboard.copiedOid = copied;
  dayClipboard.cutOid = cut;
  dayClipboard.clipMonth = month;
  dayClipboard.clipDay = day;
  dayClipboard.clipYear = year;
}

}  // namespace

// The clip date keeps its old value; with both oids 0, ClipboardIsEmpty is true whatever that
// date.
void ClearClipboard() {
  dayClipboard.copiedOid = 0;
  dayClipboard.cutOid = 0;
  dayClipboard.editOid = 0;
}

bool ClipboardIsEmpty() { return dayClipboard.copiedOid == 0 && dayClipboard.cutOid == 0; }

void CopyToClipboard(long oid, int32_t month, int32_t day, int32_t year) { FillClipboard(oid, 0, month, day, year); }

void CutToClipboard(long oid, int32_t month, int32_t day, int32_t year) { FillClipboard(0, oid, month, day, year); }
