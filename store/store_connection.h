// The one process-wide connection to the appointment store: the application
// object and the calendar folder every other part reaches the store through,
// the one-time repair of a missing server registration, and the second
// application object that carries change notifications on the newest
// platform generation.
#pragma once
#include "platform/base/types.h"
#include "platform/pim/pimstore.h"
#include "platform/pim/ref.h"

struct StoreConnection {
  IPOutlookApp* app;          // logged on while isOpen is 1
  IFolder* calendarFolder;    // default folder 9, valid while isOpen is 1
  int isOpen;                 // 1 while the application object is logged on
  IPOutlookApp2* notifyApp;   // only when osKind is 3
};

// Only the user-interface thread changes it, and only under the connection's
// lock; that thread reads it as it is, the renderer through CalendarQuery.
extern StoreConnection storeConnection;

// One query's hold on the store, each with a reference of its own, so the
// connection may close and reopen while the query walks its items.
struct CalendarQuery {
  Ref<IPOutlookApp> app;                // releases the strings the items return
  Ref<IPOutlookItemCollection> items;   // a fresh collection; empty while closed
};
// Every view's query starts here, on either thread.
CalendarQuery StartCalendarQuery();

// The text of a date-range restriction the views pass to Find and Restrict.
constexpr int kRestrictionChars = 96;

// 1 when the connection is open (also when it already was), 0 on failure
// (after the platform message box says why).
int StartStore(HWND hwnd);
// Closes the connection; always succeeds.
void CloseStore();
// After a fetch the store failed: an open connection is closed and opened
// again once, so no later call uses an object of the old one and every view
// goes on showing the store. When that reopen fails, its message says so
// once and the connection stays closed until the store-restart request or
// the next start.
void RenewStore();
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
