// The device clock. The handheld's local time is the host's, or the time set
// at start (--clock) or later (SetLocalTime), moving on from there. Headless,
// time is virtual: it moves only when the device is told to advance it, so
// timers and clock reads are the same on every run.
#pragma once
#include "platform/base/types.h"

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
// Sets the local time from now on (FALSE with ERROR_INVALID_PARAMETER for a
// bad field); the tick count is not affected.
BOOL SetLocalTime(const SYSTEMTIME* time);
// Milliseconds since the device started (virtual when headless).
DWORD GetTickCount();

// Device-internal control of the clock (host and window manager only).
// Switches to virtual time: the tick count starts at 0 and the local time
// stands still at its current value until ClockAdvance.
void ClockUseVirtualTime();
bool ClockIsVirtual();
// Virtual time only: moves the tick count (and the local time) forward.
void ClockAdvance(DWORD milliseconds);
// The tick count as a 64-bit value that never wraps.
uint64_t ClockTicks();
