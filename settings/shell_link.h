// What the settings need of the shell, which sits above them: copies of
// three shell state fields (hwndMain, hwndMenuBar, lowDpi) that the shell
// sets before loadSettings and again whenever it changes them, its message
// dialog, and the hook for the start-up step that belongs to the shell
// (today's date and the view mode, the appointment lists).
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/base/types.h"

struct ShellLink {
  HWND hwndMain = nullptr;      // owner of the first-start note, profile notifications
  HWND hwndMenuBar = nullptr;   // holds the profile menu
  std::atomic<int32_t> lowDpi{1};  // 1 on a 96-dpi screen: chooses the glyphs and icon strip
  // loadSettings step 6: today's date for every view, viewMode 1, empty lists.
  void (*startShellState)() = nullptr;
  // The message dialog (ShowMessage of the shell); the platform message box
  // until the shell sets it.
  int (*showMessage)(HWND owner, const WCHAR* message, const WCHAR* caption, unsigned int flags) = nullptr;
};

extern ShellLink shellLink;

// Shows a message through shellLink.showMessage; returns its result.
int settingsMessage(HWND owner, const WCHAR* message, const WCHAR* caption, unsigned int flags);
