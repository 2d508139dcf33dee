/*
 * Serves the clock as a tick count and a local time, both derived from one ClockState guarded by
 * its mutex. In real mode the local time is the host's local time plus an offset, and ticks come
 * from the steady clock. In virtual mode the local time is a fixed start plus virtualTicks, which
 * only ClockAdvance moves. The switch to virtual mode is one-way.
 */
#include "platform/base/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

#include "platform/base/civil_date.h"
#include "platform/base/error.h"

namespace {

// The local time is kept as an offset from the host's clock (real time) or
// from a fixed start (virtual time), in milliseconds since 1970 local.
struct ClockState {
  std::mutex lock;
  bool isVirtual = false;
  int64_t localOffsetMs = 0;        // real: device local = host local + offset
  int64_t virtualLocalStartMs = 0;  // virtual: device local at tick 0
  std::atomic<uint64_t> virtualTicks{0};
  // Fixed when State() first builds the record and not changed later, so ClockTicks reads it
  // without the lock.
  std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
};

ClockState& State() {
  // Allocated once and not deleted, so clock reads during static destruction still find a live
  // mutex.
  static ClockState* state = new ClockState;
  return *state;
}

int64_t HostUtcMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Milliseconds east of UTC of the host's zone at a UTC instant.
int64_t HostZoneOffsetMs(int64_t utcMs) {
  time_t seconds = (time_t)(utcMs / 1000);
  struct tm local;
  localtime_r(&seconds, &local);
  return (int64_t)local.tm_gmtoff * 1000;
}

int64_t HostLocalMs() {
  int64_t utc = HostUtcMs();
  return utc + HostZoneOffsetMs(utc);
}

void ToSystemTime(int64_t ms, SYSTEMTIME* out) {
  // Rounds toward the earlier day, so rest stays within 0 to 86399999 before 1970 too. For ms =
  // -1, days is -1 and rest is 86399999, which is 23:59:59.999 on 31 December 1969.
  int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  int64_t rest = ms - days * 86400000;
  const civil::CivilDate date = civil::CivilFromDays(days);
  out->wYear = (WORD)date.year;
  out->wMonth = (WORD)date.month;
  out->wDay = (WORD)date.day;
  out->wDayOfWeek = (WORD)civil::WeekdayOfSerial(days + civil::kSerialOf1970);
  out->wHour = (WORD)(rest / 3600000);
  out->wMinute = (WORD)(rest / 60000 % 60);
  out->wSecond = (WORD)(rest / 1000 % 60);
  out->wMilliseconds = (WORD)(rest % 1000);
}

// Takes the lock itself, and std::mutex is not recursive, so a caller must not already hold it.
int64_t LocalNowMs() {
  ClockState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.isVirtual) return s.virtualLocalStartMs + (int64_t)s.virtualTicks.load();
  return HostLocalMs() + s.localOffsetMs;
}

}  // namespace

void ClockUseVirtualTime() {
  ClockState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.isVirtual) return;
  // Read while the clock is still in real mode, so local time continues from its current value
  // without a jump.
  s.virtualLocalStartMs = HostLocalMs() + s.localOffsetMs;
  s.virtualTicks = 0;
  s.isVirtual = true;
}

bool ClockIsVirtual() {
  ClockState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.isVirtual;
}

void ClockAdvance(DWORD milliseconds) {
  ClockState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.isVirtual) s.virtualTicks += milliseconds;
}

uint64_t ClockTicks() {
  ClockState& s = State();
  {
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.isVirtual) return s.virtualTicks.load();
  }
  using namespace std::chrono;
  return (uint64_t)duration_cast<milliseconds>(steady_clock::now() - s.realStart).count();
}

// Keeps the low 32 bits, so the value returns to 0 after 4294967296 ms, about 49.7 days.
DWORD GetTickCount() { return (DWORD)ClockTicks(); }

void GetLocalTime(LPSYSTEMTIME time) {
  if (time) ToSystemTime(LocalNowMs(), time);
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (!time) return;
  int64_t local = LocalNowMs();
  ToSystemTime(local - HostZoneOffsetMs(local), time);
}

BOOL SetLocalTime(const SYSTEMTIME* time) {
  if (!time || time->wMonth < 1 || time->wMonth > 12 || time->wDay < 1 || time->wDay > 31 ||
      time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59 || time->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ms = civil::DaysFromCivil(time->wYear, time->wMonth, time->wDay) * 86400000 +
               time->wHour * 3600000LL + time->wMinute * 60000LL + time->wSecond * 1000LL +
               time->wMilliseconds;
  ClockState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  // Either branch solves LocalNowMs for its stored term. With 5000 virtual ticks gone, the start
  // becomes ms - 5000, so the next read gives ms again and the ticks stay as they were.
  if (s.isVirtual)
    s.virtualLocalStartMs = ms - (int64_t)s.virtualTicks.load();
  else
    s.localOffsetMs = ms - HostLocalMs();
  return TRUE;
}
