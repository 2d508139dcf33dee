// The device's host program: parses the automation options, sets up the
// device (folder, screen, clock, platform generation), registers the
// built-in control classes, runs the program's WinMain on the UI thread and
// a script, if any, on a host thread; the screen's window (when there is
// one) is served on the main thread.
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/module.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/display/screen.h"
#include "platform/host/options.h"
#include "platform/host/script.h"
#include "platform/host/win_main.h"
#include "platform/ink/ink_modules.h"
#include "platform/pim/pimstore.h"
#include "platform/user/automation.h"
#include "platform/user/user.h"

namespace {

// Ends the process at once: the renderer and other app threads are never
// joined, as on the handheld.
[[noreturn]] void ExitProcess(int code) {
  StopInstanceLink();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

// After quit (or the end of a headless script) the program gets this long
// to close before the host gives up on it.
const unsigned kCloseTimeoutMs = 60000;

void RunScriptThenFinish(const HostOptions& options) {
  std::ifstream file;
  std::istream* input = &std::cin;
  if (options.script != "-") {
    struct stat info;
    // A folder opens as an empty file: it would pass for a script that ends at once.
    if (stat(options.script.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      std::fprintf(stderr, "the script %s is a folder\n", options.script.c_str());
      ExitProcess(2);
    }
    file.open(options.script);
    if (!file) {
      std::fprintf(stderr, "cannot read the script %s\n", options.script.c_str());
      ExitProcess(2);
    }
    input = &file;
  }
  std::string error;
  ScriptResult result = RunScript(*input, &error);
  if (result == kScriptFailed) {
    std::fprintf(stderr, "script %s: %s\n", options.script.c_str(), error.c_str());
    ExitProcess(2);
  }
  if (result == kScriptEnded && !options.headless) return;  // the user carries on in the window
  // A short script (an empty one, a quit at once) can end before the program
  // has made its main window: the window is closed once the program is up.
  if (!MainWindow()) WaitForIdle(kCloseTimeoutMs);
  HWND main = MainWindow();
  if (!main) ExitProcess(0);
  PostMessageW(main, WM_CLOSE, 0, 0);
  Sleep(kCloseTimeoutMs);
  std::fprintf(stderr, "the program did not close\n");
  ExitProcess(3);
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), HostUsage(argv[0], false).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", HostUsage(argv[0], true).c_str());
    return 0;
  }
  DeviceConfig& device = Device();
  device.folder = options.device.empty() ? DefaultDeviceFolder() : options.device;
  while (device.folder.size() > 1 && device.folder.back() == '/') device.folder.pop_back();
  if (!CreateHostFolders(device.folder)) {
    std::fprintf(stderr, "cannot create the device folder %s\n", device.folder.c_str());
    return 2;
  }
  const std::string problem = DeviceFolderProblem(device.folder);
  if (!problem.empty()) {
    std::fprintf(stderr, "the device folder %s %s\n", device.folder.c_str(), problem.c_str());
    return 2;
  }
  device.screenWidth = options.width;
  device.screenHeight = options.height;
  device.dpi = options.dpi;
  device.locale = options.locale;
  device.headless = options.headless;
  device.osMajor = options.osMajor;
  device.osMinor = options.osMinor;
  if (options.headless) ClockUseVirtualTime();
  if (options.hasClock) SetLocalTime(&options.clock);
  for (const std::string& name : options.withoutModules)
    SetModuleAbsent(Utf8ToWide(name).c_str(), TRUE);
  RegisterInkModules();
  RegisterPimStoreModule();
  if (!ScreenStart(options.headless)) {
    std::fprintf(stderr,
                 "cannot open the screen window; without a display run the program headless with a script,\n"
                 "for example: %s --headless --script FILE (see --help)\n",
                 argv[0]);
    return 1;
  }
  StartInstanceLink();
  RegisterControlClasses();

  std::promise<void> uiReady;
  std::future<void> ready = uiReady.get_future();
  std::thread([&uiReady] {
    MarkAppThread();
    uiReady.set_value();
    static WCHAR commandLine[1] = {0};
    int code = WinMain((HINSTANCE)(uintptr_t)0x00400000, nullptr, commandLine, SW_SHOW);
#if defined(__SANITIZE_ADDRESS__)
    // _exit skips the sanitizer's leak check; a program that ended by itself
    // is checked here, so what it failed to release fails its run.
    if (__lsan_do_recoverable_leak_check()) code = 23;
#endif
    ExitProcess(code);
  }).detach();
  ready.wait();

  if (!options.script.empty()) std::thread(RunScriptThenFinish, options).detach();
  if (options.headless) {
    for (;;) Sleep(INFINITE - 1);  // the UI thread or the script ends the process
  }
  for (;;) {
    ScreenEvent event;
    if (!ScreenPollEvent(&event, 15) || DeliverScreenEvent(event)) continue;
    if (HWND main = MainWindow())
      PostMessageW(main, WM_CLOSE, 0, 0);  // the window was closed: the program ends itself
    else
      ExitProcess(0);
  }
}
