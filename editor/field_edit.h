// How the user changes the editor's fields: the value fields' own window
// procedure, the tap that lays an editing control over a field, what each
// control does when it is left or its list closes, the occurs choices, the
// date pickers and the check boxes.
#pragma once
#include "platform/base/types.h"

// Timer 1 on the dialog: puts the caret of a combo at the end of its text.
constexpr UINT_PTR TIMER_EDITOR_CARET = 1;
constexpr UINT TIMER_EDITOR_CARET_PERIOD = 100;

// Put in front of the value fields, the date pickers and the "All day
// recurring" labels (the pickers only pass through).
void SubclassEditorField(HWND field);
LRESULT fieldWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND of a value field, an editing control or a check box; false
// when the command is none of theirs.
bool HandleFieldCommand(int id, int code);
// WM_NOTIFY of a date picker.
void HandlePickerNotify(int id, UINT code);
// The caret timer.
void HandleCaretTimer();
