#include "tools/pimtool/pimtool_session.h"

#include <cstdio>
#include <mutex>

#include "platform/base/sqlite_db.h"
#include "platform/cedb/cedb_volumes.h"
#include "platform/pim/store.h"
#include "tools/pimtool/pimtool_options.h"

std::u16string Take(BSTR b) {
  std::u16string s = b ? std::u16string(b, SysStringLen(b)) : u"";
  SysFreeString(b);
  return s;
}

std::string OneLine(const std::u16string& text) { return Printable(U(text)); }

int StoreError(const std::string& what) {
  std::fprintf(stderr, "pimtool: %s%s\n", DiskFullSinceBegin() ? "disk full: " : "", what.c_str());
  return 1;
}

int RefusedWrite(const std::string& what) { return StoreError("the store refused " + what); }

Session::Session() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return;
  initialised_ = true;
  if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                              (void**)app.out())) &&
      !FromBuiltInModule())
    return;
  ok_ = SUCCEEDED(app->Logon(nullptr));
}

// pimtool is the store's own companion: when the device's registry
// (system.db) cannot be read, it takes the application object from the
// built-in module, so a damaged system.db does not cut it off from pim.db.
bool Session::FromBuiltInModule() {
  IClassFactory* factory = nullptr;
  if (FAILED(PimStoreDllGetClassObject(CLSID_Application, IID_IClassFactory, (void**)&factory))) return false;
  const HRESULT hr = factory->CreateInstance(nullptr, IID_IPOutlookApp2, (void**)app.out());
  factory->Release();
  return SUCCEEDED(hr);
}

Session::~Session() {
  if (ok_) app->Logoff();
  app.reset();
  if (initialised_) CoUninitialize();
}

bool InOneWrite(const std::function<bool()>& change) {
  // The session's application object shares this store and its connection.
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  if (!store) return false;
  std::lock_guard<std::recursive_mutex> hold(store->Mutex());
  SqliteTransaction tx(store->Db().Sql());
  return tx.beginResult() == SQLITE_OK && change() && tx.commit() == SQLITE_OK;
}

bool InOneObjectStoreWrite(const std::function<bool()>& change) {
  CEGUID objectStore;
  CREATE_SYSTEMGUID(&objectStore);
  // The volume every record call of this process on the object store goes through.
  std::shared_ptr<Volume> volume = VolumeFor(&objectStore);
  return volume && volume->inOneWrite(change);
}
