#include "store/device_categories.h"

#include <string>

#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/cedb/cedb.h"
#include "platform/pim/pimstore.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "settings/category_labels.h"
#include "settings/settings_volume.h"
#include "store/store_connection.h"

namespace {

// The object store's category database: one record per label.
const WCHAR kCategoryDatabaseName[] = u"Categories Database";
// The low word of each identifier is the value type: 0x001F is text, read through lpwstr, and
// 0x0002 a 16-bit integer, read and written through iVal.
constexpr CEPROPID kPropCategoryLabel = 0x4001001F;
constexpr CEPROPID kPropCategoryNumber = 0x40020002;     // unique among the records
constexpr CEPROPID kPropCategoryInUse = 0x40030002;      // 0 marks the label for removal
constexpr CEPROPID kPropAppointmentCount = 0x40040002;
constexpr CEPROPID kPropTaskCount = 0x40050002;
constexpr CEPROPID kPropContactCount = 0x40060002;

// The folders whose category texts make the list on the newest generation, in list order.
const int kCategoryFolders[] = {olFolderCalendar, olFolderTasks, olFolderContacts};

constexpr int kLabelLength = kCategoryLabelChars - 1;

void ShowError(const WCHAR* text) { ShowMessage(nullptr, text, u"Error", 0); }

// Returns true to go on to the next database and false at the match. Without a match the caller's
// oid stays 0, which OpenCategoryDatabase takes as not found.
bool FindCategoryDatabase(CEGUID*, CEOID database, const WCHAR* name, void* context) {
  if (!WStrFind(name, kCategoryDatabaseName)) return true;
  *(CEOID*)context = database;
  return false;
}

// Opens the category database on its creation order, or shows why not.
HANDLE OpenCategoryDatabase(DWORD* recordCount) {
  CEGUID objectStore;
  CREATE_SYSTEMGUID(&objectStore);
  CEOID oid = 0;
  ForEachDatabase(&objectStore, FindCategoryDatabase, &oid);
  HANDLE database = nullptr;
  // With CEDB_AUTOINCREMENT each read moves on to the next record. The else branch sets an error
  // code of its own, so that an old out-of-memory code cannot pick the wrong message below.
  if (oid) database = CeOpenDatabase(&oid, nullptr, 0, CEDB_AUTOINCREMENT, nullptr);
  else SetLastError(ERROR_FILE_NOT_FOUND);
  // CeOpenDatabase fails with INVALID_HANDLE_VALUE, while null means that no database was found,
  // so both are tested.
  if (database == nullptr || database == INVALID_HANDLE_VALUE) {
    ShowError(GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? u"Not enough memory" : u"The database doesn't exist");
    return nullptr;
  }
  CEOIDINFO info = {};
  *recordCount = CeOidGetInfo(oid, &info) ? info.infDatabase.wNumRecords : 0;
  CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, nullptr);
  return database;
}

// Leaves both outputs alone when the database cannot be opened or has no records.
void LoadFromDatabase(int32_t* count, CategoryLabel** labels) {
  DWORD records = 0;
  HANDLE database = OpenCategoryDatabase(&records);
  if (!database) return;
  if (records > 0) {
    // The zeroed slots matter: a record without label text still takes a slot, which then holds
    // the empty text.
    CategoryLabel* list = new CategoryLabel[records]();
    DWORD read = 0;
    const bool whole = ForEachRecord(database, records, nullptr, [&](CEOID, const CEPROPVAL* values, WORD n, DWORD) {
      const WCHAR* label = FindTextProperty(values, n, kPropCategoryLabel);
      if (label) WStrCopy(list[read], kCategoryLabelChars, label);
      read++;
      return true;
    });
    // A broken read shows a message but keeps the labels read so far.
    if (!whole) ShowError(u"Handle Read Failure");
    // Only the records read are labels: no empty slots after a failed read.
    *labels = list;
    *count = (int32_t)read;
  }
  CloseHandle(database);
}

// One walk both looks for the label and finds the largest number in use. In result, -1 means not
// decided yet, 1 already stored, and 0 written or failed.
int AddToDatabase(const WCHAR* label) {
  DWORD records = 0;
  HANDLE database = OpenCategoryDatabase(&records);
  if (!database) return 0;
  bool numbered = false;
  int largest = 0;
  int result = -1;
  const bool read = ForEachRecord(database, records, nullptr, [&](CEOID, const CEPROPVAL* values, WORD n, DWORD) {
    for (WORD p = 0; p < n; p++) {
      if (values[p].propid != kPropCategoryNumber || (values[p].wFlags & CEDB_PROPNOTFOUND)) continue;
      if (!numbered || values[p].val.iVal > largest) largest = values[p].val.iVal;
      numbered = true;
    }
    const WCHAR* stored = FindTextProperty(values, n, kPropCategoryLabel);
    if (stored && WStrCmp(stored, label) == 0) result = 1;
    // A match ends the walk early; largest may then be incomplete, but no record is written in
    // that case.
    return result < 0;
  });
  // After a failed read the label or a larger number may have gone unseen, so setting 0 here skips
  // the write.
  if (!read) {
    ShowError(u"Handle Read Failure");
    result = 0;
  }
  if (result < 0) {
    result = 0;
    // An empty database starts at 20, records without any number give 21, and otherwise the number
    // follows the largest: 24 leads to 25.
    const SHORT number = (SHORT)(records == 0 ? 20 : numbered ? largest + 1 : 21);
    CEPROPVAL value = {};
    value.propid = kPropCategoryLabel;
    value.val.lpwstr = (LPWSTR)label;
    // Record identifier 0 asks for a new record; the call returns its identifier, or 0 on failure.
    CEOID record = CeWriteRecordProps(database, 0, 1, &value);
    reportWriteError(record);
    // Without the new record the number writes would make records of their own.
    const CEPROPID numbers[] = {kPropCategoryNumber, kPropCategoryInUse, kPropAppointmentCount, kPropTaskCount,
                                kPropContactCount};
    // Runs parallel to numbers, entry by entry: the label's number, in use, and three counts
    // starting at 0. The loop's bound of 5 must change with both arrays.
    const SHORT values[] = {number, 1, 0, 0, 0};
    for (int i = 0; record && i < 5; i++) {
      CEPROPVAL numberValue = {};
      numberValue.propid = numbers[i];
      numberValue.val.iVal = values[i];
      reportWriteError(CeWriteRecordProps(database, record, 1, &numberValue));
    }
  }
  CloseHandle(database);
  return result;
}

// Reads the records up to the label's; a record whose items still carry the
// label is only marked for removal, after the user agrees.
int RemoveFromDatabase(const WCHAR* label) {
  DWORD records = 0;
  HANDLE database = OpenCategoryDatabase(&records);
  if (!database) return 0;
  CEOID found = 0;
  bool used = false;
  const bool read = ForEachRecord(database, records, nullptr, [&](CEOID record, const CEPROPVAL* values, WORD n, DWORD) {
    const WCHAR* stored = FindTextProperty(values, n, kPropCategoryLabel);
    if (!stored || WStrCmp(stored, label) != 0) return true;
    found = record;
    for (WORD p = 0; p < n; p++) {
      const CEPROPID id = values[p].propid;
      if ((id == kPropAppointmentCount || id == kPropTaskCount || id == kPropContactCount) &&
          !(values[p].wFlags & CEDB_PROPNOTFOUND) && values[p].val.iVal > 0)
        used = true;
    }
    return false;
  });
  int result = 0;
  if (!read) {
    ShowError(u"Handle Read Failure");
  } else if (found && !used) {
    result = CeDeleteRecord(database, found) ? 1 : 0;
  } else if (found &&
             ShowMessage(shellState.hwndMain,
                         u"This category label is currently being referenced by an existing Appointment, Task, or "
                         u"Contact entry on your device, so the label will be marked for removal",
                         u"Info", MB_ICONEXCLAMATION | MB_OKCANCEL) != IDCANCEL) {
    CEPROPVAL value = {};
    value.propid = kPropCategoryInUse;
    value.val.iVal = 0;
    CEOID written = CeWriteRecordProps(database, found, 1, &value);
    reportWriteError(written);
    result = written ? 1 : 0;
  }
  CloseHandle(database);
  return result;
}

// The application object whose folders carry the category texts: the
// notification object, or the connection's own when notifications are off.
IPOutlookApp2* FolderApp() {
  IPOutlookApp2* app = storeConnection.notifyApp;
  if (app) {
    // Both branches hand out a counted reference, so callers release the object the same way
    // wherever it came from.
    app->AddRef();
    return app;
  }
  if (!storeConnection.isOpen || !storeConnection.app ||
      FAILED(storeConnection.app->QueryInterface(IID_IPOutlookApp2, (void**)&app)))
    return nullptr;
  return app;
}

// Folder properties are reached through the folder's IItem interface. The item holds its own
// reference, so the folder can be released here; the caller releases the item.
IItem* FolderItem(IPOutlookApp2* app, int folderNumber) {
  IFolder* folder = nullptr;
  if (FAILED(app->GetDefaultFolder(folderNumber, &folder)) || !folder) return nullptr;
  IItem* item = nullptr;
  if (FAILED(folder->QueryInterface(IID_IItem, (void**)&item))) item = nullptr;
  folder->Release();
  return item;
}

// The folder's category text; a folder without one has the empty text.
bool ReadFolderCategories(IPOutlookApp2* app, int folderNumber, std::u16string* text) {
  IItem* item = FolderItem(app, folderNumber);
  if (!item) return false;
  const CEPROPID id = PIMPR_FOLDER_CATEGORIES;
  CEPROPVAL* value = nullptr;
  ULONG size = 0;
  // With a null buffer and CEDB_ALLOWREALLOC the call allocates the memory itself. The text lies
  // in that block, so it is copied out before LocalFree.
  bool ok = SUCCEEDED(item->GetProps(&id, CEDB_ALLOWREALLOC, 1, &value, &size, nullptr)) && value;
  text->clear();
  if (ok && !(value->wFlags & CEDB_PROPNOTFOUND) && value->val.lpwstr) *text = value->val.lpwstr;
  LocalFree(value);
  item->Release();
  return ok;
}

// Replaces the folder's whole text, so a caller that adds a label must pass the old text along
// with it.
bool WriteFolderCategories(IPOutlookApp2* app, int folderNumber, const std::u16string& text) {
  IItem* item = FolderItem(app, folderNumber);
  if (!item) return false;
  std::u16string copy = text;
  CEPROPVAL value = {};
  value.propid = PIMPR_FOLDER_CATEGORIES;
  value.val.lpwstr = copy.data();
  bool ok = SUCCEEDED(item->SetProps(0, 1, &value));
  item->Release();
  return ok;
}

// The three folders' texts joined by commas, leaving out empty ones after
// the calendar's; false when a folder or its text cannot be had.
bool ReadAllFolderCategories(IPOutlookApp2* app, std::u16string* all) {
  all->clear();
  for (int folder : kCategoryFolders) {
    std::u16string text;
    if (!ReadFolderCategories(app, folder, &text)) return false;
    // Assigning is right only because the calendar comes first in kCategoryFolders. An empty
    // calendar text followed by "Work" gives ",Work", whose empty first piece LoadFromFolders
    // drops.
    if (folder == olFolderCalendar) *all = text;
    else if (!text.empty()) *all += u"," + text;
  }
  return true;
}

void LoadFromFolders(int32_t* count, CategoryLabel** labels) {
  IPOutlookApp2* app = FolderApp();
  if (!app) return;
  std::u16string text;
  bool ok = ReadAllFolderCategories(app, &text);
  app->Release();
  if (!ok || text.empty()) return;
  const int32_t slots = CategoryPieceCount(text.c_str());
  CategoryLabel* list = new CategoryLabel[slots]();
  int32_t filled = 0;
  AppendCategoryPieces(text.c_str(), list, slots, &filled);
  RemoveDuplicateLabels(list, &filled);
  if (filled == 0) {
    delete[] list;
    return;
  }
  *labels = list;
  *count = filled;
}

// The newest generation keeps no category database: a new label goes into
// the calendar folder's text, where the list reads it.
int AddToFolders(const WCHAR* label) {
  int32_t count = 0;
  CategoryLabel* labels = nullptr;
  LoadFromFolders(&count, &labels);
  for (int32_t i = 0; i < count; i++) {
    if (WStrCmp(labels[i], label) == 0) {
      delete[] labels;
      return 1;
    }
  }
  delete[] labels;
  IPOutlookApp2* app = FolderApp();
  std::u16string calendar;
  // The old text must be read successfully first, since writing without it would wipe the folder's
  // existing labels.
  bool ok = app && ReadFolderCategories(app, olFolderCalendar, &calendar);
  if (ok) {
    if (!calendar.empty()) calendar += u",";
    calendar += label;
    // Clears any earlier error code, so that one found after a failed write does not stem from a
    // previous call.
    SetLastError(ERROR_SUCCESS);
    ok = WriteFolderCategories(app, olFolderCalendar, calendar);
  }
  if (app) app->Release();
  if (!ok) reportWriteError(0);
  return 0;
}

}  // namespace

void LoadDeviceCategories(int32_t* count, CategoryLabel** labels) {
  // *labels must be null or an array from new[], never an uninitialised pointer.
  delete[] *labels;
  *labels = nullptr;
  *count = 0;
  if (shellState.osKind == 3) LoadFromFolders(count, labels);
  else LoadFromDatabase(count, labels);
}

int AddDeviceCategory(const WCHAR* label) {
  return shellState.osKind == 3 ? AddToFolders(label) : AddToDatabase(label);
}

int RemoveDeviceCategory(const WCHAR* label) { return RemoveFromDatabase(label); }

int32_t CategoryPieceCount(const WCHAR* text) { return CountChar(text, u',') + CountChar(text, u'\n') + 1; }

void AppendCategoryPieces(const WCHAR* text, CategoryLabel* list, int32_t capacity, int32_t* count) {
  int position = 0;
  const WCHAR* piece;
  int length;
  while (*count < capacity && NextCategoryLabel(text ? text : u"", &position, &piece, &length)) {
    if (length > kLabelLength) length = kLabelLength;
    while (length > 0 && piece[length - 1] == u' ') length--;
    if (length == 0) continue;  // an empty piece is no label
    for (int i = 0; i < length; i++) list[*count][i] = piece[i];
    list[*count][length] = 0;
    (*count)++;
  }
}

int CountChar(const WCHAR* text, WCHAR c) {
  int n = 0;
  for (; text && *text; text++)
    if (*text == c) n++;
  return n;
}

// Each round keeps labels[i] and closes the gaps left by its later copies, shrinking *count for
// the next round. A,B,A,C,B becomes A,B,C,B after the first round and A,B,C after the second. The
// array itself keeps its size.
void RemoveDuplicateLabels(CategoryLabel* labels, int32_t* count) {
  for (int32_t i = 0; i < *count; i++) {
    int32_t kept = i + 1;
    for (int32_t j = i + 1; j < *count; j++) {
      if (WStrCmp(labels[j], labels[i]) == 0) continue;
      if (kept != j) WStrCopy(labels[kept], kCategoryLabelChars, labels[j]);
      kept++;
    }
    *count = kept;
  }
}
