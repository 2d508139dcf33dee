// One way to put the app's process-wide records back between tests. The
// tests of each floor have a Reset...Records() that resets the records of
// that floor and then those of the floors below it, so a fixture's SetUp
// starts from what a fresh process holds, whatever the tests before it left:
//
//   common    ResetCommonRecords    the shell state record, no message recorder,
//                                   weeks from Sunday
//   settings  ResetSettingsRecords  + the settings record, item colours, no
//                                   active profile, no category properties
//   store     ResetStoreRecords     + the store connection closed, empty Day row tables
//   views     ResetViewsRecords     + an empty Day view clipboard
//
// The windows, fonts and bitmaps the records name are deleted first by the
// fixtures that made them.
#pragma once
#include <new>

#include "calendar/calendar_math.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"

inline void ResetCommonRecords() {
  // Every field as at process start: zero, no windows, no fonts.
  shellState.~ShellState();
  new (&shellState) ShellState();
  messageRecorder = nullptr;
  SetFirstDayOfWeek(0);
}
