// Device work that runs every interval of device time, off the app's threads
// (the store's watch for other programs' changes). With real time it runs on a
// thread of its own; headless, where time moves only when the script waits, it
// runs inside that wait at the moments it falls due, so its effects are in
// place when the wait returns.
#pragma once
#include <functional>
#include <memory>

#include "platform/base/types.h"

class ClockTask {
 public:
  ClockTask(DWORD intervalMs, std::function<void()> run);
  // Returns after a run in progress has ended; no run starts afterwards.
  ~ClockTask();
  ClockTask(const ClockTask&) = delete;
  ClockTask& operator=(const ClockTask&) = delete;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Virtual time only (the automation's wait): the first tick after now at
// which a task falls due, UINT64_MAX if none; and running every task due at
// or before now.
uint64_t NextClockTaskDueAfter(uint64_t now);
void RunDueClockTasks(uint64_t now);
