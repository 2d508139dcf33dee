#include "platform/pim/pim_db.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "platform/base/civil_date.h"
#include "platform/base/wstr.h"

namespace pim {

using namespace civil;
namespace {

const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO meta VALUES('next_oid', 1000);"
    "CREATE TABLE IF NOT EXISTS appointments("
    " oid INTEGER PRIMARY KEY,"
    " subject TEXT, location TEXT, categories TEXT, body TEXT, body_ink BLOB,"
    " start REAL, end REAL, all_day INTEGER, busy INTEGER, sensitivity INTEGER,"
    " reminder_set INTEGER, reminder_minutes INTEGER,"
    " start_day INTEGER, end_day INTEGER, span_class INTEGER,"
    " meeting_status INTEGER, recurring INTEGER,"
    " r_kind INTEGER, r_start REAL, r_end REAL, r_no_end INTEGER, r_occurrences INTEGER,"
    " r_start_time REAL, r_duration INTEGER, r_interval INTEGER, r_mask INTEGER,"
    " r_day INTEGER, r_instance INTEGER, r_month INTEGER,"
    " range_start INTEGER, range_end INTEGER, uid TEXT,"
    " has_notes INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS appointments_series ON appointments(range_start, range_end)"
    " WHERE recurring = 1;"
    "CREATE TABLE IF NOT EXISTS exceptions("
    " series INTEGER NOT NULL, original_day INTEGER NOT NULL, deleted INTEGER NOT NULL,"
    " subject TEXT, location TEXT, categories TEXT, body TEXT, body_ink BLOB,"
    " start REAL, end REAL, all_day INTEGER, busy INTEGER, sensitivity INTEGER,"
    " reminder_set INTEGER, reminder_minutes INTEGER,"
    " start_day INTEGER, end_day INTEGER, span_class INTEGER,"
    " PRIMARY KEY(series, original_day));"
    "CREATE TABLE IF NOT EXISTS recipients("
    " appointment INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT, address TEXT,"
    " PRIMARY KEY(appointment, position));"
    "CREATE TABLE IF NOT EXISTS contacts("
    " oid INTEGER PRIMARY KEY, file_as TEXT, company TEXT, email1 TEXT, email2 TEXT, email3 TEXT,"
    " first_name TEXT, middle_name TEXT, last_name TEXT, categories TEXT);"
    "CREATE TABLE IF NOT EXISTS folder_properties("
    " folder INTEGER NOT NULL, propid INTEGER NOT NULL, value TEXT,"
    " PRIMARY KEY(folder, propid));"
    "CREATE TABLE IF NOT EXISTS change_log("
    " sequence INTEGER PRIMARY KEY AUTOINCREMENT, oid INTEGER, folder INTEGER, kind INTEGER,"
    " origin INTEGER);";

// The mark of an appointment store; a file from before the mark has its counter.
const StoreStamp kPimDbStamp = {0x54425850, 1, "SELECT 1 FROM meta WHERE key = 'next_oid'"};

// Made after the columns older stores gain. A plain appointment is found
// through its start day within its span class (span = end day - start day,
// grouped by bit length), so a window query reads only rows that can touch
// the window; the index holds all that a list shows (and the recurring flag
// its query names), so a list reads the index alone and no row of the table.
const char kIndexes[] =
    "DROP INDEX IF EXISTS appointments_plain;"
    "CREATE INDEX IF NOT EXISTS appointments_listed ON appointments(span_class, start_day, end_day,"
    " start, end, all_day, busy, sensitivity, reminder_set, reminder_minutes, has_notes,"
    " subject, location, categories, recurring) WHERE recurring = 0;"
    "CREATE UNIQUE INDEX IF NOT EXISTS appointments_uid ON appointments(uid);";

// The entries other processes may still need; older ones are dropped.
constexpr int64_t kChangeLogKept = 4096;

// The order is fixed by BindFields and ReadFields, which address these columns by position. A new
// column needs changes in both, in kFieldCount, in the schema and in the statements with
// written-out parameter numbers.
const char kFieldColumns[] =
    "subject, location, categories, body, body_ink, start, end, all_day, busy, sensitivity,"
    " reminder_set, reminder_minutes";
constexpr int kFieldCount = 12;  // then start_day, end_day, span_class on writes
// Must list the same columns in the same order as kFieldColumns, because ReadFields reads both.
const char kExceptionFieldColumns[] =
    "e.subject, e.location, e.categories, e.body, e.body_ink, e.start, e.end, e.all_day, e.busy,"
    " e.sensitivity, e.reminder_set, e.reminder_minutes";

// What a list shows of an appointment: the fields but the notes, and
// whether there are notes (all in appointments_listed).
const char kListedFieldColumns[] =
    "subject, location, categories, start, end, all_day, busy, sensitivity, reminder_set,"
    " reminder_minutes, has_notes";

// ReadRule and WriteAppointment rely on this order and on kRuleCount.
const char kRuleColumns[] =
    "meeting_status, recurring, r_kind, r_start, r_end, r_no_end, r_occurrences, r_start_time,"
    " r_duration, r_interval, r_mask, r_day, r_instance, r_month";
constexpr int kRuleCount = 14;

std::string U8(const std::u16string& s) { return WideToUtf8(std::u16string_view(s)); }
std::u16string U16(const std::string& s) { return Utf8ToWide(s); }

// Gives the bit length of a span in days: 0 gives class 0, 1 gives 1, 2 and 3 give 2, 4 to 7 give
// 3.
int SpanClass(int64_t span) {
  int c = 0;
  while (span > 0) {
    c++;
    span >>= 1;
  }
  return c;
}
// The longest span in a class, for example 7 days for class 3. PlainInWindow uses it to decide how
// far before a window a start day can lie.
int64_t MaxSpanOfClass(int c) { return c == 0 ? 0 : ((int64_t)1 << c) - 1; }

// An end before the start is raised to the start day, so the span is never negative: days 40005
// and 40003 are stored as 40005 and 40005.
void DaysOf(const AppointmentFields& f, int64_t* startDay, int64_t* endDay) {
  *startDay = DayOf(f.start);
  *endDay = std::max(*startDay, DayOf(f.end));
}

// Binds the fields and their day columns from index first on.
void BindFields(SqliteStatement& st, int first, const AppointmentFields& f) {
  int64_t startDay, endDay;
  DaysOf(f, &startDay, &endDay);
  // Uses 15 parameters in a row: the 12 fields, then start day, end day and span class. Callers
  // put their own parameters after these.
  st.bindText(first, U8(f.subject))
      .bindText(first + 1, U8(f.location))
      .bindText(first + 2, U8(f.categories))
      .bindText(first + 3, U8(f.body))
      .bindBlob(first + 4, f.bodyInk.data(), f.bodyInk.size())
      .bind(first + 5, f.start)
      .bind(first + 6, f.end)
      .bind(first + 7, (int64_t)f.allDay)
      .bind(first + 8, (int64_t)f.busyStatus)
      .bind(first + 9, (int64_t)f.sensitivity)
      .bind(first + 10, (int64_t)f.reminderSet)
      .bind(first + 11, (int64_t)f.reminderMinutes)
      .bind(first + 12, startDay)
      .bind(first + 13, endDay)
      .bind(first + 14, (int64_t)SpanClass(endDay - startDay));
}

void ReadNotes(const SqliteStatement& st, int first, AppointmentFields* f) {
  f->body = Utf8ToWide(st.columnView(first));
  const char* ink = (const char*)st.columnBlob(first + 1);
  f->bodyInk.assign(ink ? ink : "", ink ? st.columnBytes(first + 1) : 0);
}

// Subject, location and categories, then from `numbers` on start to reminder minutes.
void ReadTextsAndNumbers(const SqliteStatement& st, int first, int numbers, AppointmentFields* f) {
  f->subject = Utf8ToWide(st.columnView(first));
  f->location = Utf8ToWide(st.columnView(first + 1));
  f->categories = Utf8ToWide(st.columnView(first + 2));
  f->start = st.columnDouble(numbers);
  f->end = st.columnDouble(numbers + 1);
  f->allDay = st.columnInt(numbers + 2) != 0;
  f->busyStatus = (long)st.columnInt(numbers + 3);
  f->sensitivity = (long)st.columnInt(numbers + 4);
  f->reminderSet = st.columnInt(numbers + 5) != 0;
  f->reminderMinutes = (long)st.columnInt(numbers + 6);
}

// The fields in the order of kFieldColumns.
void ReadFields(const SqliteStatement& st, int first, AppointmentFields* f) {
  ReadTextsAndNumbers(st, first, first + 5, f);
  ReadNotes(st, first + 3, f);
}

void ReadRule(const SqliteStatement& st, int first, AppointmentRecord* r) {
  r->meetingStatus = (long)st.columnInt(first);
  r->recurring = st.columnInt(first + 1) != 0;
  RecurrenceRule& u = r->rule;
  u.kind = (long)st.columnInt(first + 2);
  u.patternStart = st.columnDouble(first + 3);
  u.patternEnd = st.columnDouble(first + 4);
  u.noEnd = st.columnInt(first + 5) != 0;
  u.occurrences = (long)st.columnInt(first + 6);
  u.startTime = st.columnDouble(first + 7);
  u.duration = (long)st.columnInt(first + 8);
  u.interval = (long)st.columnInt(first + 9);
  u.dayOfWeekMask = (long)st.columnInt(first + 10);
  u.dayOfMonth = (long)st.columnInt(first + 11);
  u.instance = (long)st.columnInt(first + 12);
  u.monthOfYear = (long)st.columnInt(first + 13);
}

// The days a series can touch: from its first occurrence to the end of its
// last, the day of its last occurrence in lastDay.
void SeriesRange(const AppointmentRecord& r, int64_t* first, int64_t* last, int64_t* lastDay) {
  *first = r.recurring ? FirstDay(r.rule) : -1;
  *lastDay = r.recurring ? LastDay(r.rule) : -1;
  if (*first < 0 || *lastDay < 0) {  // a pattern without days shows nothing
    *first = 1;
    *last = 0;
    return;
  }
  *last = *lastDay + (int64_t)std::ceil((r.rule.startTime - std::floor(r.rule.startTime)) +
                                        r.rule.duration / 1440.0);
}

// The condition is pasted into the SQL, so callers pass fixed text and bind their values as
// parameters. This also lets Prepare find the statement again.
std::string SelectAppointments(const char* where) {
  return std::string("SELECT oid, ") + kFieldColumns + ", " + kRuleColumns +
         ", uid FROM appointments WHERE " + where;
}

// Columns follow SelectAppointments: the identifier at 0, fields from 1, the rule from 13 and the
// uid at 27. Exceptions and recipients live in other tables and are not filled here.
void ReadAppointmentRow(const SqliteStatement& st, AppointmentRecord* r) {
  r->oid = (long)st.columnInt(0);
  ReadFields(st, 1, &r->fields);
  ReadRule(st, 1 + kFieldCount, r);
  r->uid = st.columnText(1 + kFieldCount + kRuleCount);
}

// What a listed read leaves out, from the notes on.
const char kUnlistedColumns[] = "body, body_ink, meeting_status, recurring, r_kind, r_start, r_end, r_no_end,"
    " r_occurrences, r_start_time, r_duration, r_interval, r_mask, r_day, r_instance, r_month, uid";

// A new identity: 128 random bits in the usual UUID form.
std::string NewUid() {
  unsigned char b[16];
  sqlite3_randomness(sizeof b, b);
  // These two lines set the version and variant bits of a random UUID, so 122 of the bits stay
  // random. A byte 0xAB becomes 0x4B here, and the third group of the text starts with 4.
  b[6] = (unsigned char)((b[6] & 0x0F) | 0x40);
  b[8] = (unsigned char)((b[8] & 0x3F) | 0x80);
  char text[40];
  std::snprintf(text, sizeof text,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return text;
}

// has_label(text, label): 1 when a piece of the categories text (pieces end
// at commas and line feeds; spaces around them do not count) is the label.
// UTF-8 bytes compare as the UTF-16 texts do.
void HasLabel(sqlite3_context* context, int, sqlite3_value** values) {
  const char* text = (const char*)sqlite3_value_text(values[0]);
  const char* label = (const char*)sqlite3_value_text(values[1]);
  int found = 0;
  const size_t length = label ? std::strlen(label) : 0;
  while (text && label && !found) {
    const char* end = text;
    while (*end && *end != ',' && *end != '\n') end++;
    const char* a = text;
    const char* b = end;
    while (a < b && *a == ' ') a++;
    while (b > a && b[-1] == ' ') b--;
    found = length > 0 && (size_t)(b - a) == length && std::memcmp(a, label, length) == 0;
    text = *end ? end + 1 : nullptr;
  }
  sqlite3_result_int(context, found);
}

}  // namespace

void PimDb::ReadExceptions(long oid, std::vector<ExceptionRecord>* out) {
  std::string sql = std::string("SELECT original_day, deleted, ") + kFieldColumns +
                    " FROM exceptions WHERE series = ?1 ORDER BY original_day";
  // The order by day is part of the result; the series cache lists exceptions in the same order.
  StatementUse st = Prepare(sql.c_str());
  st.bind(1, (int64_t)oid);
  out->clear();
  while (st.step() == SQLITE_ROW) {
    ExceptionRecord e;
    e.originalDay = st.columnInt(0);
    e.deleted = st.columnInt(1) != 0;
    ReadFields(st, 2, &e.fields);
    out->push_back(std::move(e));
  }
}


PimDb::ReadSnapshot::ReadSnapshot(PimDb& db) : db_(db) {
  // SQLite doesn't nest transactions. If one is already open, the snapshot takes part in it and
  // leaves its end to the owner; began_ records which case applies.
  if (sqlite3_get_autocommit(db_.db_.handle())) began_ = db_.db_.exec("BEGIN") == SQLITE_OK;
}

PimDb::ReadSnapshot::~ReadSnapshot() {
  if (began_) db_.db_.exec("COMMIT");
}

bool PimDb::Open(const std::string& hostPath) {
  statements_.clear();
  series_.clear();
  seriesLoaded_ = false;
  const int rc = db_.open(hostPath, true, &kPimDbStamp);
  if (rc != SQLITE_OK) {
    // A refused file has been named already.
    if (rc != SQLITE_FORMAT) std::fprintf(stderr, "%s cannot be opened: %s\n", hostPath.c_str(), sqlite3_errstr(rc));
    return false;
  }
  // Lists read the covering index alone, in order: two megabytes of pages
  // hold a year of a big calendar's index, and a long read holds no more.
  db_.exec("PRAGMA cache_size = -2048");
  if (sqlite3_create_function(db_.handle(), "has_label", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, HasLabel,
                              nullptr, nullptr) != SQLITE_OK ||
      !CreateSchema()) {
    db_.close();
    return false;
  }
  return true;
}

bool PimDb::CreateSchema() {
  SqliteTransaction tx(db_);
  return db_.exec(kSchema) == SQLITE_OK && AddUids() && AddNotesFlag() && db_.exec(kIndexes) == SQLITE_OK &&
         tx.commit() == SQLITE_OK;
}

bool PimDb::HasColumn(const char* table, const char* column) {
  SqliteStatement has(db_.handle(), "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
  has.bindText(1, table).bindText(2, column);
  return has.step() == SQLITE_ROW;
}

// A store made before lists read the index alone gets its notes flags, once.
bool PimDb::AddNotesFlag() {
  return HasColumn("appointments", "has_notes") ||
         db_.exec("ALTER TABLE appointments ADD COLUMN has_notes INTEGER NOT NULL DEFAULT 0;"
                  "UPDATE appointments SET has_notes = ifnull(length(body), 0) > 0 OR ifnull(length(body_ink), 0) > 0") == SQLITE_OK;
}

// A store made before appointments had identities gets the column, and each
// appointment its identity, once.
bool PimDb::AddUids() {
  if (HasColumn("appointments", "uid")) return true;
  if (db_.exec("ALTER TABLE appointments ADD COLUMN uid TEXT") != SQLITE_OK) return false;
  SqliteStatement rows(db_.handle(), "SELECT oid FROM appointments");
  SqliteStatement set(db_.handle(), "UPDATE appointments SET uid = ?1 WHERE oid = ?2");
  while (rows.step() == SQLITE_ROW) {
    set.reset();
    set.bindText(1, NewUid()).bind(2, rows.columnInt(0));
    if (set.step() != SQLITE_DONE) return false;
  }
  return true;
}

// Identifiers come from a counter that only grows, so a removed item's
// identifier is never given again.
int64_t PimDb::NextOid() {
  // Has to run in the same transaction as the insert that uses the number, so that counter and row
  // are committed together. A return of 0 means failure, which is why 0 can also mark an unsaved
  // record.
  StatementUse read = Prepare("SELECT value FROM meta WHERE key = 'next_oid'");
  if (read.step() != SQLITE_ROW) return 0;
  int64_t oid = read.columnInt(0);
  // Identifiers must fit in a signed 32-bit number. When the range is used up, creating fails
  // instead of wrapping round.
  if (oid <= 0 || oid >= INT32_MAX) return 0;
  StatementUse write = Prepare("UPDATE meta SET value = ?1 WHERE key = 'next_oid'");
  write.bind(1, oid + 1);
  return write.step() == SQLITE_DONE ? oid : 0;
}

bool PimDb::LogChange(long oid, int folder, int kind, int64_t origin) {
  // Called inside the caller's transaction, so an entry appears only if its change is committed.
  // AUTOINCREMENT doesn't reuse numbers, which lets readers use the last sequence they saw as a
  // bookmark.
  StatementUse st = Prepare("INSERT INTO change_log(oid, folder, kind, origin) VALUES(?1, ?2, ?3, ?4)");
  st.bind(1, (int64_t)oid).bind(2, (int64_t)folder).bind(3, (int64_t)kind).bind(4, origin);
  if (st.step() != SQLITE_DONE) return false;
  int64_t last = sqlite3_last_insert_rowid(db_.handle());
  // At sequence 4352 the entries up to 256 are deleted and 4096 remain. Trimming on each 256th
  // number saves a delete at every write, at the price of up to 255 extra entries in between.
  if (last % 256 == 0) {  // trim now and then
    StatementUse trim = Prepare("DELETE FROM change_log WHERE sequence <= ?1");
    trim.bind(1, last - kChangeLogKept);
    return trim.step() == SQLITE_DONE;
  }
  return true;
}

// The map owns the statement and the returned object only points to it. Two uses of the same SQL
// at once would share one cursor and one set of values, so don't nest them.
StatementUse PimDb::Prepare(const std::string& sql) {
  std::unique_ptr<SqliteStatement>& st = statements_[sql];
  if (!st) st = std::make_unique<SqliteStatement>(db_.handle(), sql.c_str());
  return StatementUse(st.get());
}

bool PimDb::Exists(const char* table, long oid) {
  // A table name can't be bound as a parameter and is pasted in; pass fixed names only.
  std::string sql = std::string("SELECT 1 FROM ") + table + " WHERE oid = ?1";
  StatementUse st = Prepare(sql);
  st.bind(1, (int64_t)oid);
  return st.step() == SQLITE_ROW;
}

bool PimDb::WriteAppointment(const AppointmentRecord& r, bool insert) {
  // A removed appointment stays removed: its identifier is not written again.
  if (!insert && !Exists("appointments", r.oid)) return false;
  std::string sql = std::string(insert ? "INSERT" : "REPLACE") +
                    " INTO appointments(" + kFieldColumns +
                    ", start_day, end_day, span_class, " + kRuleColumns +
                    ", range_start, range_end, uid, has_notes, oid) VALUES(";
  const int count = kFieldCount + 3 + kRuleCount + 5;
  for (int i = 1; i <= count; i++) {
    sql += '?';
    sql += std::to_string(i);
    sql += i < count ? ',' : ')';
  }
  StatementUse st = Prepare(sql.c_str());
  BindFields(st, 1, r.fields);
  const RecurrenceRule& u = r.rule;
  int i = kFieldCount + 4;
  st.bind(i, (int64_t)r.meetingStatus)
      .bind(i + 1, (int64_t)r.recurring)
      .bind(i + 2, (int64_t)u.kind)
      .bind(i + 3, u.patternStart)
      .bind(i + 4, u.patternEnd)
      .bind(i + 5, (int64_t)u.noEnd)
      .bind(i + 6, (int64_t)u.occurrences)
      .bind(i + 7, u.startTime)
      .bind(i + 8, (int64_t)u.duration)
      .bind(i + 9, (int64_t)u.interval)
      .bind(i + 10, (int64_t)u.dayOfWeekMask)
      .bind(i + 11, (int64_t)u.dayOfMonth)
      .bind(i + 12, (int64_t)u.instance)
      .bind(i + 13, (int64_t)u.monthOfYear);
  int64_t first, last, lastDay;
  SeriesRange(r, &first, &last, &lastDay);
  const bool notes = !r.fields.body.empty() || !r.fields.bodyInk.empty();
  st.bind(i + 14, first).bind(i + 15, last).bindText(i + 16, r.uid).bind(i + 17, (int64_t)notes)
      .bind(i + 18, (int64_t)r.oid);
  return st.step() == SQLITE_DONE;
}

// Stored recipients and exceptions are replaced by exactly what the record holds. Saving an
// existing appointment whose recipients were not loaded would therefore delete them; load them
// first.
bool PimDb::ReplaceChildren(const AppointmentRecord& r, bool created) {
  // A new appointment has no children to clear.
  StatementUse clearRecipients = Prepare("DELETE FROM recipients WHERE appointment = ?1");
  clearRecipients.bind(1, (int64_t)r.oid);
  if (!created && clearRecipients.step() != SQLITE_DONE) return false;
  StatementUse addRecipient = Prepare("INSERT INTO recipients VALUES(?1, ?2, ?3, ?4)");
  for (size_t i = 0; i < r.recipients.size(); i++) {
    addRecipient.reset();
    // The position keeps the list order, which LoadRecipients restores by sorting on it.
    addRecipient.bind(1, (int64_t)r.oid).bind(2, (int64_t)i)
        .bindText(3, U8(r.recipients[i].name)).bindText(4, U8(r.recipients[i].address));
    if (addRecipient.step() != SQLITE_DONE) return false;
  }
  StatementUse clearExceptions = Prepare("DELETE FROM exceptions WHERE series = ?1");
  clearExceptions.bind(1, (int64_t)r.oid);
  if (!created && clearExceptions.step() != SQLITE_DONE) return false;
  std::string sql = std::string("INSERT INTO exceptions(") + kFieldColumns +
                    ", start_day, end_day, span_class, series, original_day, deleted)"
                    " VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18)";
  StatementUse addException = Prepare(sql.c_str());
  for (const ExceptionRecord& e : r.exceptions) {
    addException.reset();
    BindFields(addException, 1, e.fields);
    // BindFields has filled 1 to 15, so the key and the deleted mark follow at 16 to 18.
    addException.bind(16, (int64_t)r.oid).bind(17, e.originalDay).bind(18, (int64_t)e.deleted);
    if (addException.step() != SQLITE_DONE) return false;
  }
  return true;
}

bool PimDb::SaveInTransaction(AppointmentRecord* r, int64_t origin) {
  // Counted before the outcome is known. A failed save costs one needless reload of the series,
  // whereas a missed count would leave old series in memory.
  writes_++;
  bool created = r->oid == 0;
  long oid = created ? (long)NextOid() : r->oid;
  if (oid == 0) return false;
  // Works on a copy, so the caller's record gets its identifier and uid only when every write has
  // succeeded. The commit is still to come, and the callers undo the assignment if it fails.
  AppointmentRecord row = *r;
  row.oid = oid;
  // An existing appointment passed without a uid keeps the stored one. If no row exists, the uid
  // stays empty and the save fails.
  if (row.uid.empty()) row.uid = created ? NewUid() : UidOf(oid);
  if (row.uid.empty() || !WriteAppointment(row, created) || !ReplaceChildren(row, created) ||
      !LogChange(oid, 9, created ? kCreated : kChanged, origin))
    return false;
  r->oid = oid;
  r->uid = row.uid;
  return true;
}

std::string PimDb::UidOf(long oid) {
  StatementUse st = Prepare("SELECT uid FROM appointments WHERE oid = ?1");
  st.bind(1, (int64_t)oid);
  return st.step() == SQLITE_ROW ? st.columnText(0) : std::string();
}

void PimDb::Uids(std::vector<std::pair<std::string, long>>* out) {
  // Appends to the list without clearing it.
  StatementUse st = Prepare("SELECT uid, oid FROM appointments");
  while (st.step() == SQLITE_ROW) out->emplace_back(st.columnText(0), (long)st.columnInt(1));
}

bool PimDb::SaveAppointment(AppointmentRecord* r, int64_t origin) {
  SqliteTransaction tx(db_);
  long before = r->oid;
  if (SaveInTransaction(r, origin) && tx.commit() == SQLITE_OK) return true;
  // After a failed commit a new record must go back to 0. With the unused identifier it would look
  // like an existing appointment, and the next save would be refused because its row is missing.
  r->oid = before;
  return false;
}

bool PimDb::SaveAppointments(std::vector<AppointmentRecord>* records, int64_t origin,
                             const std::vector<long>& deletes) {
  SqliteTransaction tx(db_);
  std::vector<std::pair<long, std::string>> before;
  // Remembers both identity values, since a failure late in the batch must also undo those already
  // assigned to earlier records.
  for (const AppointmentRecord& r : *records) before.emplace_back(r.oid, r.uid);
  bool ok = true;
  // Deletes come first, so that a record can take over the uid of an appointment removed in the
  // same call without meeting the unique index. After the first failure the remaining steps are
  // skipped.
  for (long oid : deletes) ok = ok && DeleteInTransaction(oid, origin);
  for (AppointmentRecord& r : *records) ok = ok && SaveInTransaction(&r, origin);
  if (ok && tx.commit() == SQLITE_OK) return true;
  for (size_t i = 0; i < records->size(); i++) std::tie((*records)[i].oid, (*records)[i].uid) = before[i];
  return false;
}

bool PimDb::SaveException(long seriesOid, const ExceptionRecord& e, int64_t origin) {
  writes_++;
  SqliteTransaction tx(db_);
  // Writes one exception without rewriting the rest of the series. The key is series and original
  // day, so a second change to the same occurrence replaces the first.
  std::string sql = std::string("REPLACE INTO exceptions(") + kFieldColumns +
                    ", start_day, end_day, span_class, series, original_day, deleted)"
                    " SELECT ?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18"
                    " WHERE EXISTS(SELECT 1 FROM appointments WHERE oid = ?16 AND recurring = 1)";
  StatementUse st = Prepare(sql.c_str());
  BindFields(st, 1, e.fields);
  st.bind(16, (int64_t)seriesOid).bind(17, e.originalDay).bind(18, (int64_t)e.deleted);
  // If the series is gone or no longer recurring, the SELECT yields no row and the count is 0. A
  // replaced row still counts as 1, because SQLite doesn't count the row that REPLACE removes.
  if (st.step() != SQLITE_DONE || sqlite3_changes(db_.handle()) != 1) return false;
  return LogChange(seriesOid, 9, kChanged, origin) && tx.commit() == SQLITE_OK;
}

bool PimDb::DeleteInTransaction(long oid, int64_t origin) {
  writes_++;
  StatementUse st = Prepare("DELETE FROM appointments WHERE oid = ?1");
  st.bind(1, (int64_t)oid);
  // A count of 0 means there was no such appointment. The call then fails without logging, so a
  // repeated delete leaves no second entry.
  if (st.step() != SQLITE_DONE || sqlite3_changes(db_.handle()) != 1) return false;
  // The record carries just the identifier, so there are no recipients or exceptions to write
  // back.
  AppointmentRecord empty;
  empty.oid = oid;
  return ReplaceChildren(empty) && LogChange(oid, 9, kDeleted, origin);
}

bool PimDb::DeleteAppointment(long oid, int64_t origin) {
  SqliteTransaction tx(db_);
  return DeleteInTransaction(oid, origin) && tx.commit() == SQLITE_OK;
}

bool PimDb::LoadRecipients(long oid, std::vector<RecipientRecord>* out) {
  StatementUse st = Prepare("SELECT name, address FROM recipients WHERE appointment = ?1 ORDER BY position");
  st.bind(1, (int64_t)oid);
  out->clear();
  int rc;
  while ((rc = st.step()) == SQLITE_ROW)
    out->push_back({U16(st.columnText(0)), U16(st.columnText(1))});
  // Tells an appointment without recipients, which is a success, from a read that broke off with
  // an error.
  return rc == SQLITE_DONE;
}

bool PimDb::LoadAppointment(long oid, AppointmentRecord* r) {
  StatementUse st = Prepare(SelectAppointments("oid = ?1").c_str());
  st.bind(1, (int64_t)oid);
  if (st.step() != SQLITE_ROW) return false;
  ReadAppointmentRow(st, r);
  ReadExceptions(oid, &r->exceptions);
  return LoadRecipients(oid, &r->recipients);
}

void PimDb::PlainInWindow(const DayWindow& w, std::vector<AppointmentRecord>* out, bool listed) {
  StatementUse top = Prepare("SELECT MAX(span_class) FROM appointments WHERE recurring = 0");
  if (top.step() != SQLITE_ROW || top.columnIsNull(0)) return;
  int maxClass = (int)top.columnInt(0);
  const char kWhere[] = "recurring = 0 AND span_class = ?1 AND start_day BETWEEN ?2 AND ?3 AND end_day >= ?4";
  StatementUse st = Prepare(listed ? std::string("SELECT oid, ") + kListedFieldColumns +
                                         " FROM appointments WHERE " + kWhere
                                   : SelectAppointments(kWhere));
  for (int c = 0; c <= maxClass; c++) {
    st.reset();
    st.bind(1, (int64_t)c).bind(2, w.lo - MaxSpanOfClass(c)).bind(3, w.hi).bind(4, w.lo);
    while (st.step() == SQLITE_ROW) {
      AppointmentRecord& r = out->emplace_back();
      if (!listed) {
        ReadAppointmentRow(st, &r);
        continue;
      }
      r.oid = (long)st.columnInt(0);
      ReadTextsAndNumbers(st, 1, 4, &r.fields);
      r.listed = true;
      r.listedNotes = st.columnInt(11) != 0;
    }
  }
}

bool PimDb::CompleteListed(AppointmentRecord* r) {
  StatementUse st = Prepare(std::string("SELECT ") + kUnlistedColumns + " FROM appointments WHERE oid = ?1");
  st.bind(1, (int64_t)r->oid);
  if (st.step() != SQLITE_ROW) return false;
  ReadNotes(st, 0, &r->fields);
  ReadRule(st, 2, r);
  r->uid = st.columnText(2 + kRuleCount);
  r->listed = false;
  return true;
}

bool PimDb::HasOccurrence(const CachedSeries& c, const DayWindow& w) {
  std::vector<int64_t> day;
  OccurrenceDays(c.record->rule, std::max<int64_t>(w.lo - c.span, 0), std::min<int64_t>(w.hi, kLastSerial),
                 c.lastDay, &day, 1);
  if (!day.empty()) return true;
  for (const ExceptionRecord& e : c.record->exceptions)
    if (!e.deleted && DayOf(e.fields.start) <= w.hi && std::max(DayOf(e.fields.start), DayOf(e.fields.end)) >= w.lo)
      return true;
  return false;
}

// Series are few and read by every query: they are kept in memory, read
// again after a write through this connection or another's (data_version).
void PimDb::RefreshSeries() {
  StatementUse version = Prepare("PRAGMA data_version");
  const int64_t dataVersion = version.step() == SQLITE_ROW ? version.columnInt(0) : -1;
  if (seriesLoaded_ && dataVersion == seriesDataVersion_ && writes_ == seriesWrites_) return;
  series_.clear();
  // Each record is made once, where the cache keeps it.
  std::map<long, std::shared_ptr<AppointmentRecord>> byOid;
  {
    StatementUse st = Prepare(SelectAppointments("recurring = 1"));
    while (st.step() == SQLITE_ROW) {
      auto r = std::make_shared<AppointmentRecord>();
      ReadAppointmentRow(st, r.get());
      byOid[r->oid] = std::move(r);
    }
  }
  {
    StatementUse st = Prepare(std::string("SELECT e.series, e.original_day, e.deleted, ") +
                              kExceptionFieldColumns +
                              " FROM exceptions e ORDER BY e.series, e.original_day");
    while (st.step() == SQLITE_ROW) {
      auto series = byOid.find((long)st.columnInt(0));
      if (series == byOid.end()) continue;
      ExceptionRecord e;
      e.originalDay = st.columnInt(1);
      e.deleted = st.columnInt(2) != 0;
      ReadFields(st, 3, &e.fields);
      series->second->exceptions.push_back(std::move(e));
    }
  }
  series_.reserve(byOid.size());
  for (auto& entry : byOid) {
    const AppointmentRecord& r = *entry.second;
    CachedSeries c;
    SeriesRange(r, &c.first, &c.last, &c.lastDay);
    // A changed occurrence may have moved anywhere, even outside the pattern's range.
    for (const ExceptionRecord& e : r.exceptions) {
      if (e.deleted) continue;
      c.first = std::min(c.first, DayOf(e.fields.start));
      c.last = std::max(c.last, std::max(DayOf(e.fields.start), DayOf(e.fields.end)));
    }
    c.span = DayOf(r.fields.end) - DayOf(r.fields.start) + 1;
    c.record = std::move(entry.second);
    series_.push_back(std::move(c));
  }
  std::stable_sort(series_.begin(), series_.end(),
                   [](const CachedSeries& a, const CachedSeries& b) { return a.first < b.first; });
  seriesLoaded_ = true;
  seriesDataVersion_ = dataVersion;
  seriesWrites_ = writes_;
}

void PimDb::SeriesInWindow(const DayWindow& w, std::vector<CachedSeries>* out, bool withOccurrence) {
  RefreshSeries();
  for (const CachedSeries& c : series_) {
    if (c.first > w.hi) break;  // sorted by first day
    if (c.last < w.lo) continue;
    if (withOccurrence && !HasOccurrence(c, w)) continue;
    out->push_back(c);
  }
}

void PimDb::AllSeries(std::vector<CachedSeries>* out) {
  RefreshSeries();
  *out = series_;
}

namespace {
// ReadContact and SaveContact list the members in this same order, and a change must be made in
// all three.
const char kContactColumns[] =
    "file_as, company, email1, email2, email3, first_name, middle_name, last_name, categories";

void ReadContact(const SqliteStatement& st, ContactRecord* c) {
  c->oid = (long)st.columnInt(0);
  std::u16string* fields[] = {&c->fileAs, &c->company, &c->email1, &c->email2, &c->email3,
                              &c->first,  &c->middle,  &c->last,   &c->categories};
  // The identifier is column 0, so the nine texts start at column 1.
  for (int i = 0; i < 9; i++) *fields[i] = U16(st.columnText(i + 1));
}
}  // namespace

bool PimDb::LoadContact(long oid, ContactRecord* c) {
  std::string sql = std::string("SELECT oid, ") + kContactColumns + " FROM contacts WHERE oid = ?1";
  StatementUse st = Prepare(sql.c_str());
  st.bind(1, (int64_t)oid);
  if (st.step() != SQLITE_ROW) return false;
  ReadContact(st, c);
  return true;
}

void PimDb::AllContacts(std::vector<ContactRecord>* out) {
  std::string sql = std::string("SELECT oid, ") + kContactColumns + " FROM contacts ORDER BY oid";
  StatementUse st = Prepare(sql.c_str());
  while (st.step() == SQLITE_ROW) {
    ContactRecord c;
    ReadContact(st, &c);
    out->push_back(std::move(c));
  }
}

bool PimDb::SaveContact(ContactRecord* c, int64_t origin) {
  SqliteTransaction tx(db_);
  bool created = c->oid == 0;
  long oid = created ? (long)NextOid() : c->oid;
  // As with appointments, a contact that was deleted meanwhile is not brought back by REPLACE.
  if (oid == 0 || (!created && !Exists("contacts", oid))) return false;
  std::string sql = std::string(created ? "INSERT" : "REPLACE") + " INTO contacts(oid, " +
                    kContactColumns + ") VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)";
  StatementUse st = Prepare(sql.c_str());
  st.bind(1, (int64_t)oid);
  const std::u16string* fields[] = {&c->fileAs, &c->company, &c->email1, &c->email2, &c->email3,
                                    &c->first,  &c->middle,  &c->last,   &c->categories};
  for (int i = 0; i < 9; i++) st.bindText(i + 2, U8(*fields[i]));
  if (st.step() != SQLITE_DONE || !LogChange(oid, 10, created ? kCreated : kChanged, origin) ||
      tx.commit() != SQLITE_OK)
    return false;
  // Set only after the commit, so a failed save leaves a new contact at 0 and there is nothing to
  // undo. Contacts are not part of the series cache, so writes_ is not counted here.
  c->oid = oid;
  return true;
}

bool PimDb::DeleteContact(long oid, int64_t origin) {
  SqliteTransaction tx(db_);
  StatementUse st = Prepare("DELETE FROM contacts WHERE oid = ?1");
  st.bind(1, (int64_t)oid);
  if (st.step() != SQLITE_DONE || sqlite3_changes(db_.handle()) != 1) return false;
  return LogChange(oid, 10, kDeleted, origin) && tx.commit() == SQLITE_OK;
}

std::u16string PimDb::CategoriesOf(int folder, long oid) {
  StatementUse st = Prepare(folder == 10 ? "SELECT categories FROM contacts WHERE oid = ?1"
                                         : "SELECT categories FROM appointments WHERE oid = ?1");
  st.bind(1, (int64_t)oid);
  return st.step() == SQLITE_ROW ? U16(st.columnText(0)) : u"";
}

void PimDb::CountCarrying(const std::u16string& label, long* appointments, long* contacts) {
  // The substring test leaves only the rows worth splitting.
  const char* tables[] = {
      "SELECT count(*) FROM appointments WHERE instr(categories, ?1) > 0 AND has_label(categories, ?1)",
      "SELECT count(*) FROM contacts WHERE instr(categories, ?1) > 0 AND has_label(categories, ?1)"};
  long* counts[] = {appointments, contacts};
  for (int t = 0; t < 2; t++) {
    StatementUse st = Prepare(tables[t]);
    st.bindText(1, U8(label));
    *counts[t] = st.step() == SQLITE_ROW ? (long)st.columnInt(0) : 0;
  }
}

bool PimDb::GetFolderProperty(int folder, DWORD propid, std::u16string* value) {
  StatementUse st = Prepare("SELECT value FROM folder_properties WHERE folder = ?1 AND propid = ?2");
  st.bind(1, (int64_t)folder).bind(2, (int64_t)propid);
  // Without a stored value the output stays as the caller set it, so a default can be put there
  // beforehand.
  if (st.step() != SQLITE_ROW) return false;
  *value = U16(st.columnText(0));
  return true;
}

bool PimDb::SetFolderProperty(int folder, DWORD propid, const std::u16string& value) {
  // Folder settings make no entry in the change log.
  StatementUse st = Prepare("REPLACE INTO folder_properties VALUES(?1, ?2, ?3)");
  st.bind(1, (int64_t)folder).bind(2, (int64_t)propid).bindText(3, U8(value));
  return st.step() == SQLITE_DONE;
}

int64_t PimDb::LastChange() {
  StatementUse st = Prepare("SELECT MAX(sequence) FROM change_log");
  // On an empty log MAX gives NULL, which reads as 0, so ChangesAfter then starts from the first
  // entry.
  return st.step() == SQLITE_ROW ? st.columnInt(0) : 0;
}

void PimDb::ChangesAfter(int64_t sequence, std::vector<ChangeEntry>* out) {
  // Returns at most 1000 entries, oldest first, and appends them. To get the rest, call again with
  // the sequence of the last entry received.
  StatementUse st = Prepare("SELECT sequence, oid, folder, kind, origin FROM change_log WHERE sequence > ?1 "
                     "ORDER BY sequence LIMIT 1000");
  st.bind(1, sequence);
  while (st.step() == SQLITE_ROW)
    out->push_back({st.columnInt(0), (long)st.columnInt(1), (int)st.columnInt(2),
                    (int)st.columnInt(3), st.columnInt(4)});
}

}  // namespace pim
