// The appointment editor, dialog 116: a full-screen form for one
// appointment, opened modally. OK checks and saves (editor_save), the
// cancel icon discards.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

struct DumpWriter;

// Opens the editor on oid (0: a new appointment) and returns when it
// closes. For a recurring appointment editSeries 1 edits the whole series,
// 0 the occurrence on the Day view's date.
void OpenAppointmentEditor(long oid, int32_t editSeries);

// Ends the editor without saving: what every way out does last.
void CloseEditor();

// Puts the open editor back over the views: the shell rebuilds the view
// for a new screen while the form may be up.
void RaiseEditor();

// The `editor` object of the app dump section while the editor is open.
void DumpEditorState(DumpWriter* writer);
