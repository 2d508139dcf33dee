// The program's dialog templates, found by resource number (RT_DIALOG).
// Positions are pixels at 96 dpi.
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

enum DialogResourceId {
  IDD_MESSAGE = 140,  // the message dialog
};

// Controls of the message dialog.
enum MessageDialogControl {
  IDC_MESSAGE_OK = 1000,      // "OK", relabelled "Yes"
  IDC_MESSAGE_CANCEL = 1029,  // "Отмена", relabelled "No" for Yes/No
  IDC_MESSAGE_NO = 1030,      // "Нет"
  IDC_MESSAGE_TEXT = 1013,
  IDC_MESSAGE_DONT_SHOW = 1085,  // "Не показывать это сообщение", always hidden
};

const ResourceEntry* DialogResourceEntries(size_t* count);

// Hands the whole resource table (bitmaps and dialogs) to the program module.
void RegisterProgramResources();
