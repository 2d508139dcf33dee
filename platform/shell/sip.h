// The input panel (on-screen keyboard): its state is kept, shown in the
// menu bar and reported in dump; it covers the bottom of the work area.
#pragma once
#include "platform/base/types.h"

#define SIPF_OFF 0x00000000
#define SIPF_ON 0x00000001
#define SIPF_DOCKED 0x00000002
#define SIPF_LOCKED 0x00000004

struct SIPINFO {
  DWORD cbSize;
  DWORD fdwFlags;
  RECT rcVisibleDesktop;  // the work area the panel leaves free
  RECT rcSipRect;         // the panel's rectangle
  DWORD dwImDataSize;
  void* pvImData;
};

BOOL SipShowIM(DWORD flags);

// What a window would like of the input panel: SIP_UP raises it, SIP_DOWN and
// SIP_FORCEDOWN lower it, SIP_UNCHANGED leaves it. FALSE for no window.
enum SIPSTATE { SIP_UP = 0, SIP_DOWN = 1, SIP_FORCEDOWN = 2, SIP_UNCHANGED = 3 };
BOOL SHSipPreference(HWND hwnd, SIPSTATE state);
BOOL SipGetInfo(SIPINFO* info);
// The panel's height in pixels: 80 at 96 dpi, 160 at 192.
int SipPanelHeight();
