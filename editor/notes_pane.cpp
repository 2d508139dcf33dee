#include "editor/notes_pane.h"

#include "common/draw_helpers.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/local_heap.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/ink/ink.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"
#include "resources/editor_resources.h"

namespace {

constexpr unsigned int kErrorFlags = 48;  // exclamation icon, OK

// One configuration message to the pane's inner editor.
struct Setting {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Mode 0 types with the keys on a plain page; mode 1 writes with the pen on
// a ruled page, larger. Switching back sends every setting mode 1 changed.
const Setting kOpening[] = {
    {RI_SETPENMODE, RI_PEN_WRITE, 0}, {RI_SETVIEW, RI_VIEW_DEFAULT, 0}, {RI_SETTAPCARET, 1, 0},
    {RI_SETPAGESTYLE, RIPS_PLAIN, 0}, {RI_SETZOOM, 0, 100},             {EM_SETSEL, 0, 0},
};
const Setting kToMode1[] = {
    {RI_SETVIEW, RI_VIEW_WRAP, 0},
    {RI_SETTAPCARET, 0, 0},
    {RI_SETPAGESTYLE, RIPS_RULED | RIPS_MARGIN, 0},
    {RI_SETZOOM, 0, 150},
};
const Setting kToMode0[] = {
    {RI_SETVIEW, RI_VIEW_WRAP, 0}, {RI_SETTAPCARET, 1, 0}, {RI_SETPAGESTYLE, RIPS_PLAIN, 0},
    {RI_SETZOOM, 0, 100},          {EM_SETSEL, 0, 0},
};

struct NotesIcons {
  HBITMAP modeOff;    // mode 0
  HBITMAP modeOn;     // mode 1
  HBITMAP indicator;  // the pane holds notes
  SIZE indicatorSize;
};
NotesIcons icons = {};

template <size_t N>
void Configure(const Setting (&settings)[N]) {
  HWND editor = (HWND)SendMessageW(editorState.notesPane, INKX_GETEDITOR, 0, 0);
  for (const Setting& s : settings) SendMessageW(editor, s.message, s.wParam, s.lParam);
}

HWND ModeIcon() { return GetDlgItem(editorState.dialog, IDC_EDITOR_NOTES_MODE); }

// The band with the title, above the pane.
void InvalidateHeader(HWND dialog) {
  RECT pane;
  GetWindowRect(editorState.notesPane, &pane);
  MapWindowPoints(nullptr, dialog, (POINT*)&pane, 2);
  RECT client;
  GetClientRect(dialog, &client);
  const RECT band = {0, 0, client.right, pane.top};
  InvalidateRect(dialog, &band, TRUE);
}

RECT IndicatorRect(HWND dialog) {
  const RECT button = ControlRectIn(dialog, IDC_EDITOR_NOTES);
  const int height = button.bottom - button.top;
  const int x = button.right + height / 2;
  const int y = button.top + (height - icons.indicatorSize.cy) / 2;
  return RECT{x, y, x + icons.indicatorSize.cx, y + icons.indicatorSize.cy};
}

// While the pane is shown the form's controls lie under it. Clipped by it,
// they do not paint over it when they repaint (a turned screen moves them).
void ClipFormByPane(bool clip) {
  for (HWND child = GetWindow(editorState.dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == editorState.notesPane) continue;
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    SetWindowLongW(child, GWL_STYLE, clip ? style | WS_CLIPSIBLINGS : style & ~WS_CLIPSIBLINGS);
  }
}

void SetModeImage(HBITMAP image) {
  if (image) SendMessageW(ModeIcon(), STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)image);
}

}  // namespace

void LoadNotesIcons() {
  const bool low = shellState.lowDpi == 1;
  auto load = [](int id) { return LoadBitmapW(shellState.hInstance, MAKEINTRESOURCE(id)); };
  icons.modeOff = load(low ? IDB_NOTES_MODE_OFF_LOWDPI : IDB_NOTES_MODE_OFF);
  icons.modeOn = load(low ? IDB_NOTES_MODE_ON_LOWDPI : IDB_NOTES_MODE_ON);
  icons.indicator = load(low ? IDB_NOTE_GLYPH_LOWDPI : IDB_NOTE_GLYPH);
  BITMAP info = {};
  if (icons.indicator) GetObjectW(icons.indicator, sizeof(info), &info);
  icons.indicatorSize = {info.bmWidth, info.bmHeight};
}

void FreeNotesIcons() {
  for (HBITMAP* bitmap : {&icons.modeOff, &icons.modeOn, &icons.indicator})
    if (*bitmap) DeleteObject(*bitmap);
  icons = {};
}

void CreateNotesPane(HWND dialog, int top) {
  RECT client;
  GetClientRect(dialog, &client);
  editorState.notesMode = 0;
  SetModeImage(icons.modeOff);
  editorState.notesPane =
      CreateWindowExW(0, WC_INKX, u"", WS_CHILD, 0, top, client.right, client.bottom - top, dialog,
                      (HMENU)(INT_PTR)IDC_EDITOR_NOTES_PANE, shellState.hInstance, nullptr);
  if (!editorState.notesPane) return;  // no inkx.dll: the shell said so at start-up
  SendMessageW(editorState.notesPane, WM_SETFONT, (WPARAM)shellState.fontMedium.font, FALSE);
  Configure(kOpening);
}

void FitNotesPane(HWND dialog, int top) {
  if (!editorState.notesPane) return;
  RECT client;
  GetClientRect(dialog, &client);
  SetWindowPos(editorState.notesPane, nullptr, 0, top, client.right, client.bottom - top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void DestroyNotesPane() {
  if (!editorState.notesPane) return;
  ClearNotesPane();
  DestroyWindow(editorState.notesPane);
  editorState.notesPane = nullptr;
}

void setNotesData(HWND pane, const BYTE* data, int32_t bytes) {
  if (pane) SendMessageW(pane, INKX_SETDATA, (WPARAM)bytes, (LPARAM)data);
}

void ClearNotesPane() {
  if (editorState.notesPane) SendMessageW(editorState.notesPane, INKX_CLEARALL, 0, 0);
}

bool getNotesWindowRI(HWND pane, NotesBlock* block) {
  const LRESULT size = SendMessageW(pane, INKX_GETDATALEN, 0, 0);
  if (size <= 0) return true;
  BYTE* grown = block->data ? (BYTE*)LocalReAlloc(block->data, (size_t)size, LMEM_MOVEABLE | LMEM_ZEROINIT)
                            : (BYTE*)LocalAlloc(LHND, (size_t)size);
  if (!grown) {
    ShowMessage(shellState.hwndMain, u"getNotesWindowRI: memory alloc failed!", u"Error", kErrorFlags);
    return false;
  }
  block->data = grown;
  block->bytes = (int32_t)SendMessageW(pane, INKX_GETDATA, (WPARAM)size, (LPARAM)grown);
  return true;
}

bool NotesPaneShown() { return editorState.notesPane && IsWindowVisible(editorState.notesPane); }

void ShowNotesPane() {
  HWND pane = editorState.notesPane;
  if (!pane) return;
  SetWindowPos(pane, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ClipFormByPane(true);
  ShowWindow(pane, SW_SHOW);
  ShowWindow(ModeIcon(), SW_SHOW);
  SetFocus(pane);
  SetWindowTextW(editorState.dialog, kEditorNotesTitle);
  InvalidateHeader(editorState.dialog);
  SipShowIM(SIPF_ON);
}

void HideNotesPane() {
  if (!editorState.notesPane) return;
  ShowWindow(editorState.notesPane, SW_HIDE);
  ClipFormByPane(false);
  ShowWindow(ModeIcon(), SW_HIDE);
  SetWindowTextW(editorState.dialog, kEditorTitle);
  // The form comes back with its title, underlines and the indicator.
  InvalidateRect(editorState.dialog, nullptr, TRUE);
  // The keys go back to the button that opened the pane.
  SetFocus(GetDlgItem(editorState.dialog, IDC_EDITOR_NOTES));
  SipShowIM(SIPF_OFF);
}

void ToggleNotesMode() {
  if (!editorState.notesPane) return;
  HWND icon = ModeIcon();
  const bool toPen = editorState.notesMode == 0;
  if (toPen) Configure(kToMode1);
  else Configure(kToMode0);
  editorState.notesMode = toPen ? 1 : 0;
  const LONG style = GetWindowLongW(icon, GWL_STYLE);
  SetWindowLongW(icon, GWL_STYLE, toPen ? style | WS_BORDER : style & ~WS_BORDER);
  SetWindowPos(icon, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  SetModeImage(toPen ? icons.modeOn : icons.modeOff);
  InvalidateRect(icon, nullptr, TRUE);
}

void NotesChanged() {
  if (!editorState.dialog || !icons.indicator) return;
  const RECT rect = IndicatorRect(editorState.dialog);
  InvalidateRect(editorState.dialog, &rect, TRUE);
}

bool NotesPaneHoldsNotes() {
  return editorState.notesPane && SendMessageW(editorState.notesPane, INKX_GETDATALEN, 0, 0) != 0;
}

void PaintNotesIndicator(HDC dc, HWND dialog) {
  if (!icons.indicator || !NotesPaneHoldsNotes()) return;
  const RECT r = IndicatorRect(dialog);
  DrawTransparentBitmap(dc, icons.indicator, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0);
}
