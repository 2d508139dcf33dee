// The New command (40001): opens editOid for editing (0 = a new
// appointment), asking first whether a recurring one means this occurrence
// or the series, then the editor.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// 1 when the edit is of the whole series (the open prompt's second choice).
extern int32_t editSeriesFlag;

void RunNewCommand(HWND hwnd);
