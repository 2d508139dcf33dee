/*
 * Opens and closes the process's link to the appointment store and a second application object for
 * notifications, both kept in storeConnection. StartStore initialises COM, creates the application
 * object, logs on and fetches the calendar folder; when a step fails it undoes the earlier ones.
 * CloseStore takes the same steps back. The notification object has its own COM initialise and
 * logon, so its start and close calls form a separate pair.
 */
#include "store/store_connection.h"

#include "platform/base/module.h"
#include "platform/user/message_box.h"

StoreConnection storeConnection = {};

namespace {

typedef HRESULT (*RegisterEntry)();

HRESULT CreateApplication(REFIID iid, void** object) {
  return CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

void ReleaseApplication() {
  if (storeConnection.app) storeConnection.app->Release();
  storeConnection.app = nullptr;
}

}  // namespace

int StartStore(HWND hwnd) {
  // A repeated call returns before CoInitializeEx, so one CloseStore is enough however often
  // StartStore was called.
  if (storeConnection.isOpen == 1) return 1;
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
    MessageBoxW(nullptr, u"Error in call to CoInitializeEx", u"Error", MB_OK);
    return 0;
  }
  if (FAILED(CreateApplication(IID_IPOutlookApp, (void**)&storeConnection.app))) {
    storeConnection.app = nullptr;
    // The first failure is treated as a missing registration: the server is registered and
    // creation tried just once more.
    if (!RegisterStoreServer(u"pimstore.dll")) {
      MessageBoxW(nullptr, u"RegisterFile failed. See the 'Troubleshooting' section of the user guide.", nullptr,
                  MB_OK);
      CoUninitialize();
      return 0;
    }
    if (FAILED(CreateApplication(IID_IPOutlookApp, (void**)&storeConnection.app))) {
      storeConnection.app = nullptr;
      MessageBoxW(nullptr, u"CoCreateInstance failed. See the 'Troubleshooting' section of the user guide.",
                  nullptr, MB_OK);
      CoUninitialize();
      return 0;
    }
  }
  if (FAILED(storeConnection.app->Logon(hwnd))) {
    MessageBoxW(nullptr, u"Failure to logon to app object.", u"Error", MB_OK);
    // The object must be released before CoUninitialize, which may unload the server holding its
    // code.
    ReleaseApplication();
    CoUninitialize();
    return 0;
  }
  // Set as soon as the logon succeeds, and taken back below if the calendar folder cannot be had.
  storeConnection.isOpen = 1;
  if (FAILED(storeConnection.app->GetDefaultFolder(olFolderCalendar, &storeConnection.calendarFolder)) ||
      !storeConnection.calendarFolder) {
    storeConnection.calendarFolder = nullptr;
    MessageBoxW(nullptr, u"Failure to Obtain Calendar Folder", u"Error", MB_OK);
    storeConnection.app->Logoff();
    ReleaseApplication();
    storeConnection.isOpen = 0;
    CoUninitialize();
    return 0;
  }
  return 1;
}

void CloseStore() {
  storeConnection.isOpen = 0;
  // The folder belongs to the logged-on application, so it goes before the logoff.
  if (storeConnection.calendarFolder) storeConnection.calendarFolder->Release();
  storeConnection.calendarFolder = nullptr;
  // A closed connection has nothing to log off; the uninitialise pairs with
  // the initialise of the StartStore that opened it.
  if (!storeConnection.app) return;
  storeConnection.app->Logoff();
  ReleaseApplication();
  CoUninitialize();
}

int RegisterStoreServer(const WCHAR* fileName) {
  HMODULE library = LoadLibraryW(fileName);
  if (!library) {
    MessageBoxW(nullptr, u"RegisterFile: (A) Failed to register pimstore.dll", nullptr, MB_OK);
    return 0;
  }
  int result = 0;
  RegisterEntry entry = (RegisterEntry)GetProcAddressW(library, u"DllRegisterServer");
  if (!entry)
    MessageBoxW(nullptr, u"RegisterFile: DllRegisterServer is NULL", nullptr, MB_OK);
  else if (entry() != S_OK)
    MessageBoxW(nullptr, u"DllRegisterServer call failed", nullptr, MB_OK);
  else
    result = 1;
  // Reached with or without a successful registration, so each successful load is matched by one
  // free. entry must not be called after this.
  FreeLibrary(library);
  return result;
}

int StartNotifications(HWND hwnd) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 0;
  if (FAILED(CreateApplication(IID_IPOutlookApp2, (void**)&storeConnection.notifyApp))) {
    storeConnection.notifyApp = nullptr;
    return 0;
  }
  // When only the logon fails, notifyApp stays set; CloseNotifications releases it.
  return SUCCEEDED(storeConnection.notifyApp->Logon(hwnd)) ? 1 : 0;
}

void EnableFolderNotifications() {
  if (!storeConnection.notifyApp) return;
  IFolder* folder = nullptr;
  if (FAILED(storeConnection.notifyApp->GetDefaultFolder(olFolderCalendar, &folder)) || !folder) return;
  IItem* item = nullptr;
  // The notification setting is a property of the folder, written through its IItem interface.
  if (SUCCEEDED(folder->QueryInterface(IID_IItem, (void**)&item)) && item) {
    CEPROPVAL value = {};
    value.propid = PIMPR_FOLDERNOTIFICATIONS;
    value.val.ulVal = PIMFOLDERNOTIFICATION_ALL;
    item->SetProps(0, 1, &value);
    item->Release();
  }
  folder->Release();
}

// Uninitialises COM even when no object was created, so it expects a StartNotifications whose
// CoInitializeEx succeeded.
void CloseNotifications() {
  if (storeConnection.notifyApp) {
    storeConnection.notifyApp->Logoff();
    storeConnection.notifyApp->Release();
    storeConnection.notifyApp = nullptr;
  }
  CoUninitialize();
}
