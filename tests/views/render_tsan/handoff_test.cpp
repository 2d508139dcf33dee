// What the renderer thread copies from the user-interface thread while it
// moves: the shown date comes whole, one date or the other, never a mix of
// two; the active profile's name is read under the lock it is written with
// (ThreadSanitizer reports any unguarded access).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/shell_state.h"
#include "settings/profiles.h"

namespace {

constexpr int kReads = 200000;

// Runs flip(i) on this thread until read() has run kReads times on another.
template <class Flip, class Read>
void FlipWhileReading(Flip flip, Read read) {
  std::atomic<int> reads{0};
  std::thread reader([&] {
    for (; reads < kReads; reads++) read();
  });
  for (int i = 0; reads < kReads; i++) flip(i);
  reader.join();
}

TEST(RendererHandoff, DisplayedDateIsAlwaysOneOfTheDatesWritten) {
  const DateValue dates[2] = {{1, 31, 2027}, {2, 1, 2026}};
  SetDisplayedDate(1, 31, 2027);
  std::atomic<int> torn{0};
  FlipWhileReading([&](int i) { SetDisplayedDate(dates[i % 2].month, dates[i % 2].day, dates[i % 2].year); },
                   [&] {
                     const DateValue seen = DisplayedDate();
                     bool whole = false;
                     for (const DateValue& date : dates)
                       whole |= seen.month == date.month && seen.day == date.day && seen.year == date.year;
                     if (!whole) torn++;
                   });
  EXPECT_EQ(torn, 0);
}

TEST(RendererHandoff, ProfileSwitchesDuringFilteringReadTheNameWhole) {
  FlipWhileReading([](int i) { SetActiveProfileName(i % 2 ? kAllProfile : u"Work"); },
                   [] { (void)ProfileFiltersItems(); });
  SetActiveProfileName(u"Work");
  EXPECT_TRUE(ProfileFiltersItems());
  SetActiveProfileName(kAllProfile);
  EXPECT_FALSE(ProfileFiltersItems());
}

}  // namespace
