/*
 * Keeps lists of texts in databases of the settings volume, one record per text, and copies them
 * into list and combo boxes. Adding and deleting share one step that opens the database and
 * searches it for the exact text, and they change a record only when that search gave a definite
 * answer. Each operation mounts and unmounts the volume for itself.
 */
#include "settings/pretext.h"

#include "common/message_dialog.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/user.h"
#include "settings/settings_volume.h"

const WCHAR kSubjectPretextDB[] = u"subjectpretext";
const WCHAR kLocationPretextDB[] = u"locationpretext";

namespace {

// A failed read is kept apart from an absent text because saving may add a record only when the
// text is known to be missing.
enum FindResult { kReadFailed = -1, kNotFound = 0, kFound = 1 };

// Reads up to count records for one whose key property equals text.
FindResult FindRecordWithText(HANDLE database, DWORD count, CEPROPID key, const WCHAR* text, CEOID* record) {
  FindResult result = kNotFound;
  const bool read = ForEachRecord(database, count, nullptr, [&](CEOID id, const CEPROPVAL* values, WORD properties, DWORD) {
    for (WORD p = 0; p < properties; p++)
      if (values[p].propid == key && WStrCmp(values[p].val.lpwstr, text) == 0) {
        *record = id;
        result = kFound;
      }
    // Stops at the first match. Without one, *record is left untouched, so callers set it
    // beforehand.
    return result == kNotFound;
  });
  return read ? result : kReadFailed;
}

// Mounts and opens the pretext database; nullptr (after the caller's
// message, volume unmounted) when that fails.
HANDLE OpenPretext(CEGUID* volume, const WCHAR* database, DWORD* count, const WCHAR* openFailedText) {
  if (!mountVolume(volume)) return nullptr;
  CEOID id = 0;
  HANDLE db = OpenCreateDB(volume, &id, nullptr, count, database, kPropPretext);
  if (!db) {
    ShowMessage(nullptr, openFailedText, u"Error", 0);
    UnmountVolume(volume);
  }
  return db;
}

// The database handle has to go before the volume it was opened on.
void ClosePretext(CEGUID* volume, HANDLE db) {
  CloseHandle(db);
  UnmountVolume(volume);
}

// List and combo boxes differ only in the message, since both add strings take the text in lParam.
// The control is not cleared first: filling it twice shows the texts twice. If the database cannot
// be opened, the control is left as it was.
void LoadPretextInto(HWND control, UINT addMessage, const WCHAR* database) {
  CEGUID volume;
  DWORD count = 0;
  HANDLE db = OpenPretext(&volume, database, &count, u"loadPreTextToLB(): Error in call to OpenCreateDB");
  if (!db) return;
  ForEachRecord(db, count, u"loadPreTextToLB(): Failed to read record",
                [&](CEOID, const CEPROPVAL* values, WORD properties, DWORD) {
                  for (WORD p = 0; p < properties; p++)
                    if (values[p].propid == kPropPretext)
                      SendMessageW(control, addMessage, 0, (LPARAM)values[p].val.lpwstr);
                  return true;
                });
  ClosePretext(&volume, db);
}

// Opens the pretext database and looks for text in it; nullptr when it
// cannot be opened. A failed read is reported here.
HANDLE OpenAndFindPretext(CEGUID* volume, const WCHAR* database, const WCHAR* text, FindResult* found,
                          CEOID* record) {
  DWORD count = 0;
  HANDLE db = OpenPretext(volume, database, &count, u"savePreTextToDB(): Error in call to OpenCreateDB");
  // Here *found and *record keep the values the caller gave them.
  if (!db) return nullptr;
  *found = FindRecordWithText(db, count, kPropPretext, text, record);
  if (*found == kReadFailed) ShowMessage(nullptr, u"savePreTextToDB(): Failed to read record", u"error", 0);
  // The handle comes back even after a failed read, so the caller must still close it and must
  // look at *found before acting.
  return db;
}

}  // namespace

int savePreTextToDB(const WCHAR* text, const WCHAR* database) {
  CEGUID volume;
  FindResult found = kNotFound;
  CEOID record = 0;
  HANDLE db = OpenAndFindPretext(&volume, database, text, &found, &record);
  if (!db) return 0;
  int added = 0;
  // A text already stored and a failed read both skip the write and return 0.
  if (found == kNotFound) {
    CEPROPVAL value = {};
    value.propid = kPropPretext;
    value.val.lpwstr = (LPWSTR)text;
    // Id 0 asks for a new record; the result is its id, or 0 on failure.
    CEOID written = CeWriteRecordProps(db, 0, 1, &value);
    reportWriteError(written);
    added = written ? 1 : 0;
  }
  ClosePretext(&volume, db);
  return added;
}

int deletePreTextFromDB(const WCHAR* text, const WCHAR* database) {
  CEGUID volume;
  FindResult found = kNotFound;
  CEOID record = 0;
  HANDLE db = OpenAndFindPretext(&volume, database, text, &found, &record);
  if (!db) return 0;
  // The record id is meaningful only after a match, so the delete is tried only then, and 1 also
  // requires that it succeeded.
  int deleted = found == kFound && CeDeleteRecord(db, record) ? 1 : 0;
  ClosePretext(&volume, db);
  return deleted;
}

void loadPreTextToLB(HWND listBox, const WCHAR* database) { LoadPretextInto(listBox, LB_ADDSTRING, database); }

void loadPreTextToCB(HWND comboBox, const WCHAR* database) { LoadPretextInto(comboBox, CB_ADDSTRING, database); }
