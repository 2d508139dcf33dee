/*
 * Describes every step of the recurrence wizard in a single dialog template. The times step and
 * the navigation buttons are visible at first, while the other screens wait hidden in bands of
 * their own far below the dialog's bottom edge. A band begins with a separator static whose y is
 * the amount by which its controls must be moved up to reach their place. WizardResourceEntries
 * hands out the one-entry table that leads to the template.
 */
#include "resources/wizard_resources.h"

#include "platform/controls/button_static.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace {

// The times and the kind list sit under the 17-pixel header. Each screen's
// controls lie at their separator's y plus their place below the header, so
// that moved up by the separator's y they take that place: the kind
// screens under the kind list, the range screen under the header. Back and
// Forward (and Done in Forward's place) go to the bottom of the screen; the
// count's label goes to the line below when the screen is too narrow for it
// beside the count.
// Only the times step and the navigation are visible at first.
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
// Keeps a caption on one line, where kLabel would wrap it to the control's width.
constexpr DWORD kLine = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
// SS_NOTIFY reports the taps that switch a weekday on or off, as a static has no checked state of
// its own. SS_CENTERIMAGE centres the single line of text vertically.
constexpr DWORD kToggle = SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | SS_NOTIFY;
// WS_GROUP on the combo boxes, pickers and buttons also ends a radio group that stands before them
// in the item list.
constexpr DWORD kTextCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
constexpr DWORD kListCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
// Opens a radio group. Checking an automatic radio button clears the others of its group, which
// runs in item order up to the next control with WS_GROUP.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP;
// Has no WS_GROUP and so joins the group opened before it; with that style it would stand alone
// and could be checked together with its neighbours.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kPicker = WS_TABSTOP | WS_GROUP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP;

// The y at which each screen's band begins. The monthly day list lies at 500 + 50 = 550 and, moved
// up by 500, comes to y 50, below the kind list at 22. The range heading goes from 822 to 22,
// directly under the header. The weekly toggles end at 400 + 80 + 20 = 500, where the monthly band
// begins, so a further weekly row would need the later bands moved.
constexpr short kDaily = 300, kWeekly = 400, kMonthly = 500, kYearly = 650, kRange = 800;

// Radio buttons of one choice are listed directly after each other, even where another control
// lies between them on the screen. In the monthly band the second button, at 104, comes before the
// day list at 50, because that list's WS_GROUP would otherwise split the pair. The weekday toggles
// are 31 wide and 33 apart, from x 4 to 202, so the seventh ends at 233 within the 240. Done has
// Forward's x and size so that it can take its place. Back starts disabled, as no step comes
// before the first.
const DialogItemTemplate kWizardItems[] = {
    {u"STATIC", u"#146", IDC_WIZARD_OK, SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 0, 200, 1, 16, 14},
    {u"STATIC", u"#143", IDC_WIZARD_CANCEL, SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 0, 220, 1, 16, 14},

    {u"STATIC", u"Какое время начало и конца события?", IDC_WIZARD_TIMES_HEADING, kLabel | WS_VISIBLE, 0, 4, 22, 232,
     34},
    {u"STATIC", u"Время начала:", IDC_WIZARD_START_LABEL, kLine | WS_VISIBLE, 0, 4, 64, 104, 16},
    {u"COMBOBOX", u"", IDC_WIZARD_START_TIME, kTextCombo | WS_VISIBLE, 0, 110, 62, 96, 120},
    {u"STATIC", u"Конец времени:", IDC_WIZARD_END_LABEL, kLine | WS_VISIBLE, 0, 4, 90, 104, 16},
    {u"COMBOBOX", u"", IDC_WIZARD_END_TIME, kTextCombo | WS_VISIBLE, 0, 110, 88, 96, 120},

    {u"STATIC", u"Оповещение :", IDC_WIZARD_KIND_LABEL, kLine, 0, 4, 24, 104, 16},
    {u"COMBOBOX", u"", IDC_WIZARD_KIND, kListCombo, 0, 110, 22, 96, 100},

    {u"STATIC", u"", IDC_DAILY_TOP, kLabel, 0, 0, kDaily, 240, 1},
    {u"BUTTON", u"Каждый", IDC_DAILY_EVERY, kFirstRadio, 0, 4, kDaily + 52, 84, 16},
    {u"BUTTON", u"Каждую неделю", IDC_DAILY_WEEKDAYS, kRadio, 0, 4, kDaily + 78, 200, 16},
    {u"COMBOBOX", u"", IDC_DAILY_INTERVAL, kTextCombo, 0, 90, kDaily + 50, 50, 120},
    {u"STATIC", u"день(-ей)", IDC_DAILY_DAYS_LABEL, kLine, 0, 144, kDaily + 52, 92, 16},

    {u"STATIC", u"", IDC_WEEKLY_TOP, kLabel, 0, 0, kWeekly, 240, 1},
    {u"STATIC", u"Каждую", IDC_WEEKLY_EVERY_LABEL, kLine, 0, 4, kWeekly + 52, 70, 16},
    {u"COMBOBOX", u"", IDC_WEEKLY_INTERVAL, kTextCombo, 0, 76, kWeekly + 50, 50, 120},
    {u"STATIC", u"неделю(-и)", IDC_WEEKLY_WEEKS_LABEL, kLine, 0, 130, kWeekly + 52, 106, 16},
    {u"STATIC", u"Пон", IDC_TOGGLE_MONDAY, kToggle, 0, 4, kWeekly + 80, 31, 20},
    {u"STATIC", u"Вт", IDC_TOGGLE_TUESDAY, kToggle, 0, 37, kWeekly + 80, 31, 20},
    {u"STATIC", u"Ср", IDC_TOGGLE_WEDNESDAY, kToggle, 0, 70, kWeekly + 80, 31, 20},
    {u"STATIC", u"Чет", IDC_TOGGLE_THURSDAY, kToggle, 0, 103, kWeekly + 80, 31, 20},
    {u"STATIC", u"Пят", IDC_TOGGLE_FRIDAY, kToggle, 0, 136, kWeekly + 80, 31, 20},
    {u"STATIC", u"Суб", IDC_TOGGLE_SATURDAY, kToggle, 0, 169, kWeekly + 80, 31, 20},
    {u"STATIC", u"Вос", IDC_TOGGLE_SUNDAY, kToggle, 0, 202, kWeekly + 80, 31, 20},

    {u"STATIC", u"", IDC_MONTHLY_TOP, kLabel, 0, 0, kMonthly, 240, 1},
    {u"BUTTON", u"День", IDC_MONTHLY_DAY, kFirstRadio, 0, 4, kMonthly + 52, 62, 16},
    {u"BUTTON", u"Или", IDC_MONTHLY_NTH, kRadio, 0, 4, kMonthly + 104, 50, 16},
    {u"COMBOBOX", u"", IDC_MONTHLY_DAY_LIST, kListCombo, 0, 68, kMonthly + 50, 50, 150},
    {u"STATIC", u"каждый", IDC_MONTHLY_DAY_EVERY_LABEL, kLine, 0, 22, kMonthly + 78, 60, 16},
    {u"COMBOBOX", u"", IDC_MONTHLY_DAY_INTERVAL, kTextCombo, 0, 84, kMonthly + 76, 50, 120},
    {u"STATIC", u"месяц(ев)", IDC_MONTHLY_DAY_MONTHS_LABEL, kLine, 0, 138, kMonthly + 78, 98, 16},
    {u"COMBOBOX", u"", IDC_MONTHLY_INSTANCE, kListCombo, 0, 56, kMonthly + 102, 64, 100},
    {u"COMBOBOX", u"", IDC_MONTHLY_WEEKDAY_KIND, kListCombo, 0, 124, kMonthly + 102, 114, 150},
    {u"STATIC", u"каждый", IDC_MONTHLY_NTH_EVERY_LABEL, kLine, 0, 22, kMonthly + 130, 60, 16},
    {u"COMBOBOX", u"", IDC_MONTHLY_NTH_INTERVAL, kTextCombo, 0, 84, kMonthly + 128, 50, 120},
    {u"STATIC", u"месяц(ев)", IDC_MONTHLY_NTH_MONTHS_LABEL, kLine, 0, 138, kMonthly + 130, 98, 16},

    {u"STATIC", u"", IDC_YEARLY_TOP, kLabel, 0, 0, kYearly, 240, 1},
    {u"BUTTON", u"Каждый", IDC_YEARLY_DATE, kFirstRadio, 0, 4, kYearly + 52, 84, 16},
    {u"BUTTON", u"Или", IDC_YEARLY_NTH, kRadio, 0, 4, kYearly + 78, 50, 16},
    {u"COMBOBOX", u"", IDC_YEARLY_MONTH, kListCombo, 0, 90, kYearly + 50, 96, 150},
    {u"COMBOBOX", u"", IDC_YEARLY_DAY, kTextCombo, 0, 188, kYearly + 50, 48, 150},
    {u"COMBOBOX", u"", IDC_YEARLY_INSTANCE, kListCombo, 0, 56, kYearly + 76, 64, 100},
    {u"COMBOBOX", u"", IDC_YEARLY_WEEKDAY_KIND, kListCombo, 0, 124, kYearly + 76, 114, 150},
    {u"STATIC", u"of", IDC_YEARLY_OF_LABEL, kLine, 0, 34, kYearly + 104, 20, 16},
    {u"COMBOBOX", u"", IDC_YEARLY_NTH_MONTH, kListCombo, 0, 56, kYearly + 102, 110, 150},

    {u"STATIC", u"", IDC_RANGE_TOP, kLabel, 0, 0, kRange, 240, 1},
    {u"STATIC", u"Родительское напоминание", IDC_RANGE_HEADING, kLine, 0, 4, kRange + 22, 232, 16},
    {u"STATIC", u"Начало:", IDC_RANGE_START_LABEL, kLine, 0, 4, kRange + 46, 60, 16},
    {u"SysDateTimePick32", u"", IDC_RANGE_START, kPicker, 0, 66, kRange + 44, 130, 20},
    {u"STATIC", u"Конец:", IDC_RANGE_END_LABEL, kLine, 0, 4, kRange + 70, 60, 16},
    {u"BUTTON", u"Не заканчивается", IDC_RANGE_NO_END, kFirstRadio, 0, 14, kRange + 90, 200, 16},
    {u"BUTTON", u"Конец на", IDC_RANGE_END_BY_DATE, kRadio, 0, 14, kRange + 114, 90, 16},
    {u"BUTTON", u"Конец при", IDC_RANGE_END_BY_COUNT, kRadio, 0, 14, kRange + 140, 90, 16},
    {u"SysDateTimePick32", u"", IDC_RANGE_END, kPicker, 0, 106, kRange + 112, 130, 20},
    {u"COMBOBOX", u"", IDC_RANGE_COUNT, kTextCombo, 0, 106, kRange + 138, 44, 120},
    {u"STATIC", u"напоминании(-ях)", IDC_RANGE_COUNT_LABEL, kLine, 0, 154, kRange + 140, 82, 16},
    {u"BUTTON", u"Готово", IDC_WIZARD_DONE, kButton, 0, 166, kRange + 190, 70, 22},

    {u"BUTTON", u"Назад", IDC_WIZARD_BACK, kButton | WS_VISIBLE | WS_DISABLED, 0, 4, 242, 70, 22},
    {u"BUTTON", u"Вперед", IDC_WIZARD_FORWARD, kButton | WS_VISIBLE, 0, 166, 242, 70, 22},
};
// The height of 268 leaves 4 pixels below Back and Forward, which end at 242 + 22 = 264. The bands
// begin at 300, so their controls lie outside the dialog until they are moved.
const DialogTemplate kWizardDialog = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 240, 268, u"", kWizardItems,
                                      sizeof(kWizardItems) / sizeof(kWizardItems[0])};

// One entry serves the whole wizard, since its steps are sets of controls in one dialog and not
// dialogs of their own.
const ResourceEntry kWizardEntries[] = {
    {RT_DIALOG, IDD_RECURRENCE_WIZARD, &kWizardDialog, sizeof(kWizardDialog)},
};

}  // namespace

// The count pointer must be valid, as it is written without a check; the entries returned last as
// long as the program.
const ResourceEntry* WizardResourceEntries(size_t* count) {
  *count = sizeof(kWizardEntries) / sizeof(kWizardEntries[0]);
  return kWizardEntries;
}
