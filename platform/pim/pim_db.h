// The store's SQLite file, DIR/pim.db: appointments with their patterns,
// exceptions and recipients, contacts, folder properties and the change log
// that tells other processes what changed. Every write is one transaction.
// Not locked here: the store serialises its calls.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/sqlite_db.h"
#include "platform/base/types.h"
#include "platform/pim/records.h"
#include "platform/pim/restriction.h"

namespace pim {

// A prepared statement of the cache, reset when its use ends so that no
// read stays open (a pending read would pin this connection to an old
// snapshot and hide other processes' changes).
class StatementUse {
 public:
  explicit StatementUse(SqliteStatement* st) : st_(st) {}
  ~StatementUse() { st_->reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  operator SqliteStatement&() { return *st_; }
  SqliteStatement& bind(int i, int64_t v) { return st_->bind(i, v); }
  SqliteStatement& bind(int i, double v) { return st_->bind(i, v); }
  SqliteStatement& bindText(int i, std::string_view v) { return st_->bindText(i, v); }
  SqliteStatement& bindBlob(int i, const void* d, size_t n) { return st_->bindBlob(i, d, n); }
  int step() { return st_->step(); }
  void reset() { st_->reset(); }
  int64_t columnInt(int c) const { return st_->columnInt(c); }
  double columnDouble(int c) const { return st_->columnDouble(c); }
  std::string columnText(int c) const { return st_->columnText(c); }
  bool columnIsNull(int c) const { return st_->columnIsNull(c); }

 private:
  SqliteStatement* st_;
};

// A recurring series as the store keeps it in memory between queries.
struct CachedSeries {
  std::shared_ptr<const AppointmentRecord> record;  // whole, with every exception
  int64_t first = 0, last = 0;  // the days it or a changed occurrence can touch
  int64_t lastDay = -1;         // the day of its last occurrence (LastDay)
  int64_t span = 1;             // days from an occurrence's start day past its end day
};

class PimDb {
 public:
  // Creates the file and its schema when missing. False when the file
  // cannot be opened or is not a store.
  bool Open(const std::string& hostPath);
  bool IsOpen() const { return db_.isOpen(); }
  // The connection, for tables kept beside the store (a calendar server's
  // sync state) and written in the same transactions as the appointments.
  SqliteDb& Sql() { return db_; }

  // Several reads as one snapshot (and one lock of the file): a query's
  // statements see the same saves.
  class ReadSnapshot {
   public:
    explicit ReadSnapshot(PimDb& db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

   private:
    PimDb& db_;
    bool began_ = false;
  };

  bool LoadAppointment(long oid, AppointmentRecord* record);
  // Assigns a new identifier when record->oid is 0. Writes the row, its
  // recipients and exceptions, and a change-log entry.
  bool SaveAppointment(AppointmentRecord* record, int64_t origin);
  // Many at once, in one transaction (imports): the deletes first, then the
  // saves; all done or none.
  bool SaveAppointments(std::vector<AppointmentRecord>* records, int64_t origin,
                        const std::vector<long>& deletes = {});
  // Writes one exception of a series (a changed or a deleted occurrence).
  bool SaveException(long seriesOid, const ExceptionRecord& exception, int64_t origin);
  bool DeleteAppointment(long oid, int64_t origin);
  bool LoadRecipients(long oid, std::vector<RecipientRecord>* recipients);
  // Every appointment's identity, as (uid, oid).
  void Uids(std::vector<std::pair<std::string, long>>* out);
  void ReadExceptions(long oid, std::vector<ExceptionRecord>* out);

  // Plain appointments touching the window, by identifier: whole, or listed
  // (AppointmentRecord::listed).
  void PlainInWindow(const DayWindow& window, std::vector<AppointmentRecord>* out, bool listed = false);
  // Reads what a listed read left out; false when the appointment is gone.
  bool CompleteListed(AppointmentRecord* record);
  // Recurring series whose days or changed occurrences may reach the window,
  // in the order of their first days; with withOccurrence only those with a
  // day of their pattern near it or an exception in it.
  void SeriesInWindow(const DayWindow& window, std::vector<CachedSeries>* out, bool withOccurrence = true);
  void AllSeries(std::vector<CachedSeries>* out);

  bool LoadContact(long oid, ContactRecord* record);
  bool SaveContact(ContactRecord* record, int64_t origin);
  bool DeleteContact(long oid, int64_t origin);
  void AllContacts(std::vector<ContactRecord>* out);

  // The categories text of an appointment (olFolderCalendar) or a contact
  // (olFolderContacts); empty when there is none.
  std::u16string CategoriesOf(int folder, long oid);
  // How many appointments and contacts carry the label (a piece of their
  // categories text, spaces around it ignored).
  void CountCarrying(const std::u16string& label, long* appointments, long* contacts);

  // Folder properties: texts and numbers alike, kept as text.
  bool GetFolderProperty(int folder, DWORD propid, std::u16string* value);
  bool SetFolderProperty(int folder, DWORD propid, const std::u16string& value);

  int64_t LastChange();
  void ChangesAfter(int64_t sequence, std::vector<ChangeEntry>* out);

 private:
  bool CreateSchema();
  bool AddUids();
  bool AddNotesFlag();
  bool HasColumn(const char* table, const char* column);
  std::string UidOf(long oid);
  bool DeleteInTransaction(long oid, int64_t origin);
  int64_t NextOid();
  bool LogChange(long oid, int folder, int kind, int64_t origin);
  bool WriteAppointment(const AppointmentRecord& record, bool insert);
  bool SaveInTransaction(AppointmentRecord* record, int64_t origin);
  bool ReplaceChildren(const AppointmentRecord& record, bool created = false);

  // Statements are prepared once per connection.
  StatementUse Prepare(const std::string& sql);
  bool Exists(const char* table, long oid);

  void RefreshSeries();
  static bool HasOccurrence(const CachedSeries& series, const DayWindow& window);

  SqliteDb db_;
  std::map<std::string, std::unique_ptr<SqliteStatement>> statements_;
  std::vector<CachedSeries> series_;
  bool seriesLoaded_ = false;
  int64_t seriesDataVersion_ = -1;
  uint64_t writes_ = 0, seriesWrites_ = 0;
};

}  // namespace pim
