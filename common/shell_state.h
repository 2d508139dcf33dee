// The shell's process-wide state: the main window and its companions, the
// current view and its dates, the screen's resolution class, the fonts and
// the layout metrics the views are drawn with. One instance, `shellState`.
// It lives on the common floor, below the settings, the store and the views,
// so each of them reads the one record instead of keeping copies.
//
// The renderer thread reads viewMode, the dates, the today stamp, lowDpi, the
// pen widths and the metrics while the user-interface thread writes them, so
// those are whole-word atomics. Everything else is touched only on the
// user-interface thread.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/base/types.h"

typedef std::atomic<int32_t> ShellInt;

// The main window's class and title; the taskbar shows it in every view.
constexpr WCHAR kProgramTitle[] = u"Tamberlinovex";

// Private messages of the main window.
constexpr UINT MSG_MENUBAR_DROP = 0x03FF;     // destroy the menu bar while a dialog has the screen
constexpr UINT MSG_REFRESH_LEGACY = 0x03FD;   // refresh the current view
constexpr UINT MSG_REFRESH_OTHER = 0x0401;    // refresh the current view
constexpr UINT MSG_STORE_RESTART = 0x0403;    // close and reopen the store, then refresh
constexpr UINT MSG_REFRESH = 0x0406;          // rebuild the current view
// Store notifications: made through this application, then by another program.
constexpr UINT MSG_ITEM_CREATED = 0x8100;
constexpr UINT MSG_ITEM_DELETED = 0x8101;
constexpr UINT MSG_ITEM_CHANGED = 0x8102;
constexpr UINT MSG_ITEM_CREATED_ELSEWHERE = 0x8105;
constexpr UINT MSG_ITEM_DELETED_ELSEWHERE = 0x8106;
constexpr UINT MSG_ITEM_CHANGED_ELSEWHERE = 0x8107;

// Menu commands of the main window.
constexpr int IDM_NEW = 40001;
constexpr int IDM_OPTIONS = 40004;
constexpr int IDM_ABOUT = 40007;
constexpr int IDM_EXIT = 40008;
constexpr int IDM_SETTINGS = 40011;
constexpr int IDM_PROFILES = 40031;
constexpr int IDM_DAY_VIEW = 40032;
constexpr int IDM_MONTH_VIEW = 40033;
constexpr int IDM_YEAR_VIEW = 40035;
constexpr int IDM_PROFILE_FIRST = 60000;  // "Все"; stored profiles follow

// viewMode values.
constexpr int32_t VIEW_DAY = 0;
constexpr int32_t VIEW_MONTH = 1;
constexpr int32_t VIEW_YEAR = 2;
constexpr int32_t VIEW_NONE = 99;  // no view is current; the next view command rebuilds

// Timer 5 on hwndMain: the once-a-minute date roll-over check.
constexpr UINT_PTR TIMER_MINUTE = 5;
constexpr UINT TIMER_MINUTE_PERIOD = 60000;

// The Year view's tip window control identifier (its colours come from the main window).
constexpr int IDC_YEAR_TIP = 223;

// Resource numbers the shell loads.
constexpr int IDD_ABOUT = 101;
constexpr int IDR_MAIN_MENUBAR = 103;  // menu bar and its menu

struct ShellDate {
  ShellInt month;
  ShellInt day;
  ShellInt year;
};

// A date read whole: the renderer's copy of displayedDate for one pass.
struct DateValue {
  int32_t month;
  int32_t day;
  int32_t year;
};

// The today stamp, field by field, so the renderer reads each word whole.
struct ShellToday {
  ShellInt wYear;
  ShellInt wMonth;
  ShellInt wDayOfWeek;
  ShellInt wDay;
  ShellInt wHour;
  ShellInt wMinute;
  ShellInt wSecond;
  ShellInt wMilliseconds;
};

// A font with the pixel height it was created at.
struct ShellFont {
  HFONT font;
  int32_t height;
};

struct ShellState {
  HINSTANCE hInstance;
  HWND hwndMain;
  HWND hwndMenuBar;
  HWND hwndDayView;
  HWND hwndYearTip;

  ShellInt viewMode;
  ShellDate displayedDate;
  ShellDate dayViewDate;
  ShellToday today;

  ShellInt lowDpi;          // 1 below 130 dots per inch
  ShellInt thinPenWidth;    // 1 at low dpi, else 2
  ShellInt thickPenWidth;   // 2 at low dpi, else 4
  ShellInt smallIconSize;   // 8 at low dpi, else 16
  ShellInt landscape;       // 1 when the screen is wider than high
  ShellInt osKind;          // 1 major 3; 2 major 4 minor >= 20; 3 major 5; else 0
  ShellInt keyUpSeen;       // 1 after a key-up in the Month view
  ShellInt clearType;       // `cleartype` as the settings loaded it: the fonts' quality for the run

  HMODULE hRichInk;         // "richink.dll", or none
  HMODULE hInkX;            // "inkx.dll", or none

  ShellFont fontSmall;            // 8 points, 400
  ShellFont fontSmallMedium;      // 9 points, 400
  ShellFont fontMedium;           // 10 points, 400
  ShellFont fontSmallBold;        // 8 points, 700
  ShellFont fontSmallMediumBold;  // 9 points, 700
  ShellFont fontMediumBold;       // 10 points, 700
  ShellFont fontLargeBold;        // 11 points, 700
  ShellFont fontExtraLargeBold;   // 12 points, 700

  HBITMAP headerBitmap;  // 188 at low dpi, else 187

  // Layout metrics, recomputed after every screen-size change.
  ShellInt workWidth;
  ShellInt workHeight;          // the work area less the menu bar
  ShellInt menuBarHeight;
  ShellInt monthCellWidth;
  ShellInt monthGridLeft;       // left margin that centres the seven columns
  ShellInt monthHeaderHeight;
  ShellInt monthCellHeight;

  // The off-screen image size last handed to the renderer.
  ShellInt offscreenWidth;
  ShellInt offscreenHeight;
};

extern ShellState shellState;

// Copies a local time into the today stamp.
void SetTodayStamp(const SYSTEMTIME& now);
// The start of the state when the settings load: every view shows today,
// the Month view is current until the start view opens.
void StartShellState();

// Brackets every long operation: on shows the wait cursor, off hides the cursor.
void ShowBusyCursor(BOOL on);

// displayedDate's three fields change together under one lock that DisplayedDate takes too, so the
// renderer never pairs one date's month with another date's year. A single field may still be
// stored on its own: a copy then holds the old or the new date, never a mix.
void SetDisplayedDate(int32_t month, int32_t day, int32_t year);
DateValue DisplayedDate();
