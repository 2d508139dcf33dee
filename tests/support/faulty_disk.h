// A disk under SQLite that fails on request, for fault-injection loops: the
// nth write or sync from the moment it is armed fails as a full disk would
// (a write) or as a failing device would (a sync); everything works again
// after that one failure. While it lives it is the process's default SQLite
// file system, so every store of the device layer writes through it.
//
//   FaultyDisk disk;
//   for (int n = 1; ; n++) { ...; disk.FailAt(n); save(); disk.FailAt(0); ...; if (!disk.Failed()) break; }
#pragma once
#include <string>

class FaultyDisk {
 public:
  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Arms the nth write or sync from now (1 is the next); 0 disarms.
  void FailAt(int n);
  // Whether the failure last armed has happened (disarming keeps the answer).
  bool Failed() const;
};

// SQLite's integrity check of a database file: "ok" when it is intact.
std::string IntegrityCheck(const std::string& path);
