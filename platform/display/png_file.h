// Writing a surface as an RGB PNG file (libpng).
#pragma once
#include <string>
#include "platform/base/types.h"

struct Surface;

// FALSE when the file cannot be written; a partial file is removed.
BOOL WritePngFile(const std::string& path, const Surface& surface);
