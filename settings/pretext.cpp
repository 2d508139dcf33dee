#include "settings/pretext.h"

#include "common/message_dialog.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/user.h"
#include "settings/settings_volume.h"

const WCHAR kSubjectPretextDB[] = u"subjectpretext";
const WCHAR kLocationPretextDB[] = u"locationpretext";

namespace {

enum FindResult { kReadFailed = -1, kNotFound = 0, kFound = 1 };

// Reads up to count records for one whose key property equals text.
FindResult FindRecordWithText(HANDLE database, DWORD count, CEPROPID key, const WCHAR* text, CEOID* record) {
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  FindResult result = kNotFound;
  for (DWORD i = 0; i < count && result == kNotFound; i++) {
    WORD properties = 0;
    CEOID read = ReadNextRecord(database, &buffer, &size, &properties);
    if (!read) {
      result = kReadFailed;
      break;
    }
    const CEPROPVAL* values = (const CEPROPVAL*)buffer;
    for (WORD p = 0; p < properties; p++)
      if (values[p].propid == key && WStrCmp(values[p].val.lpwstr, text) == 0) {
        *record = read;
        result = kFound;
      }
  }
  LocalFree(buffer);
  return result;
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

void ClosePretext(CEGUID* volume, HANDLE db) {
  CloseHandle(db);
  UnmountVolume(volume);
}

void LoadPretextInto(HWND control, UINT addMessage, const WCHAR* database) {
  CEGUID volume;
  DWORD count = 0;
  HANDLE db = OpenPretext(&volume, database, &count, u"loadPreTextToLB(): Error in call to OpenCreateDB");
  if (!db) return;
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  for (DWORD i = 0; i < count; i++) {
    WORD properties = 0;
    if (!ReadNextRecord(db, &buffer, &size, &properties)) {
      ShowMessage(nullptr, u"loadPreTextToLB(): Failed to read record", u"error", 0);
      break;
    }
    const CEPROPVAL* values = (const CEPROPVAL*)buffer;
    for (WORD p = 0; p < properties; p++)
      if (values[p].propid == kPropPretext) SendMessageW(control, addMessage, 0, (LPARAM)values[p].val.lpwstr);
  }
  LocalFree(buffer);
  ClosePretext(&volume, db);
}

}  // namespace

int savePreTextToDB(const WCHAR* text, const WCHAR* database) {
  CEGUID volume;
  DWORD count = 0;
  HANDLE db = OpenPretext(&volume, database, &count, u"savePreTextToDB(): Error in call to OpenCreateDB");
  if (!db) return 0;
  CEOID record = 0;
  FindResult found = FindRecordWithText(db, count, kPropPretext, text, &record);
  int added = 0;
  if (found == kReadFailed) {
    ShowMessage(nullptr, u"savePreTextToDB(): Failed to read record", u"error", 0);
  } else if (found == kNotFound) {
    CEPROPVAL value = {};
    value.propid = kPropPretext;
    value.val.lpwstr = (LPWSTR)text;
    CEOID written = CeWriteRecordProps(db, 0, 1, &value);
    reportWriteError(written);
    added = written ? 1 : 0;
  }
  ClosePretext(&volume, db);
  return added;
}

int deletePreTextFromDB(const WCHAR* text, const WCHAR* database) {
  CEGUID volume;
  DWORD count = 0;
  HANDLE db = OpenPretext(&volume, database, &count, u"savePreTextToDB(): Error in call to OpenCreateDB");
  if (!db) return 0;
  CEOID record = 0;
  FindResult found = FindRecordWithText(db, count, kPropPretext, text, &record);
  if (found == kReadFailed) ShowMessage(nullptr, u"savePreTextToDB(): Failed to read record", u"error", 0);
  int deleted = found == kFound && CeDeleteRecord(db, record) ? 1 : 0;
  ClosePretext(&volume, db);
  return deleted;
}

void loadPreTextToLB(HWND listBox, const WCHAR* database) { LoadPretextInto(listBox, LB_ADDSTRING, database); }

void loadPreTextToCB(HWND comboBox, const WCHAR* database) { LoadPretextInto(comboBox, CB_ADDSTRING, database); }
