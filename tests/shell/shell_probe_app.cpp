// The real shell with a watcher: a timer of its own asks every second for
// the menu bar to be dropped (as a full-screen dialog's owner would), and
// after the message loop it reports which objects of the start-up are still
// alive.
#include <cstdio>
#include <vector>

#include "common/shell_state.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/dialog_resources.h"
#include "settings/settings_record.h"
#include "shell/instance_init.h"
#include "shell/main_window.h"

namespace {

constexpr UINT_PTR kDropTimer = 77;

void AskToDropMenuBar(HWND hwnd, UINT, UINT_PTR, DWORD) { PostMessageW(hwnd, MSG_MENUBAR_DROP, 0, 0); }

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  RegisterProgramResources();
  if (!RegisterMainWindowClass(instance)) return 1;
  HWND main = InitInstance(instance, showCommand);
  if (!main) return 16;
  const ShellState& s = shellState;
  std::vector<HGDIOBJ> objects = {
      s.fontSmall.font,     s.fontSmallMedium.font, s.fontMedium.font,   s.fontSmallBold.font,
      s.fontSmallMediumBold.font, s.fontMediumBold.font, s.fontLargeBold.font, s.fontExtraLargeBold.font,
      s.headerBitmap,       settingsRecord.noteGlyph, settingsRecord.reminderGlyph, settingsRecord.iconStrip,
  };
  int made = 0;
  for (HGDIOBJ object : objects) made += object && GetObjectType(object) != 0 ? 1 : 0;
  SetTimer(main, kDropTimer, 1000, AskToDropMenuBar);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  int alive = 0;
  for (HGDIOBJ object : objects) alive += object && GetObjectType(object) != 0 ? 1 : 0;
  std::printf("made %d of %zu objects, %d alive after exit; main window %d, menu bar %d, ink %d\n", made,
              objects.size(), alive, IsWindow(main) ? 1 : 0, s.hwndMenuBar ? 1 : 0,
              s.hRichInk || s.hInkX ? 1 : 0);
  std::fflush(stdout);
  return (int)msg.wParam;
}
