/*
 * Counts and reads the appointment rows of a span of days straight through SQLite. The constructor
 * copies pim.db into floor.db and adds two indexes to the copy; Scan then runs one query for plain
 * rows and one for series, and ReadRows fetches every column of both. Prepared statements are kept
 * per column list, so only the first Scan with a list pays for preparing them. A failure to open,
 * copy, index or prepare aborts the program.
 */
#include "bench/views/bare_floor.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The header's extern declarations give these constants external linkage; without them a const at
// this level would be private to this file.
const char kMonthColumns[] = "start, end, all_day, busy, categories";
const char kYearColumns[] = "start, end, all_day, categories";
const char kDayColumns[] = "oid, start, end, all_day, subject, location, categories, body, reminder_set";

namespace {

// What a series row adds: its pattern.
const char kRuleColumns[] =
    "r_kind, r_start, r_end, r_no_end, r_occurrences, r_start_time, r_duration, r_interval, r_mask, r_day, "
    "r_instance, r_month";

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "floor: %s: %s\n", sql.c_str(), sqlite3_errmsg(db));
    std::abort();
  }
}

// Each row's values as a program would take them: numbers as numbers, texts as bytes.
int ReadRows(sqlite3_stmt* st, int64_t lo, int64_t hi) {
  sqlite3_bind_int64(st, 1, lo);
  sqlite3_bind_int64(st, 2, hi);
  int rows = 0;
  double sink = 0;
  const int columns = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < columns; c++) {
      // Asking for the type first keeps SQLite from converting numbers to text. An empty text adds
      // 0, as its first byte is the terminator.
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(st, c);
        sink += text ? text[0] + sqlite3_column_bytes(st, c) : 0;
      } else {
        sink += sqlite3_column_double(st, c);
      }
    }
    rows++;
  }
  // A reset lets the kept statement run again; the next call binds new days over the old ones.
  sqlite3_reset(st);
  if (sink == -1) std::puts("");  // the values are used
  return rows;
}

}  // namespace

BareFloor::BareFloor(const std::string& folder) : path_(folder + "/floor.db") {
  // VACUUM INTO refuses a target that already has content, so a copy left by an earlier run has to
  // go first.
  std::remove(path_.c_str());
  sqlite3* store = nullptr;
  if (sqlite3_open_v2((folder + "/pim.db").c_str(), &store, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
  Exec(store, "VACUUM INTO '" + path_ + "'");
  sqlite3_close(store);
  if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) std::abort();
  // Both indexes are partial. A query can use one only if its own WHERE repeats the recurring
  // condition, as those in Scan do.
  Exec(db_, "CREATE INDEX floor_start ON appointments(start_day) WHERE recurring = 0");
  Exec(db_, "CREATE INDEX floor_series ON appointments(range_start, range_end) WHERE recurring = 1");
}

BareFloor::~BareFloor() {
  for (auto& entry : statements_) {
    // Statements go before the connection, because sqlite3_close refuses to close while any is
    // open. Finalizing a null one does nothing.
    sqlite3_finalize(entry.second.plain);
    sqlite3_finalize(entry.second.series);
  }
  sqlite3_close(db_);
  std::remove(path_.c_str());
}

int BareFloor::Scan(int64_t lo, int64_t hi, const char* columns) {
  // The map key is the text of the list, not the pointer, so equal lists share their statements.
  Statements& st = statements_[columns];
  if (!st.plain) {
    // INDEXED BY makes the prepare fail if the index cannot serve the query, instead of quietly
    // falling back to a full scan.
    std::string plain = std::string("SELECT ") + columns +
                        " FROM appointments INDEXED BY floor_start WHERE recurring = 0 AND start_day BETWEEN ?1 AND ?2";
    // This is an overlap test: for days 100 to 141, a series ranging over 90 to 120 is read and
    // one beginning on 142 is not.
    std::string series = std::string("SELECT ") + columns + ", " + kRuleColumns +
                         " FROM appointments INDEXED BY floor_series WHERE recurring = 1 AND range_start <= ?2 AND "
                         "range_end >= ?1";
    if (sqlite3_prepare_v2(db_, plain.c_str(), -1, &st.plain, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, series.c_str(), -1, &st.series, nullptr) != SQLITE_OK)
      std::abort();
  }
  return ReadRows(st.plain, lo, hi) + ReadRows(st.series, lo, hi);
}
