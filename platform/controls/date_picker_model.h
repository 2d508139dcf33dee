// The date picker apart from its window: the display format split into
// fields and fixed text, each field's text for a date, and what a field
// does with a step up or down and with typed digits. Pure, so it tests
// without a window.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/date_fields.h"

// A date the picker holds: 1601-01-01 .. 9999-12-31, the month calendar's span.
struct PickerDate {
  int year;
  int month;
  int day;
};
bool operator==(const PickerDate& a, const PickerDate& b);
bool IsPickerDate(const PickerDate& date);

enum class PickerField { Text, Day, Weekday, Month, Year };

class PickerFormat {
 public:
  // d dd the day, ddd dddd the weekday, M MM MMM MMMM the month, y yy yyy
  // yyyy the year; quoted text and any other character stay as they are.
  explicit PickerFormat(std::u16string_view format);

  size_t Size() const { return tokens_.size(); }
  PickerField Field(size_t index) const;
  const PictureToken& Token(size_t index) const { return tokens_[index]; }
  // The segment as shown for the date, in the user's locale, as
  // GetDateFormatW writes it within the whole format.
  std::u16string Text(size_t index, const PickerDate& date) const;

  // Segments that are fields, in order; none for a format of text only.
  const std::vector<size_t>& Fields() const { return fields_; }

 private:
  std::vector<PictureToken> tokens_;
  std::vector<size_t> fields_;
  bool dayNumber_ = false;
};

// One step of a field: the day wraps within its month and the month within
// its year, the year stops at 1601 and 9999, the weekday moves the date by a
// day. A day past the end of its new month becomes that month's last day.
PickerDate StepField(const PickerDate& date, PickerField field, int delta);

// Digits typed into a field, one at a time. A digit extends the number being
// typed when the longer number can still be valid, else it starts a new one.
// A day or month applies as soon as it is valid; a year once all its digits
// are in (4, or 2 for a yy field: 30..99 are 1930..1999, 00..29 2000..2029).
struct DigitEntry {
  int value = 0;
  int digits = 0;
};
// False for a weekday or text segment (digits mean nothing there). Sets
// *complete when no further digit could extend the number: the entry then
// starts afresh and the picker moves on to the next field.
bool TypeDigit(PickerDate* date, const PictureToken& field, DigitEntry* entry, int digit, bool* complete);
// What the field shows while digits are typed that do not make a date yet
// ("0" of a day, "20" of a year); empty when the date's own text shows.
std::u16string PendingDigits(const PickerDate& date, const PictureToken& field, const DigitEntry& entry);
