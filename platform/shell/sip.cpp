// The input panel's state. There is no on-screen keyboard to type with (the
// automation interface types for it); the state is kept, shown on the menu
// bar's input-panel button and reported in dump.
#include "platform/shell/sip.h"

#include <atomic>

#include "platform/base/device.h"
#include "platform/shell/menubar.h"
#include "platform/shell/shell_internal.h"
#include "platform/user/user.h"

namespace {
std::atomic<bool> sipOn{false};
}

bool SipIsOn() { return sipOn.load(); }

int SipPanelHeight() { return 80 * Device().dpi / 96; }

BOOL SipShowIM(DWORD flags) {
  bool on = (flags & SIPF_ON) != 0;
  if (sipOn.exchange(on) != on) RepaintMenuBars();
  return TRUE;
}

BOOL SHSipPreference(HWND hwnd, SIPSTATE state) {
  if (!IsWindow(hwnd)) return FALSE;
  if (state == SIP_UP) return SipShowIM(SIPF_ON);
  if (state == SIP_DOWN || state == SIP_FORCEDOWN) return SipShowIM(SIPF_OFF);
  return state == SIP_UNCHANGED;
}

BOOL SipGetInfo(SIPINFO* info) {
  if (!info || info->cbSize < sizeof(SIPINFO)) return FALSE;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  work.bottom -= MenuBarHeight();
  info->fdwFlags = SipIsOn() ? (SIPF_ON | SIPF_DOCKED) : SIPF_DOCKED;
  info->rcSipRect = {work.left, work.bottom - SipPanelHeight(), work.right, work.bottom};
  info->rcVisibleDesktop = work;
  if (SipIsOn()) info->rcVisibleDesktop.bottom = info->rcSipRect.top;
  info->dwImDataSize = 0;
  return TRUE;
}
