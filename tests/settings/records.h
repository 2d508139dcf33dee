// The settings floor's part of the reset between tests (tests/common/records.h).
#pragma once
#include "settings/category_props.h"
#include "settings/item_colors.h"
#include "settings/profiles.h"
#include "settings/settings_record.h"
#include "tests/common/records.h"

inline void ResetSettingsRecords() {
  ResetCommonRecords();
  ResetSettingsRecord();
  resetItemColors(kAllItemColorGroups);
  FreeActiveCategories();
  FreeCategoryProps(&categoryPropsCount, &categoryProps);
}
