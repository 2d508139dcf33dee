// The store's SQLite file, DIR/pim.db: appointments with their patterns,
// exceptions and recipients, contacts, folder properties and the change log
// that tells other processes what changed. Every write is one transaction.
// Not locked here: the store serialises its calls.
#pragma once
#include <string>
#include <vector>

#include "platform/base/sqlite_db.h"
#include "platform/base/types.h"
#include "platform/pim/records.h"
#include "platform/pim/restriction.h"

namespace pim {

class PimDb {
 public:
  // Creates the file and its schema when missing. False when the file
  // cannot be opened or is not a store.
  bool Open(const std::string& hostPath);
  bool IsOpen() const { return db_.isOpen(); }

  bool LoadAppointment(long oid, AppointmentRecord* record);
  // Assigns a new identifier when record->oid is 0. Writes the row, its
  // recipients and exceptions, and a change-log entry.
  bool SaveAppointment(AppointmentRecord* record, int64_t origin);
  // Many at once, in one transaction (imports): all saved or none.
  bool SaveAppointments(std::vector<AppointmentRecord>* records, int64_t origin);
  // Writes one exception of a series (a changed or a deleted occurrence).
  bool SaveException(long seriesOid, const ExceptionRecord& exception, int64_t origin);
  bool DeleteAppointment(long oid, int64_t origin);
  bool LoadRecipients(long oid, std::vector<RecipientRecord>* recipients);

  // Plain appointments touching the window; recurring series whose range
  // touches it (with their exceptions); series having a changed occurrence
  // that touches it. Each list by identifier.
  void PlainInWindow(const DayWindow& window, std::vector<AppointmentRecord>* out);
  void SeriesInWindow(const DayWindow& window, std::vector<AppointmentRecord>* out);
  void SeriesWithExceptionsInWindow(const DayWindow& window, std::vector<long>* oids);

  bool LoadContact(long oid, ContactRecord* record);
  bool SaveContact(ContactRecord* record, int64_t origin);
  bool DeleteContact(long oid, int64_t origin);
  void AllContacts(std::vector<ContactRecord>* out);

  // Folder properties: texts and numbers alike, kept as text.
  bool GetFolderProperty(int folder, DWORD propid, std::u16string* value);
  bool SetFolderProperty(int folder, DWORD propid, const std::u16string& value);

  int64_t LastChange();
  void ChangesAfter(int64_t sequence, std::vector<ChangeEntry>* out);

 private:
  bool CreateSchema();
  int64_t NextOid();
  bool LogChange(long oid, int folder, int kind, int64_t origin);
  bool WriteAppointment(const AppointmentRecord& record, bool insert);
  bool SaveInTransaction(AppointmentRecord* record, int64_t origin);
  bool ReplaceChildren(const AppointmentRecord& record);
  void ReadSeriesRows(SqliteStatement& st, std::vector<AppointmentRecord>* out);

  SqliteDb db_;
};

}  // namespace pim
