#include "resources/sheet_resources.h"

#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace {

// Labels nothing refers to.
constexpr int kLabel = -1;

// The sheet sizes every page to the space above its tabs (240 x 247 on the
// portrait screen); the templates fit that space.
constexpr DWORD kPageStyle = WS_CHILD;
// BS_AUTOCHECKBOX flips its own mark when tapped, so the page's code has only to set the state at
// first and read it later.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kText = SS_LEFT | WS_VISIBLE;
// The text cannot be edited, so the value is one of the list's entries, or no selection at all.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP;
// Accepts typed text as well. Such text may match no entry, in which case there is no selected
// index and the value has to be read from the control's text.
constexpr DWORD kTextList = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;

// Takes the array by reference so that its length N is deduced; kPretextItems, for example, gives
// 5. The template keeps only a pointer to the items, so the array must live as long as the
// template, as the static arrays below do.
template <size_t N>
constexpr DialogTemplate Page(const DialogItemTemplate (&items)[N]) {
  // The position of 0, 0 and the size of 240 by 247 are only a start, since the sheet sizes the
  // page itself.
  return {kPageStyle, 0, 0, 0, 240, 247, u"", items, (int)N};
}

// Display: the check boxes in the order of their settings, then the font size.
const DialogItemTemplate kDisplayItems[] = {
    {u"BUTTON", u"Все даты", IDC_SHOWDAYS, kCheck, 0, 6, 3, 228, 13},
    {u"BUTTON", u"ClearType текст", IDC_CLEARTYPE, kCheck, 0, 6, 17, 228, 13},
    {u"BUTTON", u"Цвет прошедших событий", IDC_COLOREXPIRED, kCheck, 0, 6, 31, 228, 13},
    {u"BUTTON", u"Панель времени", IDC_SHOWINDICATOR, kCheck, 0, 6, 45, 228, 13},
    {u"BUTTON", u"Индикатор /w все дни \"Свободные\" соб.", IDC_SHOWFREE, kCheck, 0, 6, 59, 228, 13},
    {u"BUTTON", u"Иконки месяца", IDC_SHOWHOLIDAY, kCheck, 0, 6, 73, 228, 13},
    {u"BUTTON", u"Местоположение в режиме дня", IDC_SHOWLOCATION, kCheck, 0, 6, 87, 228, 13},
    {u"BUTTON", u"Перенос текста", IDC_WRAPSUBJECT, kCheck, 0, 6, 101, 228, 13},
    {u"BUTTON", u"Цвет дней событий в режиме год", IDC_COLORYEARVIEW, kCheck, 0, 6, 115, 228, 13},
    {u"BUTTON", u"Иконка будильника в режиме дня", IDC_ALARMFLAG, kCheck, 0, 6, 129, 228, 13},
    {u"BUTTON", u"День в всплывающем окне заголовка", IDC_SHOWDAYLABEL, kCheck, 0, 6, 143, 228, 13},
    {u"BUTTON", u"Цветное поле", IDC_COLOROFFDAYS, kCheck, 0, 6, 157, 228, 13},
    {u"BUTTON", u"Иконка категории в режиме дня", IDC_CATEGORYICONFLAG, kCheck, 0, 6, 171, 228, 13},
    {u"BUTTON", u"Использовать цвета категорий в списке", IDC_USECATEGORYCOLORFORBAR, kCheck, 0, 6, 185, 228, 13},
    {u"BUTTON", u"Показывать Юлианскую дату", IDC_JULIANDATE, kCheck, 0, 6, 199, 228, 13},
    {u"STATIC", u"Размер шрифта в дне :", kLabel, kText, 0, 6, 222, 128, 13},
    {u"COMBOBOX", u"", IDC_DVFONTSIZE, kList, 0, 136, 219, 50, 120},
};

// Options: a label and its list on each row.
const DialogItemTemplate kOptionsItems[] = {
    {u"STATIC", u"Отображать вкладку :", 1072, kText, 0, 4, 4, 128, 13},
    {u"COMBOBOX", u"", IDC_STARTMODE, kList, 0, 132, 2, 104, 80},
    {u"STATIC", u"Номер недели :", 1073, kText, 0, 4, 23, 128, 13},
    {u"COMBOBOX", u"", IDC_WEEKNUMBERFORMAT, kList, 0, 132, 21, 104, 80},
    {u"STATIC", u"Week 1 begins :", IDC_WEEKSTART_LABEL, SS_LEFT, 0, 4, 42, 128, 13},
    {u"SysDateTimePick32", u"", IDC_WEEKSTART, WS_TABSTOP, 0, 132, 40, 104, 17},
    {u"STATIC", u"Первый день недели :", 1074, kText, 0, 4, 61, 128, 13},
    {u"COMBOBOX", u"", IDC_FIRSTDAYOFWEEK, kList, 0, 132, 59, 104, 60},
    {u"STATIC", u"Раскраска дней :", 1075, kText, 0, 4, 80, 128, 13},
    {u"COMBOBOX", u"", IDC_ROWCOLORINDEX, kList, 0, 132, 78, 104, 90},
    {u"STATIC", u"Раскраска месяцев :", 1076, kText, 0, 4, 99, 128, 13},
    {u"COMBOBOX", u"", IDC_CALENDARCOLORSTYLE, kList, 0, 132, 97, 104, 60},
    {u"STATIC", u"Формат заголовка :", 1077, kText, 0, 4, 118, 128, 13},
    {u"COMBOBOX", u"", IDC_DAYVIEWHEADERFORMAT, kList, 0, 132, 116, 104, 110},
    {u"STATIC", u"Категория по умолч.  :", 1078, kText, 0, 4, 137, 128, 13},
    {u"COMBOBOX", u"", IDC_STRDEFCATEGORY, kTextList, 0, 132, 135, 104, 110},
    {u"STATIC", u"Формат времени :", 1079, kText, 0, 4, 156, 128, 13},
    {u"COMBOBOX", u"", IDC_TIMEFORMAT, kList, 0, 132, 154, 104, 60},
    {u"BUTTON", u"Использ. Tamberlinovex как главный", IDC_DEFAULTSCALENDAR, kCheck, 0, 4, 178, 232, 13},
};

// Times: the four period boundaries joined to their periods by the bracket
// diagram, the rule, then the defaults of a new appointment.
const DialogItemTemplate kTimesItems[] = {
    {u"STATIC", u"Временной индикатор дня", IDC_TIMES_INDICATOR_HEADING, kText, 0, 4, 3, 232, 13},
    {u"COMBOBOX", u"", IDC_TIME_A, kList, 0, 20, 19, 76, 120},
    {u"COMBOBOX", u"", IDC_TIME_B, kList, 0, 20, 38, 76, 120},
    {u"COMBOBOX", u"", IDC_TIME_C, kList, 0, 20, 57, 76, 120},
    {u"COMBOBOX", u"", IDC_TIME_D, kList, 0, 20, 76, 76, 120},
    {u"STATIC", u"Утро", IDC_MORNING_LABEL, kText, 0, 132, 30, 80, 13},
    {u"STATIC", u"День", kLabel, kText, 0, 132, 49, 80, 13},
    {u"STATIC", u"Вечер", kLabel, kText, 0, 132, 68, 80, 13},
    {u"STATIC", u"", IDC_TIMES_RULE, SS_LEFT, 0, 0, 96, 240, 8},
    {u"STATIC", u"Новое событие по умолчанию", IDC_TIMES_DEFAULTS_HEADING, kText, 0, 4, 107, 232, 13},
    {u"STATIC", u"Начало :", kLabel, kText, 0, 20, 125, 52, 13},
    {u"COMBOBOX", u"", IDC_DEFAULT_START, kList, 0, 74, 123, 76, 120},
    {u"STATIC", u"Конец :", kLabel, kText, 0, 20, 144, 52, 13},
    {u"COMBOBOX", u"", IDC_DEFAULT_END, kList, 0, 74, 142, 76, 120},
    {u"BUTTON", u"Напомнить", IDC_DEFREMINDME, kCheck, 0, 20, 165, 80, 13},
    {u"COMBOBOX", u"", IDC_DEFREMINDTIME, kTextList, 0, 102, 163, 46, 120},
    {u"COMBOBOX", u"", IDC_DEFREMINDUNITS, kList, 0, 152, 163, 80, 80},
};

// Pretext: the list chosen, a new text, and the texts of that list; the
// list box reaches down to the page's bottom.
const DialogItemTemplate kPretextItems[] = {
    {u"COMBOBOX", u"", IDC_PRETEXT_LIST_CHOICE, kList, 0, 4, 4, 232, 60},
    {u"EDIT", u"", IDC_PRETEXT_EDIT, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0, 4, 26, 232,
     18},
    {u"BUTTON", u"Добавить", IDC_PRETEXT_ADD, kButton, 0, 4, 48, 80, 20},
    {u"BUTTON", u"Удалить", IDC_PRETEXT_DELETE, kButton, 0, 88, 48, 80, 20},
    {u"LISTBOX", u"", IDC_PRETEXT_LIST,
     LBS_SORT | LBS_MULTIPLESEL | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_VISIBLE |
         WS_TABSTOP,
     0, 4, 72, 232, 170},
};

// Profiles: the name, the three buttons, and the device's category labels.
const DialogItemTemplate kProfilesItems[] = {
    {u"STATIC", u"Профиль:", kLabel, kText, 0, 4, 6, 50, 13},
    {u"COMBOBOX", u"", IDC_PROFILE_NAME, kTextList | CBS_SORT, 0, 56, 4, 180, 110},
    {u"BUTTON", u"Применить", IDC_PROFILE_APPLY, kButton, 0, 4, 26, 74, 20},
    {u"BUTTON", u"Удалить", IDC_PROFILE_DELETE, kButton, 0, 83, 26, 74, 20},
    {u"BUTTON", u"Очистить", IDC_PROFILE_CLEAR, kButton, 0, 162, 26, 74, 20},
    {u"LISTBOX", u"", IDC_PROFILE_LABELS,
     LBS_MULTIPLESEL | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0,
     4, 50, 232, 177},
};

constexpr DWORD kSwatch = SS_NOTIFY | WS_BORDER;  // shown by the page's mode
constexpr DWORD kNumberBox = ES_LEFT | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPicture = SS_BITMAP | SS_NOTIFY | WS_VISIBLE;

// Color: the preview with the colour, the mode button and Restore beside
// it, the rule, the group and its items, the palette or the number boxes
// beside them, and the lightness slider across the bottom.
const DialogItemTemplate kColorItems[] = {
    {u"STATIC", u"", IDC_COLOR_PREVIEW, SS_LEFT, 0, 4, 4, 180, 100},
    {u"STATIC", u"", IDC_COLOR_SWATCH, SS_LEFT | WS_BORDER | WS_VISIBLE, 0, 188, 4, 48, 24},
    {u"STATIC", u"#174", IDC_COLOR_MODE, kPicture, 0, 202, 32, 19, 16},
    {u"BUTTON", u"Восст.", IDC_COLOR_RESTORE, kButton, 0, 188, 54, 48, 20},
    {u"STATIC", u"", IDC_COLOR_RULE, SS_LEFT, 0, 0, 106, 240, 8},
    {u"COMBOBOX", u"", IDC_COLOR_GROUPS, kList, 0, 4, 116, 150, 100},
    {u"LISTBOX", u"", IDC_COLOR_ITEMS,
     LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0, 4,
     138, 150, 84},
    {u"STATIC", u"Компоненты", IDC_COLOR_COMPONENTS, kText, 0, 158, 118, 78, 13},
    {u"STATIC", u"", 1079, kSwatch, 0, 158, 134, 17, 18},
    {u"STATIC", u"", 1080, kSwatch, 0, 178, 134, 17, 18},
    {u"STATIC", u"", 1081, kSwatch, 0, 198, 134, 17, 18},
    {u"STATIC", u"", 1082, kSwatch, 0, 218, 134, 17, 18},
    {u"STATIC", u"", 1087, kSwatch, 0, 158, 155, 17, 18},
    {u"STATIC", u"", 1088, kSwatch, 0, 178, 155, 17, 18},
    {u"STATIC", u"", 1083, kSwatch, 0, 198, 155, 17, 18},
    {u"STATIC", u"", 1084, kSwatch, 0, 218, 155, 17, 18},
    {u"STATIC", u"", 1085, kSwatch, 0, 158, 176, 17, 18},
    {u"STATIC", u"", 1086, kSwatch, 0, 178, 176, 17, 18},
    {u"STATIC", u"", 1089, kSwatch, 0, 198, 176, 17, 18},
    {u"STATIC", u"", 1090, kSwatch, 0, 218, 176, 17, 18},
    {u"STATIC", u"", 1091, kSwatch, 0, 158, 197, 17, 18},
    {u"STATIC", u"", 1092, kSwatch, 0, 178, 197, 17, 18},
    {u"STATIC", u"", 1093, kSwatch, 0, 198, 197, 17, 18},
    {u"STATIC", u"", 1094, kSwatch, 0, 218, 197, 17, 18},
    {u"STATIC", u"Красный:", IDC_COLOR_RED_LABEL, SS_LEFT, 0, 158, 134, 78, 13},
    {u"EDIT", u"", IDC_COLOR_RED, kNumberBox, 0, 158, 147, 40, 16},
    {u"STATIC", u"Зеленый:", IDC_COLOR_GREEN_LABEL, SS_LEFT, 0, 158, 164, 78, 13},
    {u"EDIT", u"", IDC_COLOR_GREEN, kNumberBox, 0, 158, 177, 40, 16},
    {u"STATIC", u"Синий:", IDC_COLOR_BLUE_LABEL, SS_LEFT, 0, 158, 194, 78, 13},
    {u"EDIT", u"", IDC_COLOR_BLUE, kNumberBox, 0, 158, 207, 40, 16},
    {TRACKBAR_CLASS, u"", IDC_COLOR_SLIDER, TBS_NOTICKS | WS_VISIBLE | WS_TABSTOP, 0, 4, 224, 232, 21},
};

// The colour selector: the title band (drawn), the palette or the number
// boxes, the chosen colour and the mode button, the slider, the buttons.
const DialogItemTemplate kSelectorItems[] = {
    {u"STATIC", u"", 1079, kSwatch, 0, 10, 24, 28, 17},
    {u"STATIC", u"", 1080, kSwatch, 0, 41, 24, 28, 17},
    {u"STATIC", u"", 1081, kSwatch, 0, 72, 24, 28, 17},
    {u"STATIC", u"", 1082, kSwatch, 0, 103, 24, 28, 17},
    {u"STATIC", u"", 1087, kSwatch, 0, 134, 24, 28, 17},
    {u"STATIC", u"", 1088, kSwatch, 0, 165, 24, 28, 17},
    {u"STATIC", u"", 1083, kSwatch, 0, 10, 44, 28, 17},
    {u"STATIC", u"", 1084, kSwatch, 0, 41, 44, 28, 17},
    {u"STATIC", u"", 1085, kSwatch, 0, 72, 44, 28, 17},
    {u"STATIC", u"", 1086, kSwatch, 0, 103, 44, 28, 17},
    {u"STATIC", u"", 1089, kSwatch, 0, 134, 44, 28, 17},
    {u"STATIC", u"", 1090, kSwatch, 0, 165, 44, 28, 17},
    {u"STATIC", u"", 1091, kSwatch, 0, 10, 64, 28, 17},
    {u"STATIC", u"", 1092, kSwatch, 0, 41, 64, 28, 17},
    {u"STATIC", u"", 1093, kSwatch, 0, 72, 64, 28, 17},
    {u"STATIC", u"", 1094, kSwatch, 0, 103, 64, 28, 17},
    {u"STATIC", u"", 1099, kSwatch, 0, 134, 64, 28, 17},
    {u"STATIC", u"", 1100, kSwatch, 0, 165, 64, 28, 17},
    {u"STATIC", u"", 1095, kSwatch, 0, 10, 84, 28, 17},
    {u"STATIC", u"", 1096, kSwatch, 0, 41, 84, 28, 17},
    {u"STATIC", u"", 1097, kSwatch, 0, 72, 84, 28, 17},
    {u"STATIC", u"", 1098, kSwatch, 0, 103, 84, 28, 17},
    {u"STATIC", u"", 1101, kSwatch, 0, 134, 84, 28, 17},
    {u"STATIC", u"", 1102, kSwatch, 0, 165, 84, 28, 17},
    {u"STATIC", u"Красный:", IDC_COLOR_RED_LABEL, SS_LEFT, 0, 40, 30, 56, 13},
    {u"EDIT", u"", IDC_COLOR_RED, kNumberBox, 0, 100, 28, 44, 17},
    {u"STATIC", u"Зеленый:", IDC_COLOR_GREEN_LABEL, SS_LEFT, 0, 40, 54, 56, 13},
    {u"EDIT", u"", IDC_COLOR_GREEN, kNumberBox, 0, 100, 52, 44, 17},
    {u"STATIC", u"Синий:", IDC_COLOR_BLUE_LABEL, SS_LEFT, 0, 40, 78, 56, 13},
    {u"EDIT", u"", IDC_COLOR_BLUE, kNumberBox, 0, 100, 76, 44, 17},
    {u"STATIC", u"", IDC_SELECTOR_SWATCH, SS_LEFT | WS_BORDER | WS_VISIBLE, 0, 10, 108, 60, 20},
    {u"STATIC", u"#174", IDC_COLOR_MODE, kPicture, 0, 80, 110, 19, 16},
    {TRACKBAR_CLASS, u"", IDC_COLOR_SLIDER, TBS_NOTICKS | WS_VISIBLE | WS_TABSTOP, 0, 6, 136, 188, 21},
    {u"BUTTON", u"Ok", IDC_SELECTOR_OK, kButton, 0, 20, 166, 70, 22},
    {u"BUTTON", u"Отмена", IDC_SELECTOR_CANCEL, kButton, 0, 110, 166, 70, 22},
};

// Category: a new label with its two buttons, and the device's labels with
// their colours.
const DialogItemTemplate kCategoryItems[] = {
    {u"EDIT", u"", IDC_CATEGORY_EDIT, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0, 4, 4, 232,
     18},
    {u"BUTTON", u"Добавить", IDC_CATEGORY_ADD, kButton, 0, 4, 26, 80, 20},
    {u"BUTTON", u"Удалить", IDC_CATEGORY_DELETE, kButton, 0, 88, 26, 80, 20},
    {u"SysListView32", u"", IDC_CATEGORY_LIST,
     LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_VSCROLL | WS_BORDER | WS_VISIBLE |
         WS_TABSTOP,
     0, 4, 50, 232, 190},
};

// Icons: the heading, sixteen label lists in two columns (the icon box
// beside each is drawn by the page), the hint and the next-page button.
const DialogItemTemplate kIconsItems[] = {
    {u"STATIC", u"Иконки отображения категорий", IDC_ICONS_HEADING, kText, 0, 4, 4, 232, 13},
    {u"COMBOBOX", u"", 1050, kList, 0, 4, 22, 84, 120},
    {u"COMBOBOX", u"", 1051, kList, 0, 4, 46, 84, 120},
    {u"COMBOBOX", u"", 1052, kList, 0, 4, 70, 84, 120},
    {u"COMBOBOX", u"", 1053, kList, 0, 4, 94, 84, 120},
    {u"COMBOBOX", u"", 1054, kList, 0, 4, 118, 84, 120},
    {u"COMBOBOX", u"", 1055, kList, 0, 4, 142, 84, 120},
    {u"COMBOBOX", u"", 1056, kList, 0, 4, 166, 84, 120},
    {u"COMBOBOX", u"", 1057, kList, 0, 4, 190, 84, 120},
    {u"COMBOBOX", u"", 1058, kList, 0, 120, 22, 84, 120},
    {u"COMBOBOX", u"", 1059, kList, 0, 120, 46, 84, 120},
    {u"COMBOBOX", u"", 1060, kList, 0, 120, 70, 84, 120},
    {u"COMBOBOX", u"", 1061, kList, 0, 120, 94, 84, 120},
    {u"COMBOBOX", u"", 1062, kList, 0, 120, 118, 84, 120},
    {u"COMBOBOX", u"", 1063, kList, 0, 120, 142, 84, 120},
    {u"COMBOBOX", u"", 1064, kList, 0, 120, 166, 84, 120},
    {u"COMBOBOX", u"", 1065, kList, 0, 120, 190, 84, 120},
    {u"STATIC", u"Клик на иконке для выбора", kLabel, kText, 0, 4, 218, 150, 13},
    {u"BUTTON", u"Дальше", IDC_ICONS_NEXT, kButton, 0, 160, 214, 76, 20},
};

// The icon chooser: the grid is drawn; the arrows are drawn by the chooser
// on buttons it places and shows when they can scroll.
const DialogItemTemplate kChooserItems[] = {
    {u"BUTTON", u"", IDC_CHOOSER_UP, BS_OWNERDRAW, 0, 0, 0, 10, 10},
    {u"BUTTON", u"", IDC_CHOOSER_DOWN, BS_OWNERDRAW, 0, 0, 0, 10, 10},
};

const DialogTemplate kDisplayPage = Page(kDisplayItems);
const DialogTemplate kOptionsPage = Page(kOptionsItems);
const DialogTemplate kTimesPage = Page(kTimesItems);
const DialogTemplate kPretextPage = Page(kPretextItems);
const DialogTemplate kProfilesPage = Page(kProfilesItems);
const DialogTemplate kColorPage = Page(kColorItems);
const DialogTemplate kIconsPage = Page(kIconsItems);
const DialogTemplate kCategoryPage = Page(kCategoryItems);
const DialogTemplate kChooser = {WS_POPUP, 0, 0, 0, 100, 100, u"", kChooserItems, 2};
const DialogTemplate kSelector = {WS_POPUP, 0, 0, 0, 200, 196, u"Color Selector", kSelectorItems,
                                  sizeof(kSelectorItems) / sizeof(kSelectorItems[0])};

const ResourceEntry kSheetEntries[] = {
    {RT_DIALOG, IDD_DISPLAY_PAGE, &kDisplayPage, sizeof(kDisplayPage)},
    {RT_DIALOG, IDD_OPTIONS_PAGE, &kOptionsPage, sizeof(kOptionsPage)},
    {RT_DIALOG, IDD_PRETEXT_PAGE, &kPretextPage, sizeof(kPretextPage)},
    {RT_DIALOG, IDD_PROFILES_PAGE, &kProfilesPage, sizeof(kProfilesPage)},
    {RT_DIALOG, IDD_TIMES_PAGE, &kTimesPage, sizeof(kTimesPage)},
    {RT_DIALOG, IDD_COLOR_PAGE, &kColorPage, sizeof(kColorPage)},
    {RT_DIALOG, IDD_COLOR_SELECTOR, &kSelector, sizeof(kSelector)},
    {RT_DIALOG, IDD_CATEGORY_PAGE, &kCategoryPage, sizeof(kCategoryPage)},
    {RT_DIALOG, IDD_ICONS_PAGE, &kIconsPage, sizeof(kIconsPage)},
    {RT_DIALOG, IDD_ICON_CHOOSER, &kChooser, sizeof(kChooser)},
};

}  // namespace

// The table is shared and constant; the caller receives its address and its length, and owns
// nothing.
const ResourceEntry* SheetResourceEntries(size_t* count) {
  *count = sizeof(kSheetEntries) / sizeof(kSheetEntries[0]);
  return kSheetEntries;
}
