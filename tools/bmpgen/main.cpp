// bmpgen OUTPUT_DIR: draws every bitmap resource and writes it as
// OUTPUT_DIR/<number>_<name>.bmp. The output is the same on every run, so the
// committed files in resources/bitmaps are exactly what this program writes.
#include <cstdio>
#include <string>

#include "pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bmpgen OUTPUT_DIR\n");
    return 2;
  }
  for (const BitmapSpec& spec : BitmapSpecs()) {
    const std::vector<uint8_t> bytes = BitmapFile(spec);
    const std::string path = std::string(argv[1]) + "/" + BitmapFileName(spec);
    FILE* f = std::fopen(path.c_str(), "wb");
    bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) written = false;
    if (!written) {
      std::fprintf(stderr, "bmpgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
