// Kernel-object handles: files, file searches, databases, database searches,
// events, threads. One table per process, so one CloseHandle serves every
// kind. A module defines its object as a subclass of KernelObject, enters it
// with InsertHandle and finds it again with LookupHandle<T>.
#pragma once
#include <memory>

#include "platform/base/error.h"
#include "platform/base/types.h"

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// The object lives while its handle is open or while a caller still holds the
// reference LookupHandle gave it, so a wait in one thread survives a close in
// another. Release resources (descriptors, statements) in the destructor.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Returns a new handle for the object: never 0 and never INVALID_HANDLE_VALUE,
// and a closed handle's value is not handed out again.
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);

// The object behind an open handle, or nullptr with ERROR_INVALID_HANDLE.
std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle);

// The object behind an open handle when it is a T, else nullptr with
// ERROR_INVALID_HANDLE (a find handle passed where a file is expected).
template <class T>
std::shared_ptr<T> LookupHandle(HANDLE handle) {
  std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(LookupKernelObject(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// Removes the handle from the table; FALSE with ERROR_INVALID_HANDLE when it
// is not open.
BOOL CloseHandle(HANDLE handle);
