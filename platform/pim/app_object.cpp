/*
 * Implements the application object through which callers open the store and obtain folders and
 * items. Logon opens the store and Logoff lets go of it; in between, the folder and item methods
 * take a shared reference through CurrentStore and pass it to the object they create. Such a
 * method therefore finishes on a live store even if another thread logs off meanwhile, and without
 * a Logon it answers E_UNEXPECTED. The object's own lock guards only the store pointer and the
 * window.
 */
#include "platform/base/variant_time.h"
#include "platform/pim/objects.h"

namespace pim {

class PimApp : public ComObject<IPOutlookApp2> {
 public:
  // Covers a caller that releases the object without logging off: notifications are removed by
  // this object's address, which is about to become invalid.
  ~PimApp() override { Logoff(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this,
                     iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IPOutlookApp ||
                         iid == IID_IPOutlookApp2,
                     object);
  }

  HRESULT Logon(HWND hwnd) override {
    std::lock_guard<std::mutex> hold(lock_);
    // A repeated Logon keeps the store already open and only replaces the window.
    if (!store_) store_ = Store::Open();
    if (!store_) return E_FAIL;
    hwnd_ = hwnd;
    return S_OK;
  }
  HRESULT Logoff() override {
    std::shared_ptr<Store> store;
    {
      // The store's lock is never taken while holding this one.
      std::lock_guard<std::mutex> hold(lock_);
      // Swapping with an empty local lets one caller do the teardown; a second or concurrent
      // Logoff finds null and returns S_FALSE.
      store.swap(store_);
      hwnd_ = nullptr;
    }
    if (!store) return S_FALSE;
    store->RemoveNotifications(this);
    return S_OK;
  }
  HRESULT get_Version(BSTR* version) override { return ReturnText(u"2.0", version); }

  HRESULT GetDefaultFolder(int folder, IFolder** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    std::shared_ptr<Store> store = CurrentStore();
    if (!store) return E_UNEXPECTED;
    if (folder != olFolderCalendar && folder != olFolderContacts && folder != olFolderTasks &&
        folder != olFolderInfrared)
      return E_INVALIDARG;
    *result = NewFolder(store, this, folder);
    return S_OK;
  }

  HRESULT CreateItem(int itemType, IDispatch** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    std::shared_ptr<Store> store = CurrentStore();
    if (!store) return E_UNEXPECTED;
    if (itemType == olAppointmentItem) *item = NewAppointment(store, AppointmentRecord{}, true);
    else if (itemType == olContactItem) *item = NewContact(store, ContactRecord{});
    else return E_INVALIDARG;
    return S_OK;
  }

  HRESULT GetItemFromOid(long oid, IDispatch** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    std::shared_ptr<Store> store = CurrentStore();
    if (!store) return E_UNEXPECTED;
    // Held across both lookups so that they see one state of the store. A contact is looked for
    // only when no appointment has the oid.
    std::lock_guard<std::recursive_mutex> hold(store->Mutex());
    AppointmentRecord appointment;
    ContactRecord contact;
    if (store->Db().LoadAppointment(oid, &appointment))
      *item = NewAppointment(store, appointment, true);
    else if (store->Db().LoadContact(oid, &contact))
      *item = NewContact(store, contact);
    else
      return E_PIM_NOT_FOUND;
    return S_OK;
  }

  HRESULT GetItemFromOidEx(long oid, ULONG flags, IItem** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    std::shared_ptr<Store> store = CurrentStore();
    if (!store) return E_UNEXPECTED;
    int folder = 0;
    // The oid is taken as a folder's here, not an item's.
    if (!FolderFromOid(oid, &folder)) return E_PIM_NOT_FOUND;
    *item = NewFolderItem(store, this, folder);
    return S_OK;
  }

  // The :: on the inner call reaches the global function; without it the method would call itself
  // without end.
  HRESULT SysFreeString(BSTR text) override {
    ::SysFreeString(text);
    return S_OK;
  }
  HRESULT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) override {
    return ::VariantTimeToSystemTime(date, time) ? S_OK : E_INVALIDARG;
  }
  HRESULT SystemTimeToVariantTime(SYSTEMTIME* time, DATE* date) override {
    return ::SystemTimeToVariantTime(time, date) ? S_OK : E_INVALIDARG;
  }

  HWND Window() {
    std::lock_guard<std::mutex> hold(lock_);
    return hwnd_;
  }

 private:
  std::shared_ptr<Store> CurrentStore() {
    std::lock_guard<std::mutex> hold(lock_);
    return store_;
  }

  std::mutex lock_;
  std::shared_ptr<Store> store_;
  HWND hwnd_ = nullptr;
};

IPOutlookApp2* NewApp() { return new PimApp(); }
HWND LogonWindowOf(PimApp* app) { return app->Window(); }
void AddRefApp(PimApp* app) { app->AddRef(); }
void ReleaseApp(PimApp* app) { app->Release(); }

}  // namespace pim
