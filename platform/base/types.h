// Basic types of the handheld's programming interface.
#pragma once
#include <cstdint>
#include <cstddef>

// Always 16-bit units, while wchar_t is 32 bits on some platforms, so literals need the u prefix,
// not L.
typedef char16_t WCHAR;
typedef WCHAR TCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef LPWSTR LPTSTR;
typedef LPCWSTR LPCTSTR;
typedef WCHAR* BSTR;

typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Stays at 32 bits where the C++ long has 64.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef double DATE;  // variant time
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;
typedef void* LPVOID;
typedef const void* LPCVOID;

typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
// Message parameters are pointer-sized, so they can carry an address as well as a number.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | (((WORD)((BYTE)(hi))) << 8)))
// The high half is widened to DWORD before the shift, since a WORD would promote to int and could
// reach its sign bit. MAKELONG(0x5678, 0x1234) is 0x12345678.
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define LOWORD(l) ((WORD)(((DWORD_PTR_T)(l)) & 0xffff))
// Reads bits 16 to 31 only, even from a 64-bit value.
#define HIWORD(l) ((WORD)((((DWORD_PTR_T)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((w) & 0xff))
#define HIBYTE(w) ((BYTE)(((w) >> 8) & 0xff))
// Going through DWORD prevents sign extension to 64 bits: low 1 and high 0x8000 give 0x80000001,
// not 0xFFFFFFFF80000001.
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKEWPARAM(lo, hi) ((WPARAM)(DWORD)MAKELONG(lo, hi))
// The SHORT cast restores negative coordinates: 0x0005FFFE gives x = -2 here and y = 5 below.
#define GET_X_LPARAM(lp) ((int)(SHORT)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(SHORT)HIWORD(lp))
typedef uintptr_t DWORD_PTR_T;

// Handles are opaque pointers to distinct incomplete types, so the compiler
// catches a brush passed where a window is expected.
#define TBX_DECLARE_HANDLE(name) struct name##__; typedef struct name##__* name
TBX_DECLARE_HANDLE(HWND);
TBX_DECLARE_HANDLE(HINSTANCE);
TBX_DECLARE_HANDLE(HDC);
TBX_DECLARE_HANDLE(HGDIOBJ_T);
TBX_DECLARE_HANDLE(HBITMAP);
TBX_DECLARE_HANDLE(HBRUSH);
TBX_DECLARE_HANDLE(HPEN);
TBX_DECLARE_HANDLE(HFONT);
TBX_DECLARE_HANDLE(HRGN);
TBX_DECLARE_HANDLE(HMENU);
TBX_DECLARE_HANDLE(HICON);
TBX_DECLARE_HANDLE(HCURSOR);
TBX_DECLARE_HANDLE(HKEY);
TBX_DECLARE_HANDLE(HIMAGELIST);
#undef TBX_DECLARE_HANDLE
// Typed handles convert to void* without a cast, but need one on the way back, and the compiler no
// longer tells the kinds apart.
typedef void* HGDIOBJ;      // any drawing object: bitmap, brush, pen, font, region
typedef void* HANDLE;       // events, threads, find handles, databases
// The same type as HINSTANCE, so a handle from LoadLibraryW can go to FindModuleResource as it is.
typedef HINSTANCE HMODULE;
typedef DWORD COLORREF;
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

// Red sits in the low byte: RGB(0x11, 0x22, 0x33) is 0x00332211.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

struct POINT { LONG x; LONG y; };
struct SIZE { LONG cx; LONG cy; };
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef POINT* LPPOINT;

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

// Two 32-bit halves need only 4-byte alignment, so join them by shifting, not by reading through a
// 64-bit pointer.
struct FILETIME { DWORD dwLowDateTime; DWORD dwHighDateTime; };

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; i++)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

// HRESULT values.
#define S_OK ((HRESULT)0)
// Passes SUCCEEDED, which tests only the sign; compare with S_OK to tell the two apart.
#define S_FALSE ((HRESULT)1)
// The cast to 32 bits turns the top bit into the sign, which makes the value negative for FAILED.
#define E_FAIL ((HRESULT)0x80004005L)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_ABORT ((HRESULT)0x80004004L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define MAX_PATH 260
