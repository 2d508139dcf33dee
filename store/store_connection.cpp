#include "store/store_connection.h"

#include "common/shell_state.h"
#include "platform/base/module.h"
#include "platform/user/message_box.h"
#include "platform/user/sync.h"

StoreConnection storeConnection = {};

namespace {

typedef HRESULT (*RegisterEntry)();

HRESULT CreateApplication(REFIID iid, void** object) {
  return CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

// Held only while the connection's fields change or a query takes its
// references; never across a store call that may show a message.
LPCRITICAL_SECTION ConnectionLock() {
  static CRITICAL_SECTION lock;
  static bool ready = (InitializeCriticalSection(&lock), true);
  (void)ready;
  return &lock;
}

void SetConnection(IPOutlookApp* app, IFolder* calendarFolder) {
  EnterCriticalSection(ConnectionLock());
  storeConnection.app = app;
  storeConnection.calendarFolder = calendarFolder;
  storeConnection.isOpen = app ? 1 : 0;
  LeaveCriticalSection(ConnectionLock());
}

}  // namespace

CalendarQuery StartCalendarQuery() {
  CalendarQuery query;
  EnterCriticalSection(ConnectionLock());
  if (storeConnection.isOpen && SUCCEEDED(storeConnection.calendarFolder->get_Items(query.items.out()))) {
    storeConnection.app->AddRef();
    query.app = Ref<IPOutlookApp>(storeConnection.app);
  }
  LeaveCriticalSection(ConnectionLock());
  return query;
}

int StartStore(HWND hwnd) {
  if (storeConnection.isOpen == 1) return 1;
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
    MessageBoxW(nullptr, u"Error in call to CoInitializeEx", u"Error", MB_OK);
    return 0;
  }
  // Built aside and published whole: a query never sees half a connection.
  Ref<IPOutlookApp> app;
  if (FAILED(CreateApplication(IID_IPOutlookApp, (void**)app.out()))) {
    if (!RegisterStoreServer(u"pimstore.dll")) {
      MessageBoxW(nullptr, u"RegisterFile failed. See the 'Troubleshooting' section of the user guide.", nullptr,
                  MB_OK);
      CoUninitialize();
      return 0;
    }
    if (FAILED(CreateApplication(IID_IPOutlookApp, (void**)app.out()))) {
      MessageBoxW(nullptr, u"CoCreateInstance failed. See the 'Troubleshooting' section of the user guide.",
                  nullptr, MB_OK);
      CoUninitialize();
      return 0;
    }
  }
  if (FAILED(app->Logon(hwnd))) {
    MessageBoxW(nullptr, u"Failure to logon to app object.", u"Error", MB_OK);
    app.reset();
    CoUninitialize();
    return 0;
  }
  Ref<IFolder> calendar;
  if (FAILED(app->GetDefaultFolder(olFolderCalendar, calendar.out())) || !calendar) {
    MessageBoxW(nullptr, u"Failure to Obtain Calendar Folder", u"Error", MB_OK);
    app->Logoff();
    app.reset();
    CoUninitialize();
    return 0;
  }
  SetConnection(app.release(), calendar.release());
  return 1;
}

void CloseStore() {
  IPOutlookApp* app = storeConnection.app;
  IFolder* calendarFolder = storeConnection.calendarFolder;
  SetConnection(nullptr, nullptr);
  if (calendarFolder) calendarFolder->Release();
  // A closed connection has nothing to log off; the uninitialise pairs with
  // the initialise of the StartStore that opened it.
  if (!app) return;
  app->Logoff();
  app->Release();
  CoUninitialize();
}

void RenewStore() {
  if (!storeConnection.isOpen) return;
  CloseStore();
  StartStore(shellState.hwndMain);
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
