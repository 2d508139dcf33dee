/*
 * Checks the restriction language from text to effect: which texts parse, which day window a
 * parsed tree gives, and what a collection does with a text that is refused. The first tests call
 * the parser directly with the appointment properties and need no store. The last one goes through
 * Find and Restrict on a real session, and compares snapshots to show that a refusal changes
 * nothing.
 */
#include <gtest/gtest.h>

#include "platform/pim/store.h"
#include "tests/platform/pim/pim_fixture.h"

using namespace pim;

namespace {

// Null means the text was refused; otherwise the caller owns the tree.
std::unique_ptr<RestrictionNode> Parse(const std::u16string& text) {
  return ParseRestriction(text, kAppointmentProperties, kAppointmentPropertyCount);
}

TEST(Restriction, AcceptsTheFormsTheViewsBuild) {
  const char16_t* accepted[] = {
      u"[End] >= <39814 AND [Start] <= <39814",
      u"[End] >= <39814 AND [Start] <  <39845",
      u"[End] >  <39844 AND [Start] <= <39855",
      u"[Subject] = \"Lunch \"\"at\"\" noon; or not\"",
      u"([BusyStatus] <> 0 OR [AllDayEvent] = 1) AND [Start] >= <40000",
      u"[Duration] > 30.5",
      u"[Start]>=<39814 and [End]<=<39815",
  };
  for (const char16_t* text : accepted) EXPECT_NE(Parse(text), nullptr);
}

TEST(Restriction, RefusesMalformedAndHostileTexts) {
  std::u16string longText;
  while (longText.size() < 10000) longText += u"[Start] >= <1 AND ";
  // Closing without AND keeps the text well formed, so it is its size that gets it refused: 556
  // terms of 18 characters and this one make 10021.
  longText += u"[Start] >= <1";
  const std::u16string refused[] = {
      u"",
      u"[End] >= <39814 AND",
      u"[End >= <39814",
      u"End] >= <39814",
      u"([End] >= <39814",
      u"[End] >= <39814)",
      u"[Owner] = \"x\"",
      u"[End] >= <39814; DROP TABLE appointments",
      u"[Subject] = \"unterminated",
      u"[Subject] = 'x'",
      u"[Subject] = \"x\" OR \"1\" = \"1\"",
      u"[Start] >= \"39814\"",
      u"[Subject] >= <39814",
      u"[Start] == <39814",
      u"[Start] >= <39814abc",
      u"[Start] >= <1e400",
      u"[Start] >= <",
      longText,
  };
  for (const std::u16string& text : refused) EXPECT_EQ(Parse(text), nullptr);
}

// The window bounds the index lookup; the full restriction still decides.
TEST(Restriction, WindowOfTheDayAndMonthForms) {
  struct WindowCase {
    const char16_t* text;
    int64_t lo, hi;
  };
  // A default window is open at both ends, the result expected when a restriction gives no usable
  // bound.
  const DayWindow open;
  // Bounds are whole days, so a strict comparison moves by one: [Start] < <100 gives hi 99 and
  // [End] > <130 gives lo 131. OR takes the span over both sides, 10 to 40 in the fifth case, gap
  // included.
  const WindowCase cases[] = {
      {u"[End] >= <100 AND [Start] <= <100", 100, 100},
      {u"[End] >= <90 AND [Start] <  <100", 90, 99},
      {u"[End] >  <130 AND [Start] <= <140", 131, 140},
      {u"[Start] >= <100 OR [End] <= <50", open.lo, open.hi},
      {u"([End] >= <10 AND [Start] <= <20) OR ([End] >= <30 AND [Start] <= <40)", 10, 40},
      {u"[Subject] = \"a\"", open.lo, open.hi},
  };
  for (const WindowCase& c : cases) {
    // The tree is a temporary that is gone after this statement, and the text must parse, since
    // the result is dereferenced at once.
    DayWindow w = WindowOf(*Parse(c.text), kPropStart, kPropEnd);
    EXPECT_EQ(w.lo, c.lo);
    EXPECT_EQ(w.hi, c.hi);
  }
}

TEST(Restriction, RefusedTextLeavesCollectionAndStoreAsTheyWere) {
  TempDevice device;
  // Declared after the device so that it is destroyed first, while the device folder still exists.
  StoreSession s;
  const DATE d = Day(2024, 3, 5);
  s.Add(u"standup", d + 0.375, d + 0.4);
  const std::string before = StoreSnapshot(s);
  Ref<IPOutlookItemCollection> items;
  ASSERT_EQ(s.calendar()->get_Items(items.out()), S_OK);
  Ref<IDispatch> item;
  // 45356 is the serial of 2024-03-05. The item starts at 45356.375 and is still found by [Start]
  // <= <45356, because the comparison is by day.
  ASSERT_EQ(items->Find(Bstr(u"[End] >= <45356 AND [Start] <= <45356"), item.out()), S_OK);
  ASSERT_TRUE(item);
  const char16_t* hostile[] = {u"[End] >= <45356; DELETE FROM appointments",
                               u"[Start] <= <45356 AND ([End] >= <1", u"[Nope] = 1",
                               u"[Subject] = \"\" OR 1=1 --"};
  for (const char16_t* text : hostile) {
    Ref<IDispatch> found;
    EXPECT_EQ(items->Find(Bstr(text), found.out()), E_INVALIDARG);
    EXPECT_FALSE(found);
    Ref<IPOutlookItemCollection> restricted;
    EXPECT_EQ(items->Restrict(Bstr(text), restricted.out()), E_INVALIDARG);
    EXPECT_FALSE(restricted);
  }
  // The earlier Find still walks on: it found one item, so nothing follows.
  Ref<IDispatch> next;
  EXPECT_EQ(items->FindNext(next.out()), S_FALSE);
  EXPECT_EQ(StoreSnapshot(s), before);
}

}  // namespace
