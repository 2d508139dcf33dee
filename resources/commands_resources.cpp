#include "resources/commands_resources.h"

#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace {

// The go-to-date dialog creates its calendar itself and fits around it.
const DialogTemplate kPickDateDialog = {WS_POPUP | WS_BORDER, 0, 0, 50, 160, 160, u"", nullptr, 0};

// The popup schedule sizes itself to its list when it opens; the list's
// width here is the one it keeps.
const DialogItemTemplate kPopupDayItems[] = {
    {WC_LISTVIEW, u"", 1029, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_NOLABELWRAP | WS_TABSTOP, 0, 4, 12, 199, 141},
};
const DialogTemplate kPopupDayDialog = {WS_POPUP | DS_SETFOREGROUND, 0, 0, 0, 215, 166, u"", kPopupDayItems,
                                        sizeof(kPopupDayItems) / sizeof(kPopupDayItems[0])};

const ResourceEntry kCommandsEntries[] = {
    {RT_DIALOG, 123, &kPickDateDialog, sizeof(kPickDateDialog)},
    {RT_DIALOG, 124, &kPopupDayDialog, sizeof(kPopupDayDialog)},
};

}  // namespace

const ResourceEntry* CommandsResourceEntries(size_t* count) {
  *count = sizeof(kCommandsEntries) / sizeof(kCommandsEntries[0]);
  return kCommandsEntries;
}
