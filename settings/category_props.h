// Category properties: the colour of each category, kept in "categoryprops"
// of the settings volume, the process-wide table the views read, the colour
// lookup and the page colour table with its default colours.
#pragma once
#include <cstdint>

#include "platform/base/types.h"
#include "settings/settings_record.h"

struct CategoryProps {
  WCHAR label[kCategoryLabelChars];
  COLORREF color;
  int32_t reserved;
};

// The properties loaded at start-up and after each Category page apply.
extern CategoryProps* categoryProps;
extern int32_t categoryPropsCount;

// Replaces *array (released first) by every stored record; count 0 and no
// array when there are none or they cannot be read.
void loadCategoryProps(int32_t* count, CategoryProps** array);
// Releases an array from loadCategoryProps and sets it to none.
void FreeCategoryProps(int32_t* count, CategoryProps** array);
// 1 after the writes; 0 on a mount, open or read failure.
int saveCategoryProps(CategoryProps props);

// The stored colour of the first record labelled exactly text; white
// (0xFFFFFF) when none is or count is below 1.
COLORREF getCategoryColor(const WCHAR* text, const CategoryProps* props, int32_t count);

constexpr int kDefaultCategoryColorCount = 8;
extern const COLORREF kDefaultCategoryColors[kDefaultCategoryColorCount];

struct CategoryColorEntry {
  COLORREF color;
  int32_t reserved;
};
// One entry per device label: its stored colour and reserved value, or the
// next default colour (wrapping after eight) and 0. The caller frees the
// table with delete[]; nullptr when labelCount is 0.
CategoryColorEntry* buildCategoryColorTable(const WCHAR (*labels)[kCategoryLabelChars], int32_t labelCount,
                                            const CategoryProps* props, int32_t propsCount);
