// The one process-wide connection to the appointment store: the application
// object and the calendar folder every other part reaches the store through,
// the one-time repair of a missing server registration, and the second
// application object that carries change notifications on the newest
// platform generation.
#pragma once
#include "platform/base/types.h"
#include "platform/pim/pimstore.h"

struct StoreConnection {
  IPOutlookApp* app;          // logged on while isOpen is 1
  IFolder* calendarFolder;    // default folder 9, valid while isOpen is 1
  int isOpen;                 // 1 while the application object is logged on
  IPOutlookApp2* notifyApp;   // only when osKind is 3
};

extern StoreConnection storeConnection;

// The text of a date-range restriction the views pass to Find and Restrict.
constexpr int kRestrictionChars = 96;

// 1 when the connection is open (also when it already was), 0 on failure
// (after the platform message box says why).
int StartStore(HWND hwnd);
// Closes the connection; always succeeds.
void CloseStore();
// Loads the server library, calls its DllRegisterServer and unloads it:
// 1 when the library registered itself, 0 otherwise.
int RegisterStoreServer(const WCHAR* fileName);
// Logs a second application object on with hwnd for notifications: 1 or 0.
int StartNotifications(HWND hwnd);
// Asks the store to post both kinds of calendar change to the notification
// window; on any failure the application runs without notifications.
void EnableFolderNotifications();
// Logs the notification object off and releases it.
void CloseNotifications();
