// The settings sheet's page templates: Display 107, Options 141, Pretext
// 150, Profiles 128, Times 109, Color 105, Category 119 and Icons 121, and
// the colour selector 115 that the Category page opens, with the
// identifiers of their controls.
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

constexpr int IDD_COLOR_PAGE = 105;
constexpr int IDD_COLOR_SELECTOR = 115;
constexpr int IDD_ICON_CHOOSER = 126;
constexpr int IDD_DISPLAY_PAGE = 107;
constexpr int IDD_TIMES_PAGE = 109;
constexpr int IDD_CATEGORY_PAGE = 119;
constexpr int IDD_ICONS_PAGE = 121;
constexpr int IDD_PROFILES_PAGE = 128;
constexpr int IDD_OPTIONS_PAGE = 141;
constexpr int IDD_PRETEXT_PAGE = 150;

// Display page: one automatic check box per setting, and the font size.
constexpr int IDC_SHOWDAYS = 1009;
constexpr int IDC_CLEARTYPE = 1010;
constexpr int IDC_COLOREXPIRED = 1011;
constexpr int IDC_SHOWINDICATOR = 1016;
constexpr int IDC_SHOWFREE = 1017;
constexpr int IDC_SHOWLOCATION = 1018;
constexpr int IDC_SHOWHOLIDAY = 1019;
constexpr int IDC_JULIANDATE = 1020;
constexpr int IDC_WRAPSUBJECT = 1021;
constexpr int IDC_COLORYEARVIEW = 1022;
constexpr int IDC_ALARMFLAG = 1023;
constexpr int IDC_SHOWDAYLABEL = 1024;
constexpr int IDC_COLOROFFDAYS = 1025;
constexpr int IDC_CATEGORYICONFLAG = 1026;
constexpr int IDC_USECATEGORYCOLORFORBAR = 1027;
constexpr int IDC_DVFONTSIZE = 1088;

// Options page.
constexpr int IDC_STARTMODE = 1045;
constexpr int IDC_WEEKNUMBERFORMAT = 1046;
constexpr int IDC_FIRSTDAYOFWEEK = 1047;
constexpr int IDC_ROWCOLORINDEX = 1048;
constexpr int IDC_CALENDARCOLORSTYLE = 1049;
constexpr int IDC_DAYVIEWHEADERFORMAT = 1050;
constexpr int IDC_STRDEFCATEGORY = 1051;
constexpr int IDC_TIMEFORMAT = 1052;
constexpr int IDC_WEEKSTART = 1086;        // date picker, shown only for "US Format"
constexpr int IDC_WEEKSTART_LABEL = 1087;  // "Week 1 begins :", likewise
constexpr int IDC_DEFAULTSCALENDAR = 1824;
// The labels of the eight lists, painted as headings.
constexpr int IDC_OPTIONS_FIRST_HEADING = 1072;
constexpr int IDC_OPTIONS_LAST_HEADING = 1079;

// Times page.
constexpr int IDC_TIMES_INDICATOR_HEADING = 1072;
constexpr int IDC_TIMES_DEFAULTS_HEADING = 1073;
constexpr int IDC_TIME_A = 1012;
constexpr int IDC_TIME_B = 1013;
constexpr int IDC_TIME_C = 1014;
constexpr int IDC_TIME_D = 1015;
constexpr int IDC_MORNING_LABEL = 1109;
constexpr int IDC_DEFAULT_START = 1016;
constexpr int IDC_DEFAULT_END = 1018;
constexpr int IDC_DEFREMINDME = 1050;
constexpr int IDC_DEFREMINDTIME = 1046;
constexpr int IDC_DEFREMINDUNITS = 1041;
constexpr int IDC_TIMES_RULE = 1801;  // where the separator rule is drawn

// Pretext page.
constexpr int IDC_PRETEXT_LIST_CHOICE = 1034;
constexpr int IDC_PRETEXT_EDIT = 1046;
constexpr int IDC_PRETEXT_ADD = 1042;
constexpr int IDC_PRETEXT_DELETE = 1043;
constexpr int IDC_PRETEXT_LIST = 1029;

// Profiles page.
constexpr int IDC_PROFILE_NAME = 1084;
constexpr int IDC_PROFILE_APPLY = 1042;
constexpr int IDC_PROFILE_DELETE = 1043;
constexpr int IDC_PROFILE_CLEAR = 1047;
constexpr int IDC_PROFILE_LABELS = 1029;

// What the Color page and the colour selector share: the lightness slider,
// the mode button, the number boxes with their labels, and the palettes'
// swatches (16 on the page, 24 in the selector, in palette order).
constexpr int IDC_COLOR_SLIDER = 1500;
constexpr int IDC_COLOR_MODE = 1812;
constexpr int IDC_COLOR_RED = 1502;
constexpr int IDC_COLOR_GREEN = 1811;
constexpr int IDC_COLOR_BLUE = 1810;
constexpr int IDC_COLOR_RED_LABEL = 1503;
constexpr int IDC_COLOR_GREEN_LABEL = 1504;
constexpr int IDC_COLOR_BLUE_LABEL = 1505;
constexpr int kPagePaletteCount = 16;
constexpr int kSelectorPaletteCount = 24;
// The page uses the first 16.
inline constexpr int kPaletteSwatchIds[kSelectorPaletteCount] = {1079, 1080, 1081, 1082, 1087, 1088, 1083, 1084,
                                                                 1085, 1086, 1089, 1090, 1091, 1092, 1093, 1094,
                                                                 1099, 1100, 1095, 1096, 1097, 1098, 1101, 1102};

// Color page.
constexpr int IDC_COLOR_GROUPS = 1018;
constexpr int IDC_COLOR_ITEMS = 1029;
constexpr int IDC_COLOR_SWATCH = 1509;
constexpr int IDC_COLOR_PREVIEW = 1512;  // invisible: where the preview is copied
constexpr int IDC_COLOR_RULE = 1511;     // where the separator rule is drawn
constexpr int IDC_COLOR_COMPONENTS = 1013;
constexpr int IDC_COLOR_RESTORE = 1043;

// Category page.
constexpr int IDC_CATEGORY_LIST = 1022;
constexpr int IDC_CATEGORY_EDIT = 1046;
constexpr int IDC_CATEGORY_ADD = 1042;
constexpr int IDC_CATEGORY_DELETE = 1043;

// Icons page: the left column's eight combo boxes, then the right column's.
constexpr int IDC_ICONS_HEADING = 1001;
constexpr int IDC_ICON_FIRST_COMBO = 1050;
constexpr int IDC_ICON_RIGHT_COMBO = 1058;
constexpr int IDC_ICON_LAST_COMBO = 1065;
constexpr int IDC_ICONS_NEXT = 1042;

// Icon chooser: the scroll arrows above and below the grid.
constexpr int IDC_CHOOSER_UP = 1077;
constexpr int IDC_CHOOSER_DOWN = 1078;

// Colour selector.
constexpr int IDC_SELECTOR_OK = 1000;
constexpr int IDC_SELECTOR_CANCEL = 1029;
constexpr int IDC_SELECTOR_SWATCH = 1103;

const ResourceEntry* SheetResourceEntries(size_t* count);
