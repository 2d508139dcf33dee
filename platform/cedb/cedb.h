// Record databases: the object store (kept in the device folder's system.db,
// shared with the registry and with other programs on the same device) and
// mountable volumes (each its own file below the device folder). A database
// holds records; a record holds properties, each addressed by a property
// identifier = (id << 16) | type. Database and search handles are kernel
// handles: close them with CloseHandle.
//
// Failures set the last error to one of: ERROR_FILE_NOT_FOUND (2) no such
// database, record or volume; ERROR_NOT_ENOUGH_MEMORY (8); ERROR_INVALID_PARAMETER
// (87) bad arguments, bad handle, bad property type, a damaged volume file;
// ERROR_DISK_FULL (112) the disk is full or the volume cannot be written
// (read-only folder); ERROR_NO_MORE_ITEMS (259) when a read or a search
// passes the last record or database; ERROR_INSUFFICIENT_BUFFER (122) when a
// caller's buffer is too small and may not be reallocated.
#pragma once
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/local_heap.h"
#include "platform/base/types.h"

typedef DWORD CEOID;
typedef CEOID* PCEOID;
typedef DWORD CEPROPID;
typedef CEPROPID* PCEPROPID;

#define TypeFromPropID(propid) ((WORD)((propid) & 0xFFFF))
#define PropIdFromPropID(propid) ((WORD)(((propid) >> 16) & 0xFFFF))

// Property types.
#define CEVT_I2 2
#define CEVT_I4 3
#define CEVT_UI2 18
#define CEVT_UI4 19
#define CEVT_LPWSTR 31
#define CEVT_BLOB 65

struct CEBLOB {
  DWORD dwCount;
  LPBYTE lpb;
};

union CEVALUNION {
  SHORT iVal;
  USHORT uiVal;
  LONG lVal;
  ULONG ulVal;
  LPWSTR lpwstr;
  CEBLOB blob;
};

// wFlags of a property value.
#define CEDB_PROPNOTFOUND 0x0100  // read: the record has no such property
#define CEDB_PROPDELETE 0x0200    // write: remove the property from the record

struct CEPROPVAL {
  CEPROPID propid;
  WORD wLenData;
  WORD wFlags;
  CEVALUNION val;
};
typedef CEPROPVAL* PCEPROPVAL;

#define CEDB_MAXDBASENAMELEN 32
#define CEDB_MAXSORTORDER 4

// Sort flags.
#define CEDB_SORT_DESCENDING 0x00000001
#define CEDB_SORT_CASEINSENSITIVE 0x00000002
#define CEDB_SORT_UNKNOWNFIRST 0x00000004

struct SORTORDERSPEC {
  CEPROPID propid;
  DWORD dwFlags;
};

// CEDBASEINFO.dwFlags: which fields are valid.
#define CEDB_VALIDNAME 0x0001
#define CEDB_VALIDTYPE 0x0002
#define CEDB_VALIDSORTSPEC 0x0004
#define CEDB_VALIDMODTIME 0x0008
#define CEDB_VALIDDBFLAGS 0x0010
#define CEDB_VALIDCREATE (CEDB_VALIDNAME | CEDB_VALIDTYPE | CEDB_VALIDSORTSPEC | CEDB_VALIDDBFLAGS)
#define CEDB_NOCOMPRESS 0x00010000

struct CEDBASEINFO {
  DWORD dwFlags;
  WCHAR szDbaseName[CEDB_MAXDBASENAMELEN];
  DWORD dwDbaseType;
  WORD wNumRecords;
  WORD wNumSortOrder;
  DWORD dwSize;
  FILETIME ftLastModified;
  SORTORDERSPEC rgSortSpecs[CEDB_MAXSORTORDER];
};

struct CERECORDINFO {
  CEOID oidParent;
};

#define OBJTYPE_INVALID 0
#define OBJTYPE_FILE 1
#define OBJTYPE_DIRECTORY 2
#define OBJTYPE_DATABASE 3
#define OBJTYPE_RECORD 4

struct CEOIDINFO {
  WORD wObjType;
  WORD wPad;
  union {
    CEDBASEINFO infDatabase;
    CERECORDINFO infRecord;
  };
};

// A volume identifier. All zero: the object store; all 0xFFFFFFFF: none.
struct CEGUID {
  DWORD Data1;
  DWORD Data2;
  DWORD Data3;
  DWORD Data4;
};
typedef CEGUID* PCEGUID;

#define CREATE_SYSTEMGUID(pguid) (*(pguid) = CEGUID{0, 0, 0, 0})
#define CREATE_INVALIDGUID(pguid) (*(pguid) = CEGUID{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu})
#define CHECK_SYSTEMGUID(pguid) \
  (!((pguid)->Data1 | (pguid)->Data2 | (pguid)->Data3 | (pguid)->Data4))
#define CHECK_INVALIDGUID(pguid) \
  (((pguid)->Data1 & (pguid)->Data2 & (pguid)->Data3 & (pguid)->Data4) == 0xFFFFFFFFu)

// Change notification request of an open. Kept with the open database.
struct CENOTIFYREQUEST {
  DWORD dwSize;
  HWND hwnd;
  DWORD dwFlags;
  HANDLE hHeap;
  DWORD dwParam;
};

// Open flags.
#define CEDB_AUTOINCREMENT 0x00000001  // each read moves on to the next record

// Read flags.
#define CEDB_ALLOWREALLOC 0x00000001  // the buffer may be (re)allocated with LocalReAlloc

// Seek types. For the value seeks, value is the address of a CEPROPVAL of the
// open sort property.
#define CEDB_SEEK_CEOID 0x00000001
#define CEDB_SEEK_BEGINNING 0x00000002
#define CEDB_SEEK_END 0x00000004
#define CEDB_SEEK_CURRENT 0x00000008
#define CEDB_SEEK_VALUESMALLER 0x00000010
#define CEDB_SEEK_VALUEFIRSTEQUAL 0x00000020
#define CEDB_SEEK_VALUEGREATER 0x00000040
#define CEDB_SEEK_VALUENEXTEQUAL 0x00000080

// Volumes. flags: CREATE_NEW, OPEN_ALWAYS or OPEN_EXISTING (platform/base/file.h).
// The path is a handheld path; OPEN_ALWAYS and CREATE_NEW create missing
// folders (a folder that cannot be made or written: ERROR_DISK_FULL), and a
// new volume appears whole or not at all. CREATE_NEW on an existing file
// fails with ERROR_ALREADY_EXISTS, OPEN_EXISTING on a missing one with
// ERROR_FILE_NOT_FOUND. Mounting a volume that is mounted already returns the
// same identifier and counts one more mount. A file that is not a volume (or
// is damaged) fails with ERROR_INVALID_PARAMETER, is reported on standard
// error and is left exactly as it is.
BOOL CeMountDBVol(PCEGUID guid, const WCHAR* volumePath, DWORD flags);
BOOL CeUnmountDBVol(PCEGUID guid);
BOOL CeFlushDBVol(PCEGUID guid);

// Returns the new database's object identifier, or 0. The name must be set
// (CEDB_VALIDNAME) and unique in its volume (ERROR_ALREADY_EXISTS otherwise).
CEOID CeCreateDatabaseEx(PCEGUID guid, CEDBASEINFO* info);
// Opens by identifier (*oid non-zero) or by name, compared exactly
// (ERROR_FILE_NOT_FOUND when there is none; *oid then receives the
// identifier). propid names one of the database's sort orders (another
// property: ERROR_INVALID_PARAMETER); 0 keeps the order in which records were
// created. Reading starts at the first record. Writes made meanwhile, by any
// handle or program, are seen at the next seek or read; the current record
// keeps its place. The notification request is kept with the handle; no
// notices are sent.
HANDLE CeOpenDatabaseEx(PCEGUID guid, PCEOID oid, const WCHAR* name, CEPROPID propid,
                        DWORD flags, CENOTIFYREQUEST* request);
// Returns the identifier of the record now current, or 0 (ERROR_NO_MORE_ITEMS
// when there is none). index receives its position in the sort order.
CEOID CeSeekDatabase(HANDLE database, DWORD seekType, ULONG_PTR value, LPDWORD index);
// Reads the current record. props nullptr reads all properties; count then
// receives their number. The buffer holds the CEPROPVAL array followed by
// the texts and blobs it points to. With CEDB_ALLOWREALLOC a too-small or
// null *buffer is (re)allocated with LocalReAlloc/LocalAlloc; the caller frees
// it with LocalFree. Returns the record's identifier, or 0.
CEOID CeReadRecordProps(HANDLE database, DWORD flags, WORD* count, CEPROPID* props,
                        LPBYTE* buffer, LPDWORD bufferSize);
// As CeReadRecordProps; a heap other than nullptr is not supported.
CEOID CeReadRecordPropsEx(HANDLE database, DWORD flags, WORD* count, CEPROPID* props,
                          LPBYTE* buffer, LPDWORD bufferSize, HANDLE heap);
// record 0 creates a record with the properties; otherwise each given
// property replaces the record's property of that identifier or is added.
// Returns the record's identifier, or 0.
CEOID CeWriteRecordProps(HANDLE database, CEOID record, WORD count, CEPROPVAL* values);
BOOL CeDeleteRecord(HANDLE database, CEOID record);

// Databases of a volume of one type (0 = every type), in order of creation.
HANDLE CeFindFirstDatabaseEx(PCEGUID guid, DWORD databaseType);
CEOID CeFindNextDatabaseEx(HANDLE find, PCEGUID guid);
BOOL CeOidGetInfoEx(PCEGUID guid, CEOID oid, CEOIDINFO* info);
BOOL CeDeleteDatabaseEx(PCEGUID guid, CEOID oid);

// Object store forms of the same operations.
CEOID CeCreateDatabase(const WCHAR* name, DWORD databaseType, WORD sortOrderCount,
                       SORTORDERSPEC* sortOrders);
HANDLE CeOpenDatabase(PCEOID oid, const WCHAR* name, CEPROPID propid, DWORD flags,
                      HWND notifyWindow);
HANDLE CeFindFirstDatabase(DWORD databaseType);
CEOID CeFindNextDatabase(HANDLE find);
BOOL CeOidGetInfo(CEOID oid, CEOIDINFO* info);
BOOL CeDeleteDatabase(CEOID oid);
