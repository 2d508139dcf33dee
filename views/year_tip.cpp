#include "views/year_tip.h"

#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_static.h"
#include "platform/user/user.h"
#include "views/hit_test.h"

void CreateYearTip() {
  if (shellState.hwndYearTip) return;
  // The id goes in the menu slot, as for any popup the owner identifies by number.
  HWND tip = CreateWindowExW(0, u"STATIC", u"00", WS_POPUP | WS_BORDER | SS_CENTER, 0, 0, hitRects.yearTipWidth,
                             hitRects.yearTipHeight, shellState.hwndMain, (HMENU)(INT_PTR)IDC_YEAR_TIP,
                             shellState.hInstance, nullptr);
  if (!tip) return;
  ShowWindow(tip, SW_HIDE);
  SendMessageW(tip, WM_SETFONT, (WPARAM)shellState.fontMedium.font, FALSE);
  shellState.hwndYearTip = tip;
}

void DestroyYearTip() {
  if (shellState.hwndYearTip) DestroyWindow(shellState.hwndYearTip);
  shellState.hwndYearTip = nullptr;
}

void ShowYearTip(int day, int x, int y) {
  HWND tip = shellState.hwndYearTip;
  if (!tip) return;
  WCHAR text[12];
  wnsprintfW(text, 12, u"%d", day);
  SetWindowTextW(tip, text);
  POINT at = {x, y};
  ClientToScreen(shellState.hwndMain, &at);
  SetWindowPos(tip, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // A tip shown in the same place keeps its old text on screen otherwise.
  InvalidateRect(tip, nullptr, TRUE);
}

void HideYearTip() {
  if (shellState.hwndYearTip) ShowWindow(shellState.hwndYearTip, SW_HIDE);
}
