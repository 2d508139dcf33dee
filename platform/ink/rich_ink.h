// The "RichInk" editor window (see ink.h), as the InkX control reaches it.
#pragma once
#include "platform/base/types.h"
#include "platform/ink/ink_notes.h"

void RegisterRichInkClass();

// The notes of a RichInk window.
InkNotes* RichInkNotes(HWND editor);
// After the notes were loaded or cleared from outside: the page shows them
// from the top, caret at the start, and the parent hears of the change.
void RichInkNotesReplaced(HWND editor);
