// The built-in module "pimstore.dll": class identifiers, the class factory
// and the self-registration of the application class.
#include <mutex>

#include "platform/base/module.h"
#include "platform/pim/objects.h"
#include "platform/registry/registry.h"

// The one class this module serves: ClassKey builds its registry path from it, and
// PimStoreDllGetClassObject refuses any other.
const CLSID CLSID_Application = {0x05058F23, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};
const IID IID_IPOutlookApp = {0x05058F22, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};
const IID IID_IPOutlookApp2 = {0xAF7D0DC7, 0x3D35, 0x424B, {0xAA, 0x60, 0x27, 0xA3, 0x8B, 0x8B, 0x62, 0x9E}};
const IID IID_IItem = {0xFB8998D0, 0x38F0, 0x4D12, {0xAC, 0x56, 0x4E, 0xC8, 0xFC, 0xE9, 0xF3, 0xD5}};
// The store's other interfaces: identifiers of this device's own.
const IID IID_IFolder = {0x7C4E1A01, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x01}};
const IID IID_IPOutlookItemCollection = {0x7C4E1A02, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x02}};
const IID IID_IAppointment = {0x7C4E1A03, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x03}};
const IID IID_IRecurrencePattern = {0x7C4E1A04, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x04}};
const IID IID_IExceptions = {0x7C4E1A05, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x05}};
const IID IID_IException = {0x7C4E1A06, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x06}};
const IID IID_IRecipients = {0x7C4E1A07, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x07}};
const IID IID_IRecipient = {0x7C4E1A08, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x08}};
const IID IID_IContact = {0x7C4E1A09, 0x5B2D, 0x4E7F, {0x9A, 0x10, 0x54, 0x42, 0x58, 0x4D, 0x00, 0x09}};

namespace {

// Used both as the text registered under InprocServer32 and as the name of the built-in module, so
// the two cannot drift apart.
const WCHAR kModuleName[] = u"pimstore.dll";
// Set once a device folder has had its store class registered, so that a
// registration removed later stays removed.
const WCHAR kProvisionKey[] = u"Software\\Tamberlinovex\\Device";
const WCHAR kProvisionValue[] = u"PimStoreProvisioned";

// The braced form of a GUID takes 38 characters plus the terminator, so 40 is enough. The result
// reads CLSID\{05058F23-20BE-11D2-8F18-0000F87A4335}.
std::u16string ClassKey() {
  WCHAR guid[40];
  StringFromGUID2(CLSID_Application, guid, 40);
  return u"CLSID\\" + std::u16string(guid);
}

// The registry counts a REG_SZ in bytes with its terminator: the 12 characters of "pimstore.dll"
// are stored as 26 bytes.
LONG SetText(HKEY key, const WCHAR* name, const std::u16string& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, (const BYTE*)text.c_str(),
                        (DWORD)((text.size() + 1) * sizeof(WCHAR)));
}

// Creates application objects for COM callers. It holds no state of its own, so
// PimStoreDllGetClassObject can make a new one for each request.
class ClassFactory : public ComObject<IClassFactory> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IClassFactory, object);
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Aggregation is refused, so the outer object must be null.
    if (outer) return CLASS_E_NOAGGREGATION;
    IPOutlookApp2* app = pim::NewApp();
    // QueryInterface takes the caller's reference and the Release after it drops the one from
    // creation. When the interface is not supported, that Release gives up the new object and the
    // caller is left with null.
    HRESULT hr = app->QueryInterface(iid, object);
    app->Release();
    return hr;
  }
  // Keeps no lock count; locking and unlocking both just succeed.
  HRESULT LockServer(BOOL) override { return S_OK; }
};

// Registers the class unless the marker value can be read. What counts is that the value exists,
// not the number in it. It is written only after a successful registration, so a failed attempt is
// repeated at the next call.
void Provision() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kProvisionKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return;
  DWORD done = 0, size = sizeof done;
  if (RegQueryValueExW(key, kProvisionValue, nullptr, nullptr, (LPBYTE)&done, &size) !=
          ERROR_SUCCESS &&
      SUCCEEDED(PimStoreDllRegisterServer())) {
    done = 1;
    RegSetValueExW(key, kProvisionValue, 0, REG_DWORD, (const BYTE*)&done, sizeof done);
  }
  RegCloseKey(key);
}

}  // namespace

// Writes the module name under InprocServer32 first and the readable class name second. Creating
// the deeper key also creates the class key above it. Running it again overwrites the same values.
HRESULT PimStoreDllRegisterServer() {
  HKEY key = nullptr;
  std::u16string path = ClassKey() + u"\\InprocServer32";
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  LONG rc = SetText(key, u"", kModuleName);
  // Closed before rc is looked at, so the handle is released on failure too and the variable is
  // free for the second key.
  RegCloseKey(key);
  if (rc == ERROR_SUCCESS &&
      RegCreateKeyExW(HKEY_CLASSES_ROOT, ClassKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) == ERROR_SUCCESS) {
    rc = SetText(key, u"", u"Pocket Outlook Application");
    RegCloseKey(key);
  }
  return rc == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

// A key that is already gone counts as success, so unregistering twice is fine. The provisioning
// marker stays, which keeps Provision from registering the class again.
HRESULT PimStoreDllUnregisterServer() {
  LONG rc = RegDeleteKeyW(HKEY_CLASSES_ROOT, ClassKey().c_str());
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}

// Clears the result before checking the class, so a refused request leaves null behind. As in
// CreateInstance, the creation reference is dropped once QueryInterface has answered.
HRESULT PimStoreDllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(clsid == CLSID_Application)) return CLASS_E_CLASSNOTAVAILABLE;
  ClassFactory* factory = new ClassFactory();
  HRESULT hr = factory->QueryInterface(iid, object);
  factory->Release();
  return hr;
}

// Can be called repeatedly: the export table is registered once per process, while Provision runs
// each time and checks the registry afresh. The 3 passed along must match the number of rows in
// kExports.
void RegisterPimStoreModule() {
  static const ModuleExport kExports[] = {
      {"DllRegisterServer", (FARPROC)&PimStoreDllRegisterServer},
      {"DllUnregisterServer", (FARPROC)&PimStoreDllUnregisterServer},
      {"DllGetClassObject", (FARPROC)&PimStoreDllGetClassObject},
  };
  static std::once_flag once;
  std::call_once(once, [] { RegisterBuiltinModule(kModuleName, kExports, 3); });
  Provision();
}
