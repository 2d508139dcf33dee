#include "resources/dialog_resources.h"

#include <vector>

#include "platform/controls/button_static.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"
#include "resources/bitmap_resources.h"
#include "resources/commands_resources.h"
#include "resources/day_view_resources.h"
#include "resources/editor_resources.h"
#include "resources/picker_resources.h"
#include "resources/shell_resources.h"
#include "resources/sheet_resources.h"
#include "resources/wizard_resources.h"

namespace {

// The message dialog's height is set by its layout when it opens; the
// buttons' rows and the text's place here are only the starting values.
const DialogItemTemplate kMessageItems[] = {
    {u"STATIC", u"", IDC_MESSAGE_TEXT, SS_CENTER | WS_VISIBLE, 0, 8, 40, 204, 40},
    {u"BUTTON", u"OK", IDC_MESSAGE_OK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 10, 96, 60, 22},
    {u"BUTTON", u"Нет", IDC_MESSAGE_NO, BS_PUSHBUTTON | WS_TABSTOP, 0, 80, 96, 60, 22},
    {u"BUTTON", u"Отмена", IDC_MESSAGE_CANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0, 150, 96, 60, 22},
    {u"BUTTON", u"Не показывать это сообщение", IDC_MESSAGE_DONT_SHOW, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 8,
     124, 204, 16},
};
// The item count is computed from the array, so a control can be added or removed without changing
// a number here.
const DialogTemplate kMessageDialog = {WS_POPUP | WS_VISIBLE, 0, 10, 70, 220, 130, u"",
                                       kMessageItems, sizeof(kMessageItems) / sizeof(kMessageItems[0])};

// The size is that of the DialogTemplate structure alone; the items are reached through its
// pointer and are not counted in it.
const ResourceEntry kDialogEntries[] = {
    {RT_DIALOG, IDD_MESSAGE, &kMessageDialog, sizeof(kMessageDialog)},
};

}  // namespace

// Writes through count without a check, so the caller must pass a valid pointer. The array
// returned is static and must not be freed.
const ResourceEntry* DialogResourceEntries(size_t* count) {
  *count = sizeof(kDialogEntries) / sizeof(kDialogEntries[0]);
  return kDialogEntries;
}

void RegisterProgramResources() {
  static const std::vector<ResourceEntry> table = [] {
    size_t bitmapCount = 0;
    size_t dialogCount = 0;
    const ResourceEntry* bitmaps = BitmapResourceEntries(&bitmapCount);
    const ResourceEntry* dialogs = DialogResourceEntries(&dialogCount);
    std::vector<ResourceEntry> all(bitmaps, bitmaps + bitmapCount);
    all.insert(all.end(), dialogs, dialogs + dialogCount);
    size_t shellCount = 0;
    const ResourceEntry* shell = ShellResourceEntries(&shellCount);
    all.insert(all.end(), shell, shell + shellCount);
    size_t dayViewCount = 0;
    const ResourceEntry* dayView = DayViewResourceEntries(&dayViewCount);
    all.insert(all.end(), dayView, dayView + dayViewCount);
    size_t commandsCount = 0;
    const ResourceEntry* commands = CommandsResourceEntries(&commandsCount);
    all.insert(all.end(), commands, commands + commandsCount);
    size_t editorCount = 0;
    const ResourceEntry* editor = EditorResourceEntries(&editorCount);
    all.insert(all.end(), editor, editor + editorCount);
    size_t sheetCount = 0;
    const ResourceEntry* sheet = SheetResourceEntries(&sheetCount);
    all.insert(all.end(), sheet, sheet + sheetCount);
    size_t pickerCount = 0;
    const ResourceEntry* picker = PickerResourceEntries(&pickerCount);
    all.insert(all.end(), picker, picker + pickerCount);
    size_t wizardCount = 0;
    const ResourceEntry* wizard = WizardResourceEntries(&wizardCount);
    all.insert(all.end(), wizard, wizard + wizardCount);
    return all;
  }();
  RegisterModuleResources(nullptr, table.data(), table.size());
}
