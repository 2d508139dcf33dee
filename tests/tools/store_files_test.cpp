// The device folder's store files as pimtool finds them: a file of another
// program, or of a newer version, is refused by name and left as it is, and
// a refused system.db does not keep the appointments from being read; a
// store made before the files were marked is taken and marked.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/program_run.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Runs the statements on a file with plain SQLite (no journal change).
void Sql(const std::string& path, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

int64_t Number(const std::string& path, const char* query) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  int64_t value = -1;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, query, -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    value = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return value;
}

ProgramResult List(const TempDevice& device) {
  return RunTool({PimtoolPath(), "--device", device.path(), "list", "--from", "2024-03-01", "--to", "2024-03-31"});
}

TEST(StoreFiles, AnotherProgramsFileIsRefusedByNameAndLeftAsItIs) {
  const struct {
    const char* file;
    const char* sql;  // made with this; "" for a file of raw bytes
    const char* message;
  } cases[] = {
      {"pim.db", "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine');", "belongs to another program"},
      {"pim.db", "PRAGMA application_id = 1234;", "belongs to another program"},
      {"pim.db", "PRAGMA application_id = 1413634128; PRAGMA user_version = 99;", "was written by a newer version"},
      {"pim.db-wal", "", "has no database file beside it"},
      {"system.db", "CREATE TABLE settings(name, value);", "belongs to another program"},
      {"system.db", "PRAGMA application_id = 1413634131; PRAGMA user_version = 7;", "was written by a newer version"},
      {"system.db", "", "is damaged"},
  };
  for (const auto& c : cases) {
    TempDevice device;
    const std::string path = device.File(c.file);
    if (*c.sql)
      Sql(path, c.sql);
    else
      std::ofstream(path, std::ios::binary) << std::string(4096, '\x37');
    const std::string before = Contents(path);
    ProgramResult r = List(device);
    // Without the registry the appointments are still read.
    const bool registry = std::string(c.file) == "system.db";
    EXPECT_EQ(r.exitCode == 0, registry) << c.file << " " << c.sql << r.err;
    EXPECT_NE(r.err.find(path + " " + c.message), std::string::npos) << r.err;
    EXPECT_EQ(Contents(path), before) << c.file << " " << c.sql;
    EXPECT_FALSE(Exists(path + "-wal") && std::string(c.file) != "pim.db-wal") << c.file;
    if (std::string(c.file) == "pim.db-wal") {
      EXPECT_FALSE(Exists(device.File("pim.db")));
    }
  }
}

TEST(StoreFiles, AStoreFromBeforeTheMarkIsTakenAndMarked) {
  TempDevice device;
  ASSERT_TRUE(Pim(device, {"add", "--subject", "kept", "--start", "2024-03-04 09:00", "--end", "2024-03-04 10:00"}));
  for (const char* file : {"pim.db", "system.db"}) Sql(device.File(file), "PRAGMA application_id = 0; PRAGMA user_version = 0;");
  ProgramResult r = List(device);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "1000\t2024-03-04 09:00\t2024-03-04 10:00\tkept\n");
  EXPECT_EQ(Number(device.File("pim.db"), "PRAGMA application_id"), 0x54425850);
  EXPECT_EQ(Number(device.File("pim.db"), "PRAGMA user_version"), 1);
  EXPECT_EQ(Number(device.File("system.db"), "PRAGMA application_id"), 0x54425853);
}

}  // namespace
