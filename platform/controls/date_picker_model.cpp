/*
 * Turns a date picture into fields and applies steps and typed digits to a date, without touching
 * a window. PickerFormat splits the picture once and records which tokens are fields; FieldOf
 * gives their kind here and to TypeDigit and PendingDigits. StepField returns a new date, while
 * TypeDigit edits the date in place and keeps unfinished digits in a DigitEntry, which the caller
 * must pass back with the next digit and to PendingDigits. Changes of month or year go through
 * ClampDay, so the day always fits its month.
 */
#include "platform/controls/date_picker_model.h"

#include <algorithm>

#include "platform/controls/month_grid.h"

namespace {

PickerField FieldOf(const PictureToken& token) {
  switch (token.letter) {
    case u'd': return token.count <= 2 ? PickerField::Day : PickerField::Weekday;
    case u'M': return PickerField::Month;
    case u'y': return PickerField::Year;
  }
  return PickerField::Text;  // text, and the era, which has one value only
}

// Only lowers the day: 31 moved into a 30-day month becomes 30, a smaller day stays. The month
// must already be valid, since its length is looked up.
PickerDate ClampDay(PickerDate date) {
  date.day = std::min(date.day, MonthGridLength(date.year, date.month));
  return date;
}

// Digits a year field takes: 4 for a full year, 2 for yy (and y).
int YearDigits(const PictureToken& field) { return field.count >= 3 ? 4 : 2; }

std::u16string Digits(int value, int count) {
  std::u16string text(count, u'0');
  for (int i = count - 1; i >= 0 && value > 0; i--, value /= 10) text[i] = (char16_t)(u'0' + value % 10);
  return text;
}

}  // namespace

bool operator==(const PickerDate& a, const PickerDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool IsPickerDate(const PickerDate& date) { return IsShowableDate(date.year, date.month, date.day); }

PickerFormat::PickerFormat(std::u16string_view format) : tokens_(SplitDatePicture(format)) {
  // Taken over the whole format, because Text formats one token at a time and could not see the
  // others.
  dayNumber_ = HasDayNumber(tokens_);
  for (size_t i = 0; i < tokens_.size(); i++)
    if (FieldOf(tokens_[i]) != PickerField::Text) fields_.push_back(i);
}

PickerField PickerFormat::Field(size_t index) const { return FieldOf(tokens_[index]); }

std::u16string PickerFormat::Text(size_t index, const PickerDate& date) const {
  const PictureToken& token = tokens_[index];
  if (!token.letter) return token.text;
  return DateFieldText(LOCALE_USER_DEFAULT, token, date.year, date.month, date.day, dayNumber_);
}

PickerDate StepField(const PickerDate& date, PickerField field, int delta) {
  PickerDate next = date;
  switch (field) {
    case PickerField::Day: {
      const int length = MonthGridLength(date.year, date.month);
      // % keeps the sign of its left side, so the length is added before a second %. Day 1 stepped
      // by -1 in a 31-day month: -1, then 30, then day 31.
      next.day = ((date.day - 1 + delta) % length + length) % length + 1;
      break;
    }
    case PickerField::Month:
      next.month = ((date.month - 1 + delta) % 12 + 12) % 12 + 1;
      next = ClampDay(next);
      break;
    case PickerField::Year:
      next.year = std::clamp(date.year + delta, 1601, 9999);
      next = ClampDay(next);
      break;
    case PickerField::Weekday:
      StepDays(&next.year, &next.month, &next.day, delta);
      break;
    case PickerField::Text:
      break;
  }
  return next;
}

bool TypeDigit(PickerDate* date, const PictureToken& field, DigitEntry* entry, int digit, bool* complete) {
  *complete = false;
  const PickerField kind = FieldOf(field);
  if (kind == PickerField::Text || kind == PickerField::Weekday || digit < 0 || digit > 9) return false;
  if (kind == PickerField::Year) {
    const int digits = YearDigits(field);
    entry->value = entry->value * 10 + digit;
    entry->digits++;
    if (entry->digits < digits) return true;
    int year = entry->value;
    if (digits == 2) year += year < 30 ? 2000 : 1900;
    // A full year out of range, such as 1500, leaves the date alone but still ends the entry.
    if (year >= 1601 && year <= 9999) *date = ClampDay(PickerDate{year, date->month, date->day});
    *entry = DigitEntry{};
    *complete = true;
    return true;
  }
  const int limit = kind == PickerField::Day ? MonthGridLength(date->year, date->month) : 12;
  const int longer = entry->value * 10 + digit;
  // With 31 days, 3 waits because 30 fits; a following 1 makes 31, while a following 5 would make
  // 35 and so starts over as day 5.
  if (entry->digits > 0 && entry->digits < 2 && longer <= limit) {
    entry->value = longer;
    entry->digits++;
  } else {
    *entry = DigitEntry{digit, 1};
  }
  // A lone 0 is kept but not applied, so 0 then 7 gives 7.
  if (entry->value >= 1) {
    if (kind == PickerField::Day) date->day = entry->value;
    else *date = ClampDay(PickerDate{date->year, entry->value, date->day});
  }
  if (entry->digits == 2 || entry->value * 10 > limit) {
    *entry = DigitEntry{};
    *complete = true;
  }
  return true;
}

std::u16string PendingDigits(const PickerDate& date, const PictureToken& field, const DigitEntry& entry) {
  if (entry.digits == 0) return std::u16string();
  const PickerField kind = FieldOf(field);
  // -1 never equals an entry, so a year's unfinished digits always show.
  const int shown = kind == PickerField::Day ? date.day : kind == PickerField::Month ? date.month : -1;
  if (shown == entry.value) return std::u16string();
  return Digits(entry.value, entry.digits);
}
