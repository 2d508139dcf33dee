// The recurrence wizard's dialog 147: the times step, the kind step with its
// daily, weekly, monthly and yearly screens, the range step, the navigation
// buttons and the header icons. The template lays the screens out one below
// another, each under its separator; the wizard moves them up into the area
// under the header when it opens.
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

constexpr int IDD_RECURRENCE_WIZARD = 147;

enum WizardControl {
  IDC_WIZARD_OK = 1000,  // OK icon: done
  IDC_WIZARD_CANCEL = 1029,

  // Step 0: times.
  IDC_WIZARD_TIMES_HEADING = 1140,
  IDC_WIZARD_START_LABEL = 1138,
  IDC_WIZARD_START_TIME = 1016,
  IDC_WIZARD_END_LABEL = 1139,
  IDC_WIZARD_END_TIME = 1018,

  // Step 1: the kind list and the four screens.
  IDC_WIZARD_KIND_LABEL = 1129,
  IDC_WIZARD_KIND = 1046,  // "Daily", "Weekly", "Monthly", "Yearly"

  IDC_DAILY_EVERY = 1701,
  IDC_DAILY_INTERVAL = 1031,
  IDC_DAILY_DAYS_LABEL = 1137,
  IDC_DAILY_WEEKDAYS = 1702,

  IDC_WEEKLY_EVERY_LABEL = 1135,
  IDC_WEEKLY_INTERVAL = 1032,
  IDC_WEEKLY_WEEKS_LABEL = 1136,
  IDC_TOGGLE_MONDAY = 1607,
  IDC_TOGGLE_TUESDAY = 1608,
  IDC_TOGGLE_WEDNESDAY = 1609,
  IDC_TOGGLE_THURSDAY = 1610,
  IDC_TOGGLE_FRIDAY = 1611,
  IDC_TOGGLE_SATURDAY = 1613,
  IDC_TOGGLE_SUNDAY = 1600,

  IDC_MONTHLY_DAY = 1703,
  IDC_MONTHLY_DAY_LIST = 1033,
  IDC_MONTHLY_DAY_EVERY_LABEL = 1131,
  IDC_MONTHLY_DAY_INTERVAL = 1034,
  IDC_MONTHLY_DAY_MONTHS_LABEL = 1132,
  IDC_MONTHLY_NTH = 1704,
  IDC_MONTHLY_INSTANCE = 1035,
  IDC_MONTHLY_WEEKDAY_KIND = 1036,
  IDC_MONTHLY_NTH_EVERY_LABEL = 1133,
  IDC_MONTHLY_NTH_INTERVAL = 1037,
  IDC_MONTHLY_NTH_MONTHS_LABEL = 1134,

  IDC_YEARLY_DATE = 1705,
  IDC_YEARLY_MONTH = 1038,
  IDC_YEARLY_DAY = 1039,
  IDC_YEARLY_NTH = 1706,
  IDC_YEARLY_INSTANCE = 1040,
  IDC_YEARLY_WEEKDAY_KIND = 1041,
  IDC_YEARLY_OF_LABEL = 1130,
  IDC_YEARLY_NTH_MONTH = 1043,

  // Step 2: the range.
  IDC_RANGE_HEADING = 1125,
  IDC_RANGE_START_LABEL = 1126,
  IDC_RANGE_START = 1101,
  IDC_RANGE_END_LABEL = 1127,
  IDC_RANGE_NO_END = 1707,
  IDC_RANGE_END_BY_DATE = 1708,
  IDC_RANGE_END = 1102,
  IDC_RANGE_END_BY_COUNT = 1709,
  IDC_RANGE_COUNT = 1044,
  IDC_RANGE_COUNT_LABEL = 1128,
  IDC_WIZARD_DONE = 1045,

  IDC_WIZARD_BACK = 1092,
  IDC_WIZARD_FORWARD = 1042,

  // Separators: the tops of the daily, weekly, monthly, yearly and range screens.
  IDC_DAILY_TOP = 1145,
  IDC_WEEKLY_TOP = 1144,
  IDC_MONTHLY_TOP = 1143,
  IDC_YEARLY_TOP = 1142,
  IDC_RANGE_TOP = 1141,
};

const ResourceEntry* WizardResourceEntries(size_t* count);
