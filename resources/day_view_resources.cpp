/*
 * Holds the Day view's dialog and menu templates as constant tables and lists them by resource
 * type and number. A header with items points to their array and takes the count from sizeof, so
 * rows can be added without updating a number. The entry table points to the headers, and callers
 * receive it with its length. Everything has static storage, so the pointers stay valid for the
 * whole run.
 */
#include "resources/day_view_resources.h"

#include "platform/controls/button_static.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/menu_template.h"
#include "platform/user/window.h"

namespace {

// The Day view is sized to the work area when it opens and creates its list
// itself; the notes bubble takes its size and shape from its text.
const DialogTemplate kDayViewDialog = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 240, 268, u"", nullptr, 0};
const DialogTemplate kNotesBubbleDialog = {WS_POPUP, 0, 0, 0, 80, 40, u"", nullptr, 0};

// MF_END closes a level: the heading is the last item of the top level, and the rows after it form
// its submenu up to the one that carries MF_END again. A row appended at the end must take that
// flag over.
const MenuItemTemplate kDayMenuItems[] = {
    {MF_POPUP | MF_END, 0, u"День"},
    {MF_STRING, 40018, u"Вырезать"},
    {MF_STRING, 40015, u"Копировать"},
    {MF_STRING, 40020, u"Вставить"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 40027, u"Передать"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 40017, u"Удалить"},
    {MF_STRING, 40019, u"Изменить"},
    {MF_STRING | MF_END, 40021, u"Создать"},
};
const MenuTemplate kDayMenu = {kDayMenuItems, sizeof(kDayMenuItems) / sizeof(kDayMenuItems[0])};

// WS_GROUP on the first radio button opens a group and on OK starts the next, so choosing one
// radio button clears only the other.
const DialogItemTemplate kOpenPromptItems[] = {
    {u"STATIC", u"Редактирование события", IDC_PROMPT_TITLE, SS_LEFT | WS_VISIBLE, 0, 8, 3, 204, 18},
    {u"STATIC", u"Это всплывающее событие", IDC_PROMPT_MESSAGE, SS_LEFT | WS_VISIBLE, 0, 8, 28, 204, 18},
    {u"BUTTON", u"Открыть его", IDC_PROMPT_THIS, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 0, 16,
     52, 190, 18},
    {u"BUTTON", u"Открыть серию", IDC_PROMPT_SERIES, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 16, 72, 190, 18},
    {u"BUTTON", u"OK", IDC_PROMPT_OK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 30, 100, 70, 22},
    {u"BUTTON", u"Отмена", IDC_PROMPT_CANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 120, 100, 70, 22},
};
const DialogTemplate kOpenPromptDialog = {WS_POPUP | WS_VISIBLE, 0, 10, 80, 220, 132, u"", kOpenPromptItems,
                                          sizeof(kOpenPromptItems) / sizeof(kOpenPromptItems[0])};

// SS_NOPREFIX shows an ampersand in the subject as it is instead of underlining the next letter.
const DialogItemTemplate kDeletePromptItems[] = {
    {u"STATIC", u"Удаление назначения", IDC_PROMPT_TITLE, SS_LEFT | WS_VISIBLE, 0, 8, 3, 204, 18},
    {u"STATIC", u"This is a recurring appointment", IDC_PROMPT_RECURRING, SS_LEFT | WS_VISIBLE, 0, 8, 26, 204,
     16},
    {u"STATIC", u"Здесь заголовок события", IDC_PROMPT_SUBJECT, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0, 8, 44,
     204, 16},
    {u"BUTTON", u"Удалить это событие", IDC_PROMPT_THIS, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 16, 66,
     190, 18},
    {u"BUTTON", u"Удалить серию", IDC_PROMPT_SERIES, BS_AUTORADIOBUTTON, 0, 16, 86, 190, 18},
    {u"BUTTON", u"OK", IDC_PROMPT_OK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 30, 112, 70, 22},
    {u"BUTTON", u"Отмена", IDC_PROMPT_CANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 120, 112, 70, 22},
};
// 12 units taller than the open prompt because the buttons sit 12 lower: 112 + 22 = 134, leaving
// the same 10 below.
const DialogTemplate kDeletePromptDialog = {WS_POPUP | WS_VISIBLE, 0, 10, 80, 220, 144, u"", kDeletePromptItems,
                                            sizeof(kDeletePromptItems) / sizeof(kDeletePromptItems[0])};

// Each size is that of the header struct alone; the items it points to are not counted.
const ResourceEntry kDayViewEntries[] = {
    {RT_DIALOG, 106, &kDayViewDialog, sizeof(kDayViewDialog)},
    {RT_DIALOG, 108, &kNotesBubbleDialog, sizeof(kNotesBubbleDialog)},
    {RT_MENU, 111, &kDayMenu, sizeof(kDayMenu)},
    {RT_DIALOG, IDD_OPEN_PROMPT, &kOpenPromptDialog, sizeof(kOpenPromptDialog)},
    {RT_DIALOG, IDD_DELETE_PROMPT, &kDeletePromptDialog, sizeof(kDeletePromptDialog)},
};

}  // namespace

const ResourceEntry* DayViewResourceEntries(size_t* count) {
  *count = sizeof(kDayViewEntries) / sizeof(kDayViewEntries[0]);
  return kDayViewEntries;
}
