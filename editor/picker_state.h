// The picker's process-wide state while dialog 142 is open, shared by its
// dialog (picker_dialog) and its contact rows (picker_contacts).
#pragma once
#include <cstdint>

#include "editor/editor_header.h"
#include "editor/picker.h"
#include "platform/base/types.h"
#include "platform/user/messages.h"
#include "settings/profiles.h"  // CategoryLabel

struct PickerState {
  HWND dialog;
  HWND list;
  WNDPROC listProc;          // the list view's own procedure
  PickerRequest request;
  WCHAR* categories;         // categories: a copy of the request's text (LocalAlloc'd)
  CategoryLabel* labels;     // categories: the rows' labels (new[])
  int32_t labelCount;
  int32_t rowCount;
  int32_t guard;             // 1 during the first second: taps on the list do nothing
  int32_t alphabetCell;      // the last cell tapped, -1 for none
  int32_t letterIndex;       // the letter chosen within it
  HeaderIcons icons;
  HBITMAP barIcons[4];       // 192 dpi only: tick all, untick all, add/delete bar, alphabet bar
  HFONT alphabetFont;
  RECT addDeleteBar;         // empty while hidden
  RECT alphabetBar;
};

extern PickerState pickerState;

HWND PickerItem(int id);

// ---- rows (picker_rows) ----
bool RowTicked(int row);
// Sets or clears the tick of the row, or of every row for -1.
void SetRowTicks(int row, bool on);
void RowText(int row, int column, WCHAR* text, int capacity);
// Adds a row of texts (one per column) with the row value.
void AddPickerRow(const WCHAR* const* texts, int columns, LPARAM value, bool ticked);
// The category rows from the labels, ticked when they are among the
// appointment's categories or in keptTicks (ticks made before a rebuild).
void FillCategoryRows(const WCHAR* keptTicks);
// The labels: the device's list, then the appointment's own.
void LoadCategoryRows();
// The ticked rows' texts of the column, joined with "," (LocalAlloc'd, none for none).
WCHAR* JoinTicked(int column);
// Add and Delete of the add/delete bar with their refusals; true when the
// rows were rebuilt.
bool AddTypedLabel();
bool DeleteTypedLabel();

// ---- contacts (picker_contacts) ----
// Attendees: one row per e-mail address of each contact that has one,
// sorted by file-as name, ticked when a current attendee has the contact's
// name and that address. Shows "Could not open Contacts Folder!" when the
// store cannot give them.
void FillContactRows();
// The attendee name of a contact: first, middle and last name joined by
// single spaces, empty parts left out, cut to the capacity.
void ContactAttendeeName(const WCHAR* first, const WCHAR* middle, const WCHAR* last, WCHAR* name, int capacity);
