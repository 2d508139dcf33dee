// The appointment store's object model, served by the built-in module
// "pimstore.dll": the application object, folders, item collections,
// appointments with recurrence patterns and exceptions, recipients,
// contacts, and IItem for folder properties. Dates are variant times;
// strings are BSTRs the caller frees with SysFreeString.
#pragma once
#include "platform/base/types.h"
#include "platform/cedb/cedb.h"  // CEPROPVAL and its types, shared with the record databases
#include "platform/pim/bstr.h"
#include "platform/pim/com.h"

extern const CLSID CLSID_Application;  // {05058F23-20BE-11D2-8F18-0000F87A4335}
extern const IID IID_IPOutlookApp;     // {05058F22-20BE-11D2-8F18-0000F87A4335}
extern const IID IID_IPOutlookApp2;    // {AF7D0DC7-3D35-424B-AA60-27A38B8B629E}
extern const IID IID_IItem;            // {FB8998D0-38F0-4D12-AC56-4EC8FCE9F3D5}
extern const IID IID_IFolder;
extern const IID IID_IPOutlookItemCollection;
extern const IID IID_IAppointment;
extern const IID IID_IRecurrencePattern;
extern const IID IID_IExceptions;
extern const IID IID_IException;
extern const IID IID_IRecipients;
extern const IID IID_IRecipient;
extern const IID IID_IContact;

// Default folders.
#define olFolderCalendar 9
#define olFolderContacts 10
#define olFolderTasks 13
#define olFolderInfrared 102

// Item types.
#define olAppointmentItem 1
#define olContactItem 2
#define olTaskItem 3

// Recurrence kinds.
#define olRecursDaily 0
#define olRecursWeekly 1
#define olRecursMonthly 2
#define olRecursMonthNth 3
#define olRecursYearly 5
#define olRecursYearNth 6

// Weekday masks.
#define olSunday 1
#define olMonday 2
#define olTuesday 4
#define olWednesday 8
#define olThursday 16
#define olFriday 32
#define olSaturday 64

// BusyStatus and Sensitivity.
#define olFree 0
#define olTentative 1
#define olBusy 2
#define olOutOfOffice 3
#define olNormal 0
#define olPrivate 2

// The store's "no date": 1 January 4501.
#define PIM_NO_DATE 949998.0

// Folder properties (IItem::GetProps / SetProps).
#define PIMPR_FOLDERNOTIFICATIONS 0x10010013  // unsigned 32-bit: 1 own changes, 2 other programs', 3 both
#define PIMPR_FOLDER_CATEGORIES 0x101A001F    // text: the folder's labels, comma-separated
#define PIMFOLDERNOTIFICATION_LOCAL 0x1
#define PIMFOLDERNOTIFICATION_REMOTE 0x2
#define PIMFOLDERNOTIFICATION_ALL 0x3

// Posted to the logged-on window; wParam = the item's object identifier,
// lParam = the folder number.
#define PIM_ITEM_CREATED_LOCAL 0x8100
#define PIM_ITEM_DELETED_LOCAL 0x8101
#define PIM_ITEM_CHANGED_LOCAL 0x8102
#define PIM_ITEM_CREATED_REMOTE 0x8105
#define PIM_ITEM_DELETED_REMOTE 0x8106
#define PIM_ITEM_CHANGED_REMOTE 0x8107

// Store results beyond the common ones.
#define E_PIM_NOT_FOUND ((HRESULT)0x80070490L)  // the item no longer exists
#define E_PIM_DISK_FULL ((HRESULT)0x80070070L)  // a write refused because the disk is full


class IFolder;
class IPOutlookItemCollection;
class IAppointment;
class IRecurrencePattern;
class IExceptions;
class IRecipients;
class IItem;

class IPOutlookApp : public IDispatch {
 public:
  // Opens the connection; hwnd receives the store's notifications.
  virtual HRESULT Logon(HWND hwnd) = 0;
  virtual HRESULT Logoff() = 0;
  virtual HRESULT get_Version(BSTR* version) = 0;
  virtual HRESULT GetDefaultFolder(int folder, IFolder** result) = 0;
  // olAppointmentItem: a new unsaved appointment (IAppointment);
  // olContactItem: a new unsaved contact (IContact).
  virtual HRESULT CreateItem(int itemType, IDispatch** item) = 0;
  // E_PIM_NOT_FOUND for an identifier that no longer exists.
  virtual HRESULT GetItemFromOid(long oid, IDispatch** item) = 0;
  virtual HRESULT SysFreeString(BSTR text) = 0;
  virtual HRESULT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) = 0;
  virtual HRESULT SystemTimeToVariantTime(SYSTEMTIME* time, DATE* date) = 0;
};

class IPOutlookApp2 : public IPOutlookApp {
 public:
  // The IItem of an item or of a folder (a folder's identifier comes from
  // IFolder::get_Oid).
  virtual HRESULT GetItemFromOidEx(long oid, ULONG flags, IItem** item) = 0;
};

// Typed properties of a folder (notification setting, category text).
class IItem : public IUnknown {
 public:
  // Reads cProps properties. Without CEDB_ALLOWREALLOC the values go into
  // the caller's buffer *values of *bufferSize bytes; with it a buffer too
  // small (or *values NULL) is replaced by one from LocalAlloc (the caller
  // frees it with LocalFree; heap is unused). A
  // property the folder lacks comes back with CEDB_PROPNOTFOUND in wFlags.
  virtual HRESULT GetProps(const CEPROPID* ids, ULONG flags, WORD cProps, CEPROPVAL** values,
                           ULONG* bufferSize, HANDLE heap) = 0;
  virtual HRESULT SetProps(ULONG flags, WORD cProps, CEPROPVAL* values) = 0;
};

class IFolder : public IDispatch {
 public:
  // A new collection of the folder's items on every call.
  virtual HRESULT get_Items(IPOutlookItemCollection** items) = 0;
  virtual HRESULT get_DefaultItemType(int* itemType) = 0;
  virtual HRESULT get_Oid(long* oid) = 0;
  // Infrared folder only: queue an item, then write the queue to the
  // device's Infrared outbox as vCalendar files.
  virtual HRESULT AddItemToInfraredFolder(int itemType, IDispatch* item) = 0;
  virtual HRESULT SendToInfrared() = 0;
};

class IPOutlookItemCollection : public IDispatch {
 public:
  virtual HRESULT Add(IDispatch** item) = 0;  // a new unsaved item of the folder's type
  virtual HRESULT get_Count(int* count) = 0;
  // Restriction texts: comparisons "[Property] op value" joined with AND
  // and OR (AND binds tighter, parentheses group), op one of = <> < <= > >=,
  // value "<serial" (a variant time; dates compare by whole day), a number
  // or "quoted text" (a doubled quote inside stands for one). Anything else
  // fails with E_INVALIDARG. S_FALSE and a NULL item when nothing matches.
  // With recurrences included and no date bound, a series lists at most
  // 1,000 occurrences.
  virtual HRESULT Find(BSTR restriction, IDispatch** item) = 0;
  virtual HRESULT FindNext(IDispatch** item) = 0;
  virtual HRESULT Item(int index, IDispatch** item) = 0;  // 1-based
  virtual HRESULT Remove(int index) = 0;                   // deletes the item from the store
  virtual HRESULT Restrict(BSTR restriction, IPOutlookItemCollection** items) = 0;
  // "[Start]", "[End]", "[Subject]", "[FileAs]", ... ; kept by later queries.
  virtual HRESULT Sort(BSTR property, VARIANT_BOOL descending) = 0;
  virtual HRESULT get_IncludeRecurrences(VARIANT_BOOL* include) = 0;
  virtual HRESULT put_IncludeRecurrences(VARIANT_BOOL include) = 0;
};

class IAppointment : public IDispatch {
 public:
  virtual HRESULT GetRecurrencePattern(IRecurrencePattern** pattern) = 0;  // creates one when none
  virtual HRESULT ClearRecurrencePattern() = 0;
  virtual HRESULT get_IsRecurring(VARIANT_BOOL* recurring) = 0;
  virtual HRESULT get_Subject(BSTR* text) = 0;
  virtual HRESULT put_Subject(BSTR text) = 0;
  virtual HRESULT get_Location(BSTR* text) = 0;
  virtual HRESULT put_Location(BSTR text) = 0;
  virtual HRESULT get_Categories(BSTR* text) = 0;
  virtual HRESULT put_Categories(BSTR text) = 0;
  virtual HRESULT get_Body(BSTR* text) = 0;
  virtual HRESULT put_Body(BSTR text) = 0;
  // The notes' ink: opaque bytes carried in a BSTR (SysAllocStringByteLen,
  // SysStringByteLen). Writing a block the ink control reads makes its typed
  // text the Body (an empty block empties it); any other block leaves Body as
  // it was. Notes with a Body and no ink read as a block of that text.
  virtual HRESULT get_BodyInk(BSTR* bytes) = 0;
  virtual HRESULT put_BodyInk(BSTR bytes) = 0;
  virtual HRESULT get_Start(DATE* date) = 0;
  virtual HRESULT put_Start(DATE date) = 0;
  virtual HRESULT get_End(DATE* date) = 0;
  virtual HRESULT put_End(DATE date) = 0;
  virtual HRESULT get_Duration(long* minutes) = 0;
  virtual HRESULT put_Duration(long minutes) = 0;
  virtual HRESULT get_AllDayEvent(VARIANT_BOOL* allDay) = 0;
  virtual HRESULT put_AllDayEvent(VARIANT_BOOL allDay) = 0;
  virtual HRESULT get_BusyStatus(long* status) = 0;
  virtual HRESULT put_BusyStatus(long status) = 0;
  virtual HRESULT get_Sensitivity(long* sensitivity) = 0;
  virtual HRESULT put_Sensitivity(long sensitivity) = 0;
  virtual HRESULT get_ReminderSet(VARIANT_BOOL* set) = 0;
  virtual HRESULT put_ReminderSet(VARIANT_BOOL set) = 0;
  virtual HRESULT get_ReminderMinutesBeforeStart(long* minutes) = 0;
  virtual HRESULT put_ReminderMinutesBeforeStart(long minutes) = 0;
  virtual HRESULT get_MeetingStatus(long* status) = 0;  // 0 plain, 1 meeting (after Send)
  virtual HRESULT get_Oid(long* oid) = 0;               // 0 until saved; an occurrence reports its series'
  // Non-zero exactly for an occurrence (the day serial of its original start).
  virtual HRESULT get_OccurrenceMarker(long* marker) = 0;
  virtual HRESULT get_Recipients(IRecipients** recipients) = 0;
  // An unsaved appointment with the same contents (an occurrence copies as
  // a plain appointment).
  virtual HRESULT Copy(IAppointment** copy) = 0;
  // One transaction each. On an occurrence they change only it, as an
  // exception of the series.
  virtual HRESULT Save() = 0;
  virtual HRESULT Delete() = 0;
  // Sends the meeting request to the recipients (saving first).
  virtual HRESULT Send() = 0;
};

class IRecurrencePattern : public IDispatch {
 public:
  virtual HRESULT get_RecurrenceType(long* kind) = 0;
  virtual HRESULT put_RecurrenceType(long kind) = 0;
  virtual HRESULT get_PatternStartDate(DATE* date) = 0;
  virtual HRESULT put_PatternStartDate(DATE date) = 0;
  virtual HRESULT get_PatternEndDate(DATE* date) = 0;  // PIM_NO_DATE with NoEndDate
  virtual HRESULT put_PatternEndDate(DATE date) = 0;
  virtual HRESULT get_NoEndDate(VARIANT_BOOL* noEnd) = 0;
  virtual HRESULT put_NoEndDate(VARIANT_BOOL noEnd) = 0;
  virtual HRESULT get_Occurrences(long* count) = 0;
  virtual HRESULT put_Occurrences(long count) = 0;
  virtual HRESULT get_StartTime(DATE* time) = 0;
  virtual HRESULT put_StartTime(DATE time) = 0;
  virtual HRESULT get_EndTime(DATE* time) = 0;
  virtual HRESULT put_EndTime(DATE time) = 0;
  virtual HRESULT get_Duration(long* minutes) = 0;
  virtual HRESULT put_Duration(long minutes) = 0;
  virtual HRESULT get_Interval(long* interval) = 0;
  virtual HRESULT put_Interval(long interval) = 0;
  virtual HRESULT get_DayOfWeekMask(long* mask) = 0;
  virtual HRESULT put_DayOfWeekMask(long mask) = 0;
  virtual HRESULT get_DayOfMonth(long* day) = 0;
  virtual HRESULT put_DayOfMonth(long day) = 0;
  virtual HRESULT get_Instance(long* instance) = 0;  // 1-4, 5 = the last
  virtual HRESULT put_Instance(long instance) = 0;
  virtual HRESULT get_MonthOfYear(long* month) = 0;
  virtual HRESULT put_MonthOfYear(long month) = 0;
  virtual HRESULT get_Exceptions(IExceptions** exceptions) = 0;
  // The occurrence starting at that moment (a changed one under its
  // original start), or E_PIM_NOT_FOUND.
  virtual HRESULT GetOccurrence(DATE start, IAppointment** occurrence) = 0;
};

class IException : public IDispatch {
 public:
  virtual HRESULT get_AppointmentItem(IAppointment** appointment) = 0;  // NULL for a deleted one
  virtual HRESULT get_Deleted(VARIANT_BOOL* deleted) = 0;
  virtual HRESULT get_OriginalDate(DATE* date) = 0;  // the start it replaced
};

class IExceptions : public IDispatch {
 public:
  virtual HRESULT get_Count(int* count) = 0;
  virtual HRESULT Item(int index, IException** exception) = 0;  // 1-based, by original date
};

class IRecipient : public IDispatch {
 public:
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Address(BSTR* address) = 0;
  virtual HRESULT put_Address(BSTR address) = 0;
};

class IRecipients : public IDispatch {
 public:
  virtual HRESULT Add(BSTR name, IRecipient** recipient) = 0;
  virtual HRESULT get_Count(int* count) = 0;
  virtual HRESULT Item(int index, IRecipient** recipient) = 0;  // 1-based
  virtual HRESULT Remove(int index) = 0;                        // 1-based
};

class IContact : public IDispatch {
 public:
  virtual HRESULT get_Oid(long* oid) = 0;
  virtual HRESULT get_FileAs(BSTR* text) = 0;
  virtual HRESULT put_FileAs(BSTR text) = 0;
  virtual HRESULT get_CompanyName(BSTR* text) = 0;
  virtual HRESULT put_CompanyName(BSTR text) = 0;
  virtual HRESULT get_Email1Address(BSTR* text) = 0;
  virtual HRESULT put_Email1Address(BSTR text) = 0;
  virtual HRESULT get_Email2Address(BSTR* text) = 0;
  virtual HRESULT put_Email2Address(BSTR text) = 0;
  virtual HRESULT get_Email3Address(BSTR* text) = 0;
  virtual HRESULT put_Email3Address(BSTR text) = 0;
  virtual HRESULT get_FirstName(BSTR* text) = 0;
  virtual HRESULT put_FirstName(BSTR text) = 0;
  virtual HRESULT get_MiddleName(BSTR* text) = 0;
  virtual HRESULT put_MiddleName(BSTR text) = 0;
  virtual HRESULT get_LastName(BSTR* text) = 0;
  virtual HRESULT put_LastName(BSTR text) = 0;
  virtual HRESULT get_Categories(BSTR* text) = 0;
  virtual HRESULT put_Categories(BSTR text) = 0;
  virtual HRESULT Save() = 0;
  virtual HRESULT Delete() = 0;
};

// Exports of the built-in module "pimstore.dll".
HRESULT PimStoreDllRegisterServer();
HRESULT PimStoreDllUnregisterServer();
HRESULT PimStoreDllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
// Registers "pimstore.dll" with the module table (idempotent; CoInitializeEx
// does it) and, for a device folder that has never held a store, writes its
// class registration as a new handheld has it.
void RegisterPimStoreModule();
// Saves whole appointments (no occurrences) in one transaction: all of them,
// or none when one is refused (loading many at once, pimtool add --file).
// *refused: the index of the one Save would refuse, count when none was.
HRESULT PimSaveAppointments(IAppointment* const* appointments, size_t count, size_t* refused);
