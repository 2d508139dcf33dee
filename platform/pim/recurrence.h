// The store's recurrence rules: which days a pattern falls on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pim {

struct RecurrenceRule {
  long kind = 1;           // 0 daily, 1 weekly, 2 monthly, 3 month-nth, 5 yearly, 6 year-nth
  double patternStart = 0; // first possible day (its time part is ignored)
  double patternEnd = 0;   // last possible day when ending by date
  bool noEnd = true;
  long occurrences = -1;   // > 0: ends after this many
  double startTime = 0;    // time of day of each occurrence, a fraction
  long duration = 0;       // minutes
  long interval = 1;       // days, weeks, months or years; below 1 counts as 1
  long dayOfWeekMask = 0;  // 1 Sunday ... 64 Saturday
  long dayOfMonth = 1;
  long instance = 1;       // 1-4, 5 = the last
  long monthOfYear = 1;

  bool operator==(const RecurrenceRule&) const = default;
};

// Highest day serial an occurrence may take (31 December 4500).
constexpr int64_t kLastSerial = 949997;

// Appends, in order, the days in [fromDay, toDay] on which the pattern has an
// occurrence, counting from its start and stopping at its end (by date or by
// count; with a count, lastDay must be the series' last day from LastDay).
void OccurrenceDays(const RecurrenceRule& rule, int64_t fromDay, int64_t toDay, int64_t lastDay,
                    std::vector<int64_t>* days, size_t limit = SIZE_MAX);
// The day of the last occurrence: the end date, the count-th day, or
// kLastSerial for no end. -1 when the pattern has no day at all.
int64_t LastDay(const RecurrenceRule& rule);
// First occurrence day, or -1.
int64_t FirstDay(const RecurrenceRule& rule);
// True when the pattern can produce a day (mask set where needed, day and
// month in range).
bool RuleIsValid(const RecurrenceRule& rule);

}  // namespace pim
