// Files and folders of the handheld. Every path is a handheld path
// ("\Program Files\Tamberlinovex\icons.bmp") mapped below the device folder by
// ResolveDevicePath; a path that would leave it fails with ERROR_INVALID_NAME.
// File and search handles are kernel handles (platform/base/handle.h):
// CloseHandle closes either kind.
#pragma once
#include "platform/base/handle.h"
#include "platform/base/types.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002

// Creation dispositions (also the mount flags of CeMountDBVol).
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

#ifndef ERROR_DIR_NOT_EMPTY
#define ERROR_DIR_NOT_EMPTY 145L
#endif

struct OVERLAPPED;  // asynchronous I/O is not offered: pass nullptr
typedef OVERLAPPED* LPOVERLAPPED;

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwOID;
  WCHAR cFileName[MAX_PATH];
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

// INVALID_HANDLE_VALUE on failure: ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_FILE_EXISTS (CREATE_NEW), ERROR_ALREADY_EXISTS is set on success of
// CREATE_ALWAYS/OPEN_ALWAYS when the file was there, ERROR_ACCESS_DENIED,
// ERROR_DISK_FULL, ERROR_INVALID_NAME, ERROR_INVALID_PARAMETER.
HANDLE CreateFileW(const WCHAR* fileName, DWORD desiredAccess, DWORD shareMode,
                   LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
              LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
               LPOVERLAPPED overlapped);
// Returns the new low 32 bits of the position (and the high ones through
// distanceHigh when given); INVALID_SET_FILE_POINTER with the last error set
// on failure.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
BOOL SetEndOfFile(HANDLE file);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL FlushFileBuffers(HANDLE file);

BOOL DeleteFileW(const WCHAR* fileName);
BOOL MoveFileW(const WCHAR* existingName, const WCHAR* newName);
BOOL CreateDirectoryW(const WCHAR* pathName, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryW(const WCHAR* pathName);
DWORD GetFileAttributesW(const WCHAR* fileName);

// The last path step may hold the wildcards * and ? (matched without regard
// to letter case); "*.*" matches every name. "." and ".." are never listed.
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND (or ERROR_PATH_NOT_FOUND)
// when nothing matches; FindNextFileW ends with ERROR_NO_MORE_FILES.
HANDLE FindFirstFileW(const WCHAR* fileName, LPWIN32_FIND_DATAW findData);
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW findData);
BOOL FindClose(HANDLE find);

// The program's handheld path, "\Program Files\Tamberlinovex\Tamberlinovex.exe",
// for any module. Returns the characters copied without the terminator; when
// the buffer is too small the text is cut (and terminated), the result is
// size and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

#define CreateFile CreateFileW
#define DeleteFile DeleteFileW
#define MoveFile MoveFileW
#define CreateDirectory CreateDirectoryW
#define RemoveDirectory RemoveDirectoryW
#define GetFileAttributes GetFileAttributesW
#define FindFirstFile FindFirstFileW
#define FindNextFile FindNextFileW
#define GetModuleFileName GetModuleFileNameW
typedef WIN32_FIND_DATAW WIN32_FIND_DATA;
