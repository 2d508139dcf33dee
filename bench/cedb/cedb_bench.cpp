// Record databases: reading a database in sort order as it grows, the mount
// every settings operation starts with, and one durable record write.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/cedb/cedb.h"

namespace {

// The one property the constructor puts in each record, and also the key the database is sorted
// by. The same id therefore has to appear in the sort spec at creation, in the open call and in
// each write: a handle opened on another order would not walk the records by this text.
const CEPROPID kText = 0xD001F;

// Mounts a volume in a folder of its own, creates a database with one sort order and fills it with
// the given number of records; zero leaves it empty. The destructor goes backwards: database
// handle, mount, then the folder with what is in it.
struct BenchVolume {
  explicit BenchVolume(int records) {
    // A writable array, because mkdtemp replaces the X's in place; the name is then copied into
    // folder, which outlives the array.
    char pattern[] = "/tmp/tbx-cedb-bench-XXXXXX";
    folder = mkdtemp(pattern);
    Device().folder = folder;
    CeMountDBVol(&volume, u"\\bench.vol", OPEN_ALWAYS);
    CEDBASEINFO info = {};
    info.dwFlags = CEDB_VALIDCREATE;
    WStrCopy(info.szDbaseName, CEDB_MAXDBASENAMELEN, u"subjectpretext");
    info.wNumSortOrder = 1;
    info.rgSortSpecs[0] = SORTORDERSPEC{kText, 0};
    oid = CeCreateDatabaseEx(&volume, &info);
    db = CeOpenDatabaseEx(&volume, &oid, nullptr, kText, CEDB_AUTOINCREMENT, nullptr);
    unsigned seed = 1;
    for (int i = 0; i < records; i++) {
      // A fixed seed and unsigned arithmetic, which wraps by definition, give the same texts in
      // each run. The first step yields 1103527590, so the first record reads "pretext 27590". The
      // numbers come in no sorted order, and two records may share one.
      seed = seed * 1103515245 + 12345;
      std::u16string text = u"pretext " + Utf8ToWide(std::to_string(seed % 100000));
      CEPROPVAL value = {};
      value.propid = kText;
      value.val.lpwstr = text.data();
      CeWriteRecordProps(db, 0, 1, &value);
    }
  }
  ~BenchVolume() {
    CloseHandle(db);
    CeUnmountDBVol(&volume);
    std::filesystem::remove_all(folder);
  }
  std::string folder;
  CEGUID volume;
  CEOID oid = 0;
  HANDLE db = nullptr;
};

void ReadAllInSortOrder(benchmark::State& state) {
  BenchVolume bench((int)state.range(0));
  BYTE* buffer = nullptr;
  DWORD size = 0;
  for (auto _ : state) {
    // CEDB_AUTOINCREMENT moves the handle on after each read, so the inner loop ends at the last
    // record; without this seek the next round would start there and read nothing.
    CeSeekDatabase(bench.db, CEDB_SEEK_BEGINNING, 0, nullptr);
    WORD count = 0;
    int read = 0;
    while (CeReadRecordPropsEx(bench.db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr)) read++;
    benchmark::DoNotOptimize(read);
  }
  // The reads share one buffer, enlarged when a record needs it, so it is freed once after the
  // loop.
  LocalFree(buffer);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadAllInSortOrder)->Arg(64)->Arg(512)->Arg(4096);

// The order is rebuilt after a write; a read loop with writes between pays it each time.
void ReadAfterWrite(benchmark::State& state) {
  BenchVolume bench((int)state.range(0));
  BYTE* buffer = nullptr;
  DWORD size = 0;
  // Writing to this existing record, and not to id 0, keeps the number of records constant while
  // the rounds go on.
  CEOID first = CeSeekDatabase(bench.db, CEDB_SEEK_BEGINNING, 0, nullptr);
  short flip = 0;
  for (auto _ : state) {
    CEPROPVAL value = {};
    value.propid = 0xC0002;
    value.val.iVal = flip++;
    CeWriteRecordProps(bench.db, first, 1, &value);
    CeSeekDatabase(bench.db, CEDB_SEEK_BEGINNING, 0, nullptr);
    WORD count = 0;
    benchmark::DoNotOptimize(CeReadRecordPropsEx(bench.db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr));
  }
  LocalFree(buffer);
}
BENCHMARK(ReadAfterWrite)->Arg(64)->Arg(4096);

void MountAndUnmount(benchmark::State& state) {
  BenchVolume bench((int)state.range(0));
  for (auto _ : state) {
    CEGUID again;
    CeMountDBVol(&again, u"\\bench.vol", OPEN_ALWAYS);
    CeUnmountDBVol(&again);
  }
}
// The bench keeps one mount of its own, so this measures a second mount;
// MountFresh below measures the file being opened and checked.
BENCHMARK(MountAndUnmount)->Arg(64);

void MountFresh(benchmark::State& state) {
  BenchVolume bench((int)state.range(0));
  CloseHandle(bench.db);
  // Cleared so that the destructor does not close the same handle a second time.
  bench.db = nullptr;
  CeUnmountDBVol(&bench.volume);
  for (auto _ : state) {
    CEGUID volume;
    CeMountDBVol(&volume, u"\\bench.vol", OPEN_ALWAYS);
    CeUnmountDBVol(&volume);
  }
  // Mounted again so that the destructor's unmount has a mount to match.
  CeMountDBVol(&bench.volume, u"\\bench.vol", OPEN_ALWAYS);
}
BENCHMARK(MountFresh)->Arg(64)->Arg(4096);

void WriteRecord(benchmark::State& state) {
  BenchVolume bench(0);
  for (auto _ : state) {
    CEPROPVAL value = {};
    value.propid = kText;
    value.val.lpwstr = (LPWSTR)u"Meet with ";
    // Record id 0 asks for a new record, so the database starts empty and grows by one with each
    // round.
    benchmark::DoNotOptimize(CeWriteRecordProps(bench.db, 0, 1, &value));
  }
}
BENCHMARK(WriteRecord);

}  // namespace
