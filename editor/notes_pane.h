// The editor's notes pane: the ink control (control 224) that lies over the
// form while the user writes notes, its two input modes switched by the
// header icon, and the notes block moving between the pane and the editor.
// Works on editorState.dialog and editorState.notesPane; without inkx.dll
// there is no pane and every call here does nothing.
#pragma once
#include "editor/editor_state.h"
#include "platform/base/types.h"

// The mode icons and the notes indicator for the screen's resolution.
void LoadNotesIcons();
void FreeNotesIcons();

// Creates the pane hidden, top pixels below the dialog's top and filling the
// rest of its client area, in mode 0 with the mode-0 image in the icon.
void CreateNotesPane(HWND dialog, int top);
// The client area changed: the pane keeps its top and fills the rest.
void FitNotesPane(HWND dialog, int top);
// Clears the pane and destroys it (every way out of the editor).
void DestroyNotesPane();

// Loads a block into the pane; a block the control cannot read shows as
// empty notes and is kept as it came.
void setNotesData(HWND pane, const BYTE* data, int32_t bytes);
void ClearNotesPane();
// The pane's block into block, grown as needed: block is unchanged when
// the pane holds nothing. False, after the message, when it cannot be had.
bool getNotesWindowRI(HWND pane, NotesBlock* block);

bool NotesPaneShown();
// Over the form, with the mode icon, the focus and the input panel.
void ShowNotesPane();
// Back to the form; the notes stay as they are.
void HideNotesPane();
// The mode icon: mode 0 to 1 and back.
void ToggleNotesMode();
// The pane changed: the indicator may come or go.
void NotesChanged();

// Whether the pane holds any notes (typed text or strokes).
bool NotesPaneHoldsNotes();
// The notes indicator beside the Notes button, while the pane holds notes.
void PaintNotesIndicator(HDC dc, HWND dialog);
