// The notes bubble (dialog 108): a speech-bubble popup above or below a Day
// view row that shows the appointment's notes, closed by any stylus-up or
// loss of focus, Escape or the action key.
#pragma once
#include "platform/base/types.h"

constexpr int kNotesTextChars = 600;  // 599 units shown at most
constexpr int kNotesKeptChars = 594;  // a full text is cut here and ends "..."

// The text the bubble shows, kept process-wide.
extern WCHAR notesText[kNotesTextChars];

// At most 599 units of the notes, trailing spaces and line breaks dropped;
// "(No Notes)" when nothing is left, a full 599 units cut to 594 + "...".
void TrimNotesText(const WCHAR* notes, WCHAR* out);
// The notes of the row's appointment on dayViewDate (for a recurring one,
// the occurrence's), trimmed into notesText.
void LoadRowNotes(long oid);
// The text of the open bubble; nullptr while none is open.
const WCHAR* OpenNotesBubbleText();
// Opens the bubble modally for the list's row.
void ShowNotesBubble(HWND list, int row);
