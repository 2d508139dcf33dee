// Window classes: registered per process, looked up by name.
#include <map>

#include "platform/base/error.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/user/user_state.h"
#include "platform/user/window_class.h"

namespace {

// Upper-cases only a to z, so "Edit" and "EDIT" give the same key while letters outside ASCII keep
// their case. The name must not be null, since the string constructor reads it up to its
// terminator.
std::u16string Folded(LPCWSTR name) {
  std::u16string s(name);
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c = (char16_t)(c - u'a' + u'A');
  return s;
}

// Built on first use and never freed, so the map is ready for static constructors and still there
// during exit.
std::map<std::u16string, WindowClass*>& Classes() {
  static auto* classes = new std::map<std::u16string, WindowClass*>;
  return *classes;
}

WORD nextAtom = 0xC000;

}  // namespace

WindowClass* FindClassRecord(LPCWSTR name) {
  // An integer in place of a name must be turned away before Folded, which would read it as a
  // pointer.
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  auto it = Classes().find(Folded(name));
  return it == Classes().end() ? nullptr : it->second;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName ||
      wc->cbWndExtra < 0 || wc->cbClsExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UserGuard guard(UserLock());
  std::u16string key = Folded(wc->lpszClassName);
  if (Classes().count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto* cls = new WindowClass;
  cls->wc = *wc;
  cls->name = wc->lpszClassName;
  // The copied struct still points at the caller's name, so it is redirected to the record's own
  // string. That string must not change while the pointer is in use.
  cls->wc.lpszClassName = cls->name.c_str();
  cls->wc.lpszMenuName = nullptr;
  Classes()[key] = cls;
  return nextAtom++;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  UserGuard guard(UserLock());
  WindowClass* cls = FindClassRecord(className);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Windows of the class keep their pointer, so the record itself stays.
  Classes().erase(Folded(className));
  return TRUE;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* out) {
  UserGuard guard(UserLock());
  WindowClass* cls = FindClassRecord(className);
  if (!cls || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *out = cls->wc;
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int capacity) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w || !buffer || capacity <= 0) return 0;
  return (int)WStrCopy(buffer, (size_t)capacity, w->cls->name.c_str());
}
