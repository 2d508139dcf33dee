// Date pictures one field at a time, for controls that show and edit a date
// field by field. GetDateFormatW writes a whole picture by the same rules.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/locale.h"

// One element of a picture: a field (letter repeated count times) or text.
struct PictureToken {
  char16_t letter = 0;  // 0 for text
  int count = 0;
  std::u16string text;
};

// Splits a picture. Letters named in fields become fields; text between
// apostrophes, '' (one apostrophe) and every other character become text.
std::vector<PictureToken> SplitPicture(std::u16string_view picture, std::u16string_view fields);
// A date picture's split: the fields d, M, y and g (the era, written as nothing).
std::vector<PictureToken> SplitDatePicture(std::u16string_view picture);
// Whether the picture has a day number (d or dd): a month name after one is
// written in the form the grammar needs there (ru-RU "5 января").
bool HasDayNumber(const std::vector<PictureToken>& tokens);

// The text of one date field in the locale's words; empty for an unknown
// locale, a text token or an era. The date must be a valid one.
std::u16string DateFieldText(LCID locale, const PictureToken& field, int year, int month, int day,
                             bool afterDayNumber);
