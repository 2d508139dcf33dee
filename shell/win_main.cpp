// The program's entry point, called by the device's host on the UI thread.
#include "platform/user/user.h"
#include "resources/dialog_resources.h"
#include "shell/instance_init.h"
#include "shell/main_window.h"

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  RegisterProgramResources();
  if (!RegisterMainWindowClass(instance)) return 1;
  if (!InitInstance(instance, showCommand)) return 16;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
