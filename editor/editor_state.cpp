#include "editor/editor_state.h"

#include "calendar/calendar_math.h"
#include "platform/base/local_heap.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"

EditorState editorState;

int32_t dayMaskFromWeekday(int32_t weekday) { return 1 << weekday; }

bool weekdayInMask(int32_t mask, int32_t weekday) { return (mask & dayMaskFromWeekday(weekday)) != 0; }

// Mask 8 passes; 0, 10 (two days) and 128 do not.
bool isSingleDayMask(int32_t mask) {
  for (int32_t weekday = 0; weekday < 7; weekday++)
    if (mask == dayMaskFromWeekday(weekday)) return true;
  return false;
}

void DeriveWorkingRecurrence(DATE start, WorkingRecurrence* working) {
  SYSTEMTIME date = {};
  VariantTimeToSystemTime(start, &date);
  working->kind = 0;
  working->monthOfYear = date.wMonth;
  working->dayOfMonth = date.wDay;
  // A start on Wednesday the 15th gives mask 1 << 3 = 8.
  working->dayOfWeekMask = dayMaskFromWeekday(DayOfWeek(date.wMonth, date.wDay, date.wYear));
  working->interval = 1;
  working->instance = 0;
  working->noEnd = 1;
  working->occurrences = 0;
}

void FreeEditorBuffers() {
  if (editorState.attendees) LocalFree(editorState.attendees);
  editorState.attendees = nullptr;
  editorState.attendeeCount = 0;
  if (editorState.categories) LocalFree(editorState.categories);
  editorState.categories = nullptr;
  FreeNotesBlock(&editorState.notes);
}

void FreeNotesBlock(NotesBlock* block) {
  if (block->data) LocalFree(block->data);
  *block = {};
}

void SetEditorCategories(const WCHAR* text) {
  // The old buffer goes first, so text must not point into it. If the allocation fails, the state
  // is left with no categories.
  if (editorState.categories) LocalFree(editorState.categories);
  editorState.categories = nullptr;
  if (!text || !text[0]) return;
  const size_t chars = WStrLen(text) + 1;
  editorState.categories = (WCHAR*)LocalAlloc(LMEM_FIXED, chars * sizeof(WCHAR));
  if (editorState.categories) WStrCopy(editorState.categories, chars, text);
}
