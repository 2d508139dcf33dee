// COM basics of the device: the IUnknown base, interface identifiers,
// per-thread initialisation and creation of registered in-process classes.
#pragma once
#include <atomic>
#include "platform/base/types.h"

typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

// Automation base of the store objects; items come back from collections
// as IDispatch and are asked for their own interface.
class IDispatch : public IUnknown {};

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_IClassFactory;

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2
#define CLSCTX_INPROC_SERVER 0x1

#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106L)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define CO_E_DLLNOTFOUND ((HRESULT)0x8004015EL)
#define CO_E_ERRORINDLL ((HRESULT)0x800401F9L)
#define SELFREG_E_CLASS ((HRESULT)0x80040201L)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#define E_HANDLE ((HRESULT)0x80070006L)

HRESULT CoInitializeEx(void* reserved, DWORD coInit);
void CoUninitialize();
// Looks the class up under HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32,
// loads that module and asks its DllGetClassObject: REGDB_E_CLASSNOTREG
// while the class is not registered, CO_E_NOTINITIALIZED before
// CoInitializeEx on this thread.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 39 characters with the terminator.
int StringFromGUID2(REFIID guid, WCHAR* text, int capacity);

// Reference counting shared by every object of the device's servers.
// Derived classes list their interfaces in QueryInterface.
template <class Interface>
class ComObject : public Interface {
 public:
  ULONG AddRef() override { return (ULONG)++refs_; }
  ULONG Release() override {
    ULONG left = (ULONG)--refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  ~ComObject() override = default;

 private:
  std::atomic<long> refs_{1};
};

// Standard QueryInterface answer for an object of one interface chain.
HRESULT ComAnswer(IUnknown* self, bool supported, void** object);
