// The floor a view's store reads are measured against: a bare SQLite program
// reading the same rows of the same file through an index on the start day,
// with the columns the view shows, and nothing else (no objects, no
// occurrences worked out). It runs on a copy of the store, so that its own
// indexes leave the store as the program keeps it.
#pragma once
#include <cstdint>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class BareFloor {
 public:
  explicit BareFloor(const std::string& folder);
  ~BareFloor();

  // The plain appointments starting on the days from lo to hi (day serials)
  // and the series whose days may reach them, each row with these columns;
  // the number of rows read.
  int Scan(int64_t lo, int64_t hi, const char* columns);

 private:
  struct Statements {
    sqlite3_stmt* plain = nullptr;
    sqlite3_stmt* series = nullptr;
  };
  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Statements> statements_;
};

// The columns the views read: the Month and Year views' busy marks, and the
// Day view's rows (their notes only to know whether there are any).
extern const char kMonthColumns[];
extern const char kYearColumns[];
extern const char kDayColumns[];
