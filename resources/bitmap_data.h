// The table the build generates from resources/bitmaps (see embed_bitmaps.cmake).
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

extern const ResourceEntry kBitmapEntries[];
extern const size_t kBitmapEntryCount;
