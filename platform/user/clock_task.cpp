#include "platform/user/clock_task.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/clock.h"

struct ClockTask::State {
  DWORD interval;
  std::function<void()> run;
  std::mutex lock;  // held while the work runs
  bool stopping = false;
  std::condition_variable wake;  // real time: ends the wait early when stopping
  std::thread thread;            // real time only
  uint64_t due = 0;              // virtual time only; guarded by the registry's lock
};

namespace {

// The tasks on virtual time.
struct Registry {
  std::mutex lock;
  std::vector<std::shared_ptr<ClockTask::State>> tasks;
};

Registry& Tasks() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

ClockTask::ClockTask(DWORD intervalMs, std::function<void()> run)
    : state_(std::make_shared<State>()) {
  state_->interval = std::max<DWORD>(intervalMs, 1);
  state_->run = std::move(run);
  if (ClockIsVirtual()) {
    std::lock_guard<std::mutex> hold(Tasks().lock);
    state_->due = ClockTicks() + state_->interval;
    Tasks().tasks.push_back(state_);
    return;
  }
  State* s = state_.get();
  s->thread = std::thread([s] {
    std::unique_lock<std::mutex> hold(s->lock);
    while (!s->wake.wait_for(hold, std::chrono::milliseconds(s->interval),
                             [s] { return s->stopping; }))
      s->run();
  });
}

ClockTask::~ClockTask() {
  {
    std::lock_guard<std::mutex> hold(Tasks().lock);
    std::erase(Tasks().tasks, state_);
  }
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (state_->thread.joinable()) state_->thread.join();
}

uint64_t NextClockTaskDueAfter(uint64_t now) {
  std::lock_guard<std::mutex> hold(Tasks().lock);
  uint64_t due = UINT64_MAX;
  for (const auto& t : Tasks().tasks)
    if (t->due > now) due = std::min(due, t->due);
  return due;
}

void RunDueClockTasks(uint64_t now) {
  std::vector<std::shared_ptr<ClockTask::State>> due;
  {
    std::lock_guard<std::mutex> hold(Tasks().lock);
    for (const auto& t : Tasks().tasks)
      if (t->due <= now) {
        t->due = now + t->interval;
        due.push_back(t);
      }
  }
  // Run outside the registry's lock: the work may take locks of its own
  // that are held while another task is made or ended.
  for (const auto& t : due) {
    std::lock_guard<std::mutex> hold(t->lock);
    if (!t->stopping) t->run();
  }
}
