// Registry: a settings read (the start-up loader makes a few hundred) and a
// durable settings write.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/device.h"
#include "platform/registry/registry.h"

namespace {

const WCHAR kKey[] = u"Mistraven\\Tamberlinovex";

// Each benchmark function builds one of these before its timed loop, so making the folder and
// storing the first value stay out of the figures.
struct BenchDevice {
  BenchDevice() {
    // mkdtemp replaces the X's in place, so the pattern is a writable local array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/tbx-registry-bench-XXXXXX";
    folder = mkdtemp(pattern);
    // This must come before the first registry call, so that the key is made under the temporary
    // folder.
    Device().folder = folder;
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CLASSES_ROOT, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr);
    DWORD value = 12;
    RegSetValueExW(key, u"dvfontsize", 0, REG_DWORD, (const BYTE*)&value, 4);
    RegCloseKey(key);
  }
  ~BenchDevice() { std::filesystem::remove_all(folder); }
  std::string folder;
};

// As the settings helpers do it: open, query, close.
void ReadSetting(benchmark::State& state) {
  BenchDevice device;
  for (auto _ : state) {
    HKEY key = nullptr;
    RegOpenKeyExW(HKEY_CLASSES_ROOT, kKey, 0, 0, &key);
    // The size is both input and output: it goes in as the room in value and may come back
    // changed, so each pass sets it to 4 again.
    DWORD value = 0, size = 4;
    RegQueryValueExW(key, u"dvfontsize", nullptr, nullptr, (BYTE*)&value, &size);
    RegCloseKey(key);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(ReadSetting);

void WriteSetting(benchmark::State& state) {
  BenchDevice device;
  DWORD value = 0;
  for (auto _ : state) {
    HKEY key = nullptr;
    RegOpenKeyExW(HKEY_CLASSES_ROOT, kKey, 0, 0, &key);
    // Counting up gives each write a value other than the one stored by the pass before.
    value++;
    RegSetValueExW(key, u"dvfontsize", 0, REG_DWORD, (const BYTE*)&value, 4);
    RegCloseKey(key);
  }
}
BENCHMARK(WriteSetting);

}  // namespace
