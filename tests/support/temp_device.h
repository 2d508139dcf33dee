// A new empty device folder for one test (or one benchmark run): made under
// $TMPDIR (or /tmp), made this process's device folder (Device().folder) so
// in-process tests of the device layer and the app use it, and removed with
// everything in it at the end. Tests of programs pass path() to them.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/device.h"

class TempDevice {
 public:
  TempDevice() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tbx-device-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data())) path_ = name.data();
    Device().folder = path_;
  }
  ~TempDevice() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDevice(const TempDevice&) = delete;
  TempDevice& operator=(const TempDevice&) = delete;

  // "" when no folder could be made.
  const std::string& path() const { return path_; }
  // A path inside the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
