// OK on the editor form: the gathering of the fields, the checks in their
// order, the store write and the location memory. A failed check or a write
// the store refuses keeps the form open with everything typed.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

struct AppointmentSave;

void RunEditorOk();

// The check that refuses the gathered values: its message, or nullptr when
// they pass. Exposed for the checks' limits.
const WCHAR* FirstFailedCheck(const AppointmentSave& save);
