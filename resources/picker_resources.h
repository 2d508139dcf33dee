// The categories and attendees picker's dialog 142: the header icons, the
// list of rows, and the add/delete bar's edit and two buttons (hidden until
// the picker shows the bar). The picker lays everything out when it opens.
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

constexpr int IDD_PICKER = 142;

enum PickerControl {
  IDC_PICKER_OK = 1000,
  IDC_PICKER_CANCEL = 1029,
  IDC_PICKER_TICK_ALL = 1816,
  IDC_PICKER_UNTICK_ALL = 1817,
  IDC_PICKER_ADD_DELETE_BAR = 1818,  // shows or hides the add/delete bar (categories only)
  IDC_PICKER_ALPHABET_BAR = 1090,    // shows or hides the alphabet bar
  IDC_PICKER_LIST = 1089,
  IDC_PICKER_LABEL = 1046,           // the label to add or remove
  IDC_PICKER_ADD = 1042,
  IDC_PICKER_DELETE = 1043,
};

const ResourceEntry* PickerResourceEntries(size_t* count);
