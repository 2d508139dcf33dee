// The frame of the editor's full-screen dialogs (the appointment editor and
// the recurrence wizard): their size, and the header with the OK and cancel
// icons at the top right over a pale yellow band with a blue bottom line and
// the dialog's title.
#pragma once
#include "platform/base/types.h"

struct SHACTIVATEINFO;

// Full-screen sizing, then the work area's size without moving.
void SizeEditorDialog(HWND dialog);
// A screen or shell setting changed: the shell's handling, then the sizing
// of SizeEditorDialog again for the new screen.
void FollowSettingChange(HWND dialog, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* activateInfo);

struct HeaderIcons {
  HBITMAP ok;  // 192 dpi only: at 96 dpi the template's own images serve
  HBITMAP cancel;
  SIZE okSize;  // w x h of the header layout
};

// Puts the 192-dpi icons into the two controls and measures the OK icon.
void LoadHeaderIcons(HWND dialog, int okId, int cancelId, HeaderIcons* icons);
void FreeHeaderIcons(HeaderIcons* icons);
// The cancel icon at right - w/4 - w, the OK icon 1.5 w left of it, both
// one thin pen below the top. Returns the OK icon's x.
int PlaceHeaderIcons(HWND dialog, int okId, int cancelId, const HeaderIcons& icons);
// The band's height: three thin pens and the icon.
int HeaderHeight(const HeaderIcons& icons);
// Fills the dialog white and draws the band with its line and the title:
// the dialog's window text, which the taskbar shows too.
void PaintHeader(HDC dc, HWND dialog, const HeaderIcons& icons);
