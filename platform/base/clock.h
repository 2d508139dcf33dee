// The device clock. The handheld's local time is the host's, or the time set
// at start (--clock) or later (SetLocalTime), moving on from there. Headless,
// time is virtual: it moves only when the device is told to advance it, so
// timers and clock reads are the same on every run.
#pragma once
#include "platform/base/types.h"

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
BOOL SetLocalTime(const SYSTEMTIME* time);
// Milliseconds since the device started (virtual when headless).
DWORD GetTickCount();

// Device-internal control of the clock (host and window manager only).
// Switches to virtual time, starting at tick 0; call before any clock read.
void ClockUseVirtualTime();
bool ClockIsVirtual();
// Virtual time only: moves the tick count (and the local time) forward.
void ClockAdvance(DWORD milliseconds);
// The tick count as a 64-bit value that never wraps.
uint64_t ClockTicks();
