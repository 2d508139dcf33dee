/*
 * Gives the generated bitmap table to direct callers and registers it for module resource lookup.
 */
#include "resources/bitmap_resources.h"

#include "resources/bitmap_data.h"

const ResourceEntry* BitmapResourceEntries(size_t* count) {
  *count = kBitmapEntryCount;
  return kBitmapEntries;
}

void RegisterBitmapResources() { RegisterModuleResources(nullptr, kBitmapEntries, kBitmapEntryCount); }
