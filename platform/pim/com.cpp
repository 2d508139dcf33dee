/*
 * Gives each thread its own COM initialisation count and creates objects from modules named in the
 * registry. CoInitializeEx must succeed on a thread before CoCreateInstance works there, and it
 * also registers the PIM store's module. A creation turns the class identifier into text, reads
 * the module name from the registry, loads the module and goes through its class factory.
 * ComAnswer serves the objects themselves: their QueryInterface methods pass it the result of
 * their identifier checks.
 */
#include "platform/pim/com.h"

#include <cstdio>

#include "platform/base/module.h"
#include "platform/base/wstr.h"
#include "platform/pim/pimstore.h"
#include "platform/registry/registry.h"

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

struct ThreadCom {
  int initialisations = 0;
  DWORD model = 0;
};
thread_local ThreadCom threadCom;

typedef HRESULT (*GetClassObjectProc)(REFCLSID, REFIID, void**);

// The module registered for a class, from its InprocServer32 key.
bool ServerOfClass(REFCLSID clsid, std::u16string* module) {
  WCHAR guid[40];
  StringFromGUID2(clsid, guid, 40);
  std::u16string path = u"CLSID\\" + std::u16string(guid) + u"\\InprocServer32";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  WCHAR value[MAX_PATH] = {};
  // The size offered is one WCHAR short of the zero-filled buffer, so the text stays terminated
  // even if the stored value has no terminator.
  DWORD size = sizeof(value) - sizeof(WCHAR);
  DWORD type = 0;
  LONG rc = RegQueryValueExW(key, u"", nullptr, &type, (LPBYTE)value, &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ || value[0] == 0) return false;
  *module = value;
  return true;
}

}  // namespace

HRESULT CoInitializeEx(void* reserved, DWORD coInit) {
  if (reserved || (coInit != COINIT_MULTITHREADED && coInit != COINIT_APARTMENTTHREADED))
    return E_INVALIDARG;
  // Nested calls must ask for the same model. Once the count is back at 0 the thread may choose
  // another.
  if (threadCom.initialisations > 0 && threadCom.model != coInit) return RPC_E_CHANGED_MODE;
  RegisterPimStoreModule();
  threadCom.model = coInit;
  return threadCom.initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (threadCom.initialisations > 0) threadCom.initialisations--;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (threadCom.initialisations == 0) return CO_E_NOTINITIALIZED;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  std::u16string moduleName;
  if (!ServerOfClass(clsid, &moduleName)) return REGDB_E_CLASSNOTREG;
  HMODULE module = LoadLibraryW(moduleName.c_str());
  if (!module) return CO_E_DLLNOTFOUND;
  auto getClassObject = (GetClassObjectProc)GetProcAddressW(module, u"DllGetClassObject");
  // This result stands when the module has no DllGetClassObject export.
  HRESULT hr = CO_E_ERRORINDLL;
  if (getClassObject) {
    IClassFactory* factory = nullptr;
    hr = getClassObject(clsid, IID_IClassFactory, (void**)&factory);
    if (SUCCEEDED(hr)) {
      hr = factory->CreateInstance(nullptr, iid, object);
      // The factory is needed for one creation only; the new object carries its own reference to
      // the caller.
      factory->Release();
    }
  }
  FreeLibrary(module);
  return hr;
}

int StringFromGUID2(REFIID g, WCHAR* text, int capacity) {
  // The text is 38 characters plus the terminator, so 39 is the least capacity accepted; a smaller
  // one gives 0 and writes nothing.
  if (!text || capacity < 39) return 0;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                (unsigned)g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2],
                g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  for (int i = 0; i < 39; i++) text[i] = (WCHAR)(unsigned char)buffer[i];
  return 39;
}

HRESULT ComAnswer(IUnknown* self, bool supported, void** object) {
  if (!object) return E_POINTER;
  if (!supported) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The reference added here belongs to the caller, who must release it.
  self->AddRef();
  *object = self;
  return S_OK;
}
