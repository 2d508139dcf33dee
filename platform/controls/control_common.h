// What every control window shares: its state record in the window's extra
// bytes, notifications to the parent, the font, measuring, colours, and the
// built-in scroll bars drawn in the non-client strip.
#pragma once
#include <string>
#include <string_view>

#include "platform/base/types.h"
// ControlFont and ControlColors are shared with the button and static controls.
#include "platform/controls/button_control.h"
#include "platform/controls/controls.h"
#include "platform/controls/edit_text.h"
#include "platform/controls/scroll_model.h"
#include "platform/user/user.h"

// Control state lives behind a pointer in extra byte 0.
constexpr int kControlExtraBytes = (int)sizeof(LONG_PTR);
void* ControlState(HWND hwnd);
void SetControlState(HWND hwnd, void* state);

// Registers a control class with CS_DBLCLKS (when asked), the extra bytes
// above and a white background.
void RegisterControlClass(const WCHAR* name, LRESULT (*proc)(HWND, UINT, WPARAM, LPARAM), bool doubleClicks);

// WM_COMMAND (id, code) to the parent; WM_NOTIFY with the header filled in.
void NotifyCommand(HWND hwnd, int code);
LRESULT NotifyParent(HWND hwnd, NMHDR* header, UINT code);

// Measures text in a font, through a memory DC held while it lives.
class TextMeasurer {
 public:
  explicit TextMeasurer(HFONT font);
  ~TextMeasurer();
  TextMeasurer(const TextMeasurer&) = delete;
  TextMeasurer& operator=(const TextMeasurer&) = delete;
  int Width(const WCHAR* text, int count) const;
  int Width(std::u16string_view text) const { return Width(text.data(), (int)text.size()); }
  int Height() const { return height_; }
  // Pixels from a line's top to its baseline.
  int Ascent() const { return ascent_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
  int height_ = 0;
  int ascent_ = 0;
};


// The string argument of a message, or an empty text for nullptr.
std::u16string_view MessageText(LPARAM lParam);
// Copies text into a caller's buffer of `capacity` characters (terminated, cut to fit).
int CopyOut(std::u16string_view text, WCHAR* buffer, int capacity);

// EM_GETSEL of a text: the start and end through the pointers given, and
// both in the result.
LRESULT AnswerGetSel(const EditText& text, WPARAM wParam, LPARAM lParam);

// How dump reports a date: "YYYY-MM-DD".
std::string DumpDateText(int year, int month, int day);
// A client rectangle of the window in screen coordinates, as dump reports rectangles.
RECT ScreenRectOf(HWND hwnd, RECT client);

// Fixed distances in pixels at 96 dpi, scaled to the screen.
int Scaled(int pixels);

bool ShiftDown();
bool ControlDown();

// Built-in bars of WS_VSCROLL / WS_HSCROLL windows. The bar state is kept
// per window and bar; SetScrollInfo with nothing to scroll hides the bar
// (drops the style) unless SIF_DISABLENOSCROLL.
ScrollState* BuiltInScrollState(HWND hwnd, int bar);
// A copy of the state, FALSE when the bar was never set up.
bool FindBuiltInScrollState(HWND hwnd, int bar, ScrollState* state);
void ForgetBuiltInScrollBars(HWND hwnd);
// Draws the bars into the window's non-client strips (not while the
// window's redraw is off).
void PaintBuiltInScrollBars(HWND hwnd);
// WM_SETREDRAW for the bars: the windows layer keeps the rest.
void SetBuiltInScrollRedraw(HWND hwnd, bool on);
// Handles stylus messages that land on, or are tracking, a built-in bar:
// the window gets WM_VSCROLL / WM_HSCROLL as from a real bar. TRUE when consumed.
bool BuiltInScrollMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Non-client stylus messages, for a windows layer that sends them for taps
// outside the client area (then a procedure that wraps a control's stylus
// messages leaves its bars alone).
#ifndef WM_NCMOUSEMOVE
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#endif
inline bool IsNonClientStylus(UINT message) { return message >= WM_NCMOUSEMOVE && message <= WM_NCLBUTTONDBLCLK; }
// WM_TIMER of a held bar; TRUE when the timer was the bar's.
bool BuiltInScrollTimer(HWND hwnd, WPARAM timerId);
// Draws a bar (arrows, track, thumb) into rect of dc.
void DrawScrollBarShape(HDC dc, const RECT& rect, const ScrollState& state, bool vertical, int pressedPart);
// The new position a scroll request asks for (line = 1, page = state.page).
int ScrollRequestPos(const ScrollState& state, int request, int thumbPos);

// A combo box names itself here while it creates its drop-down list box;
// that list then reports to the combo, including a pick or a cancel with
// these WM_COMMAND codes.
extern thread_local HWND creatingComboList;
#define LBN_COMBO_PICKED 0x7F01
#define LBN_COMBO_CANCEL 0x7F02

// A month calendar that drops down from a date picker: it leaves the focus
// with the picker, keeps the stylus while it shows (the picker gives it the
// capture), and sends its notifications to the picker: MCN_SELECT for a
// pick, MCN_DROPCANCEL when a tap lands outside it or another window takes
// the stylus.
void MakeDropDownCalendar(HWND calendar, HWND picker);
#define MCN_DROPCANCEL 0x7F03

// The window that takes the focus, known while WM_KILLFOCUS is handled, so a
// combo can tell whether the focus stays inside it.
extern thread_local HWND focusGoingTo;

// A button face with a triangle pointing up/down (vertical) or left/right,
// black, or grey when the button can do nothing.
void DrawArrowButton(HDC dc, const RECT& r, bool vertical, bool forward, bool enabled = true);

// What a control tells CommonControlMessage: its paint handler, what a new
// font changes (nullptr: a repaint when WM_SETFONT asks for one), what it
// frees at WM_NCDESTROY besides its state record (nullptr: nothing), and
// whether it has the built-in scroll bars below.
template <typename State>
struct ControlBasics {
  void (*paint)(HWND hwnd, State* state);
  void (*fontChanged)(HWND hwnd, State* state, LPARAM redraw);
  void (*destroyed)(HWND hwnd, State* state);
  bool scrollBars;
};

// The start of every control procedure: *state is the window's state
// record, made at WM_CREATE (the procedure's own WM_CREATE case then fills
// it in); before that every message gets the default handling. Then the
// messages every control answers alike, for a state record with a `font`.
// True, with *result, when the message was one of them:
//   WM_PAINT       the paint handler
//   WM_ERASEBKGND  1: the paint handler covers the whole client area
//   WM_SETFONT     keeps the font, then fontChanged
//   WM_GETFONT     the font kept
//   WM_NCDESTROY   destroyed (and the scroll bars forgotten), the record
//                  deleted and its pointer cleared, then the default handling
// and, with scrollBars, the bars' own: WM_NCPAINT draws them after the
// default handling, their timer and the stylus on them move them.
template <typename State>
bool CommonControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, State** made,
                          const ControlBasics<State>& basics, LRESULT* result) {
  State* state = *made = (State*)ControlState(hwnd);
  if (!state) {
    if (message != WM_CREATE) {
      *result = DefWindowProcW(hwnd, message, wParam, lParam);
      return true;
    }
    *made = new State();
    SetControlState(hwnd, *made);
    return false;
  }
  if (basics.scrollBars) {
    *result = 0;
    if (message == WM_NCPAINT) {
      *result = DefWindowProcW(hwnd, message, wParam, lParam);
      PaintBuiltInScrollBars(hwnd);
      return true;
    }
    if (message == WM_TIMER && BuiltInScrollTimer(hwnd, wParam)) return true;
    if (IsNonClientStylus(message) && BuiltInScrollMouse(hwnd, message, wParam, lParam)) return true;
  }
  switch (message) {
    case WM_PAINT:
      basics.paint(hwnd, state);
      *result = 0;
      return true;
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_SETFONT:
      state->font = (HFONT)wParam;
      if (basics.fontChanged) basics.fontChanged(hwnd, state, lParam);
      else if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      *result = 0;
      return true;
    case WM_GETFONT:
      *result = (LRESULT)state->font;
      return true;
    case WM_NCDESTROY:
      if (basics.destroyed) basics.destroyed(hwnd, state);
      if (basics.scrollBars) ForgetBuiltInScrollBars(hwnd);
      delete state;
      SetControlState(hwnd, nullptr);
      *result = DefWindowProcW(hwnd, message, wParam, lParam);
      return true;
  }
  return false;
}
