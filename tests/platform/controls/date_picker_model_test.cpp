// The date picker's model: display formats field by field in two locales,
// what a step does to each field, and typed digits.
#include <gtest/gtest.h>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/controls/date_picker_model.h"
#include "platform/locale/locale.h"

namespace {

std::string Shown(const PickerFormat& f, PickerDate d) {
  std::u16string text;
  for (size_t i = 0; i < f.Size(); i++) text += f.Text(i, d);
  return WideToUtf8(text);
}

std::string Whole(const char16_t* format, PickerDate d) {
  SYSTEMTIME st = {};
  st.wYear = (WORD)d.year;
  st.wMonth = (WORD)d.month;
  st.wDay = (WORD)d.day;
  WCHAR out[80] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, format, out, 80);
  return WideToUtf8(out);
}

class LocaleScope {
 public:
  explicit LocaleScope(const char* tag) : saved_(Device().locale) { Device().locale = tag; }
  ~LocaleScope() { Device().locale = saved_; }

 private:
  std::string saved_;
};

TEST(PickerFormat, ShowsEachFieldAsTheWholeFormatWould) {
  struct Case {
    const char* locale;
    const char16_t* format;
    PickerDate date;
    const char* shown;
    std::vector<PickerField> fields;
  };
  using F = PickerField;
  const Case cases[] = {
      // The editor's picture for month-first locales, and the Options page's.
      {"en-US", u"ddd MMM'/'dd'/'yy", {2026, 12, 18}, "Fri Dec/18/26", {F::Weekday, F::Month, F::Day, F::Year}},
      {"en-US", u"MMMM,dd", {2026, 3, 1}, "March,01", {F::Month, F::Day}},
      {"en-US", u"d M yyyy dddd", {1601, 1, 1}, "1 1 1601 Monday", {F::Day, F::Month, F::Year, F::Weekday}},
      {"en-US", u"'Week of' d", {2026, 12, 18}, "Week of 18", {F::Day}},
      // After a day number the month takes its genitive form.
      {"ru-RU", u"MMMM,dd", {2026, 12, 18}, "декабря,18", {F::Month, F::Day}},
      {"ru-RU", u"ddd dd'.'MMM'.'yy", {2009, 1, 5}, nullptr, {F::Weekday, F::Day, F::Month, F::Year}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.format));
    LocaleScope locale(c.locale);
    PickerFormat f(c.format);
    EXPECT_EQ(Shown(f, c.date), c.shown ? std::string(c.shown) : Whole(c.format, c.date));
    EXPECT_EQ(Shown(f, c.date), Whole(c.format, c.date));
    std::vector<PickerField> fields;
    for (size_t index : f.Fields()) fields.push_back(f.Field(index));
    EXPECT_EQ(fields, c.fields);
  }
}

TEST(PickerFormat, StepsWrapOrStopByField) {
  struct Case {
    PickerField field;
    PickerDate from;
    int delta;
    PickerDate to;
  };
  using F = PickerField;
  const Case cases[] = {
      {F::Day, {2026, 1, 31}, 1, {2026, 1, 1}},      // the day wraps within its month
      {F::Day, {2026, 2, 1}, -1, {2026, 2, 28}},
      {F::Month, {2026, 12, 15}, 1, {2026, 1, 15}},  // the month wraps within its year
      {F::Month, {2026, 3, 31}, -1, {2026, 2, 28}},  // and the day shrinks to fit
      {F::Year, {2024, 2, 29}, 1, {2025, 2, 28}},
      {F::Year, {9999, 6, 1}, 1, {9999, 6, 1}},      // the year stops at the span's ends
      {F::Year, {1601, 6, 1}, -1, {1601, 6, 1}},
      {F::Weekday, {2026, 12, 31}, 1, {2027, 1, 1}},  // the weekday moves the date
      {F::Weekday, {1601, 1, 1}, -1, {1601, 1, 1}},
      {F::Weekday, {9999, 12, 31}, 1, {9999, 12, 31}},
  };
  for (const Case& c : cases) {
    const PickerDate got = StepField(c.from, c.field, c.delta);
    EXPECT_TRUE(got == c.to) << (int)c.field << " " << c.from.year << "-" << c.from.month << "-" << c.from.day
                             << " -> " << got.year << "-" << got.month << "-" << got.day;
  }
}

TEST(PickerFormat, TypedDigitsFillAFieldAndSayWhenItIsDone) {
  struct Case {
    const char16_t* field;  // the field's picture
    PickerDate from;
    const char* digits;
    PickerDate to;
    const char* completes;  // per digit: 1 when that digit ended the entry
    const char* pendingAfterFirst;
  };
  const Case cases[] = {
      {u"dd", {2026, 12, 18}, "25", {2026, 12, 25}, "01", ""},
      {u"dd", {2026, 2, 10}, "3", {2026, 2, 3}, "1", ""},     // 30 cannot be a February day
      {u"dd", {2026, 12, 18}, "05", {2026, 12, 5}, "01", "0"},
      {u"dd", {2026, 12, 18}, "35", {2026, 12, 5}, "01", ""},  // 35 is no day: 5 starts afresh
      {u"MMM", {2026, 3, 31}, "2", {2026, 2, 28}, "1", ""},
      {u"MM", {2026, 12, 31}, "11", {2026, 11, 30}, "01", ""},
      {u"yyyy", {2024, 2, 29}, "2030", {2030, 2, 28}, "0001", "2"},
      {u"yyyy", {2026, 5, 1}, "1500", {2026, 5, 1}, "0001", "1"},  // before 1601: refused
      {u"yy", {2026, 5, 1}, "31", {1931, 5, 1}, "01", "3"},
      {u"yy", {2026, 5, 1}, "05", {2005, 5, 1}, "01", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.field) + " " + c.digits);
    const PictureToken field = SplitDatePicture(c.field)[0];
    PickerDate date = c.from;
    DigitEntry entry;
    std::string completes;
    for (const char* p = c.digits; *p; p++) {
      bool complete = true;
      ASSERT_TRUE(TypeDigit(&date, field, &entry, *p - '0', &complete));
      completes += complete ? '1' : '0';
      if (p == c.digits) {
        EXPECT_EQ(WideToUtf8(PendingDigits(date, field, entry)), c.pendingAfterFirst);
      }
    }
    EXPECT_TRUE(date == c.to) << date.year << "-" << date.month << "-" << date.day;
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(entry.digits, 0);  // every case ends complete
  }
  // A weekday takes no digits.
  PickerDate date = {2026, 12, 18};
  DigitEntry entry;
  bool complete = true;
  EXPECT_FALSE(TypeDigit(&date, SplitDatePicture(u"ddd")[0], &entry, 3, &complete));
  EXPECT_FALSE(complete);
  EXPECT_TRUE(date == (PickerDate{2026, 12, 18}));
}

}  // namespace
