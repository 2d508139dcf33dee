// A prepared device folder (see bench/run_all.sh) opened in the benchmark's
// own process the way the program starts on it: its settings, fonts, layout,
// store connection and off-screen image, and a main window for the passes to
// invalidate. The passes then run on the calling thread, as the renderer
// runs them.
#pragma once
#include <cstdint>
#include <string>

#include "platform/base/types.h"

void OpenBenchDevice(const std::string& folder);
void CloseBenchDevice();

// One whole Month or Year pass of the displayed month or year into the
// off-screen image, as the renderer draws it. False when it did not complete.
bool RunMonthPass(int32_t month, int32_t year);
bool RunYearPass(int32_t year);
// A Day view list (report mode, three columns) for QueryDay.
HWND CreateDayList();
