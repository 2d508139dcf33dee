#include "tests/support/snapshot_png.h"

#include <png.h>

Snapshot ReadSnapshot(const std::string& path) {
  Snapshot snapshot;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return snapshot;
  image.format = PNG_FORMAT_RGB;
  snapshot.rgb.resize(PNG_IMAGE_SIZE(image));
  snapshot.ok = png_image_finish_read(&image, nullptr, snapshot.rgb.data(), 0, nullptr) != 0;
  snapshot.width = (int)image.width;
  snapshot.height = (int)image.height;
  return snapshot;
}
