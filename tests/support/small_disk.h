// A real disk that fills up: a small file system of its own (tmpfs) mounted
// over a folder, in a mount namespace of this test process alone, so the
// programs the test starts see it and nobody else does. Make it before the
// test starts any thread (a process with threads cannot take a namespace).
//
//   TempDevice device;
//   SmallDisk disk(device.path(), 1024);
//   if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
//   disk.Fill(); ... a write fails as on a full disk ...; disk.Empty();
#pragma once
#include <string>

class SmallDisk {
 public:
  SmallDisk(const std::string& folder, int kilobytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // "" when the disk is mounted; else why it could not be.
  const std::string& problem() const { return problem_; }
  // Takes every free block with a filler file.
  void Fill();
  // Gives one page (4 KiB) of the filler back; false when none is left.
  bool GiveBack();
  // Removes the filler.
  void Empty();

 private:
  std::string folder_;
  std::string problem_;
};
