// One table for every kernel object handle (files, find handles, events,
// threads), so a single CloseHandle closes any of them and a handle of the
// wrong kind, a closed one or garbage is refused instead of followed.
#pragma once
#include "platform/base/types.h"

#ifndef TBX_SECURITY_ATTRIBUTES_DEFINED
#define TBX_SECURITY_ATTRIBUTES_DEFINED
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
#endif

// The kind of object behind a handle.
enum KernelHandleKind { kHandleFile = 1, kHandleFind, kHandleEvent, kHandleThread };

// The object a handle refers to; deleted when its handle is closed and the
// last acquisition is released. The destructor must not block.
struct KernelObject {
  virtual ~KernelObject() = default;
  virtual KernelHandleKind Kind() const = 0;
  long tableRefs = 1;  // kept by the handle table: the handle plus live acquisitions
};

// Takes ownership of object and returns its new handle.
HANDLE KernelHandleAdd(KernelObject* object);
// The object of that kind behind handle, or nullptr with ERROR_INVALID_HANDLE.
// The object stays alive until KernelHandleRelease is called for this lookup.
KernelObject* KernelHandleAcquire(HANDLE handle, KernelHandleKind kind);
void KernelHandleRelease(KernelObject* object);

// Closes a handle of any kind: FALSE with ERROR_INVALID_HANDLE when it is not open.
BOOL CloseHandle(HANDLE handle);
