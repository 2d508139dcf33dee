// The appointment editor's dialog 116: labels, the read-only value fields,
// the editing controls laid over them when a field is tapped, two date
// pickers, three check boxes, the Notes button and the header icons.
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

constexpr int IDD_EDITOR = 116;

enum EditorControl {
  IDC_EDITOR_OK = 1000,  // OK icon
  IDC_EDITOR_CANCEL = 1029,  // cancel icon
  IDC_EDITOR_NOTES_MODE = 1505,  // notes input-mode icon, hidden
  IDC_EDITOR_NOTES = 1042,  // "Заметки"
  IDC_EDITOR_NOTES_PANE = 224,  // the ink control, made when the editor opens

  // Labels.
  IDC_LABEL_SUBJECT = 1082,
  IDC_LABEL_LOCATION = 1083,
  IDC_LABEL_START = 1119,
  IDC_LABEL_END = 1120,
  IDC_LABEL_OCCURS = 1121,
  IDC_LABEL_REMINDER = 1071,  // hidden while the reminder is off
  IDC_LABEL_CATEGORIES = 1122,
  IDC_LABEL_PEOPLE = 1123,
  IDC_LABEL_STATUS = 1124,
  IDC_LABEL_ALLDAY_START = 1125,  // "All day recurring", instead of the start picker
  IDC_LABEL_ALLDAY_END = 1126,    // ... and of the end picker

  // Value fields.
  IDC_FIELD_SUBJECT = 1052,
  IDC_FIELD_LOCATION = 1110,
  IDC_FIELD_START_TIME = 1111,
  IDC_FIELD_END_TIME = 1112,
  IDC_FIELD_OCCURS = 1113,
  IDC_FIELD_REMIND_AMOUNT = 1114,
  IDC_FIELD_REMIND_UNIT = 1115,
  IDC_FIELD_CATEGORIES = 1116,
  IDC_FIELD_ATTENDEES = 1117,
  IDC_FIELD_STATUS = 1118,

  // Editing controls.
  IDC_EDIT_SUBJECT = 1030,
  IDC_EDIT_LOCATION = 1031,
  IDC_EDIT_START_TIME = 1045,
  IDC_EDIT_END_TIME = 1047,
  IDC_EDIT_OCCURS = 1035,
  IDC_EDIT_REMIND_AMOUNT = 1046,
  IDC_EDIT_REMIND_UNIT = 1041,
  IDC_EDIT_STATUS = 1039,

  IDC_START_DATE = 1043,
  IDC_END_DATE = 1044,
  IDC_ALL_DAY = 1049,
  IDC_REMIND = 1050,
  IDC_PRIVATE = 1051,
};

const ResourceEntry* EditorResourceEntries(size_t* count);
