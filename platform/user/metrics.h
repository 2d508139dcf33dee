// Screen metrics, the platform version and cursors. (System colours are gdi's.)
#pragma once
#include "platform/base/types.h"

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
// Sizes scale with the screen's dots per inch (×2 at 192).
int GetSystemMetrics(int index);

#define SPI_SETWORKAREA 47
#define SPI_GETWORKAREA 48
// SPI_GETWORKAREA: the screen less the taskbar strip at the top.
BOOL SystemParametersInfoW(UINT action, UINT param, LPVOID data, UINT winIni);
#define SystemParametersInfo SystemParametersInfoW
// Height of the taskbar strip: 26 pixels at 96 dpi, 52 at 192.
int TaskbarHeight();

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;
#define VER_PLATFORM_WIN32_CE 3
// The platform generation chosen at start (--os; major 5 by default).
BOOL GetVersionExW(LPOSVERSIONINFOW info);
#define OSVERSIONINFO OSVERSIONINFOW
#define GetVersionEx GetVersionExW

// Cursors: the stylus has no pointer, so only the wait cursor is ever seen.
#define IDC_ARROW ((LPCWSTR)(uintptr_t)32512)
#define IDC_IBEAM ((LPCWSTR)(uintptr_t)32513)
#define IDC_WAIT ((LPCWSTR)(uintptr_t)32514)
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// Returns the previous cursor; nullptr hides it.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
#define LoadCursor LoadCursorW
