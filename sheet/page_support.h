// What the settings pages share: the sheet's notifications, the input-panel
// call, the heading colours, the separator rule and small control helpers.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// Heading labels: dark blue on white, transparent.
constexpr COLORREF kHeadingColor = 0x990000;
// The separator rule of the Times and Color pages.
constexpr COLORREF kSeparatorRuleColor = 0x999999;

// Every page's first step (WM_INITDIALOG): a page whose controls do not fit
// the sheet (the turned screen) scrolls.
void InitPage(HWND page);
// The code of a WM_NOTIFY (PSN_SETACTIVE, PSN_APPLY, ...).
UINT NotifyCode(LPARAM lParam);
// Answers the sheet: result in DWL_MSGRESULT; TRUE for the dialog manager.
LRESULT AnswerSheet(HWND page, LRESULT result);
// The shell's input-panel lowering call, as every page makes it.
void LowerInputPanel(HWND page);
// PSN_KILLACTIVE as every page answers it: the input panel goes down and
// the page lets the sheet move on.
LRESULT LeavePage(HWND page);

// WM_CTLCOLORSTATIC of a heading label: text colour on a transparent
// background over the stock white brush.
LRESULT ColorLabel(HDC dc, COLORREF color);

// A horizontal line across the middle of the control (in page coordinates),
// from a twentieth of its width to a twentieth before its end. Nothing when
// testOnly is non-zero.
void drawSeparatorRule(HDC dc, HWND control, int penWidth, COLORREF color, int testOnly);

// A page's list keeps its width and top and ends steps x (page height / 50)
// above the page's bottom (WM_SIZE of the Profiles and Category pages).
// FALSE while the list is not made yet.
BOOL FitListToPage(HWND page, int id, int pageHeight, int steps);

// Replaces a combo box's list with the texts and selects one (-1: none).
void FillCombo(HWND page, int id, const WCHAR* const* texts, int count, int selected);
// The selected index of a combo box, or fallback when nothing is selected.
int32_t ComboSelection(HWND page, int id, int32_t fallback);
void SetCheck(HWND page, int id, int32_t on);
int32_t IsChecked(HWND page, int id);
// Removes leading and trailing spaces in place.
void TrimSpaces(WCHAR* text);
// The window text of a control, at most capacity - 1 characters, without
// its surrounding spaces.
void TrimmedControlText(HWND page, int id, WCHAR* text, int capacity);
