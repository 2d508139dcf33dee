/*
 * Stores category records in the settings volume and derives colours from them. Each load or save
 * mounts the volume, opens the database, walks the records, then closes and unmounts, so no handle
 * outlives a call. Loading fills an array the caller owns; the colour functions search such an
 * array by exact label and never touch the database.
 */
#include "settings/category_props.h"

#include "common/message_dialog.h"
#include "platform/base/wstr.h"
#include "settings/settings_volume.h"

CategoryProps* categoryProps = nullptr;
int32_t categoryPropsCount = 0;

const COLORREF kDefaultCategoryColors[kDefaultCategoryColorCount] = {
    0xFF7777, 0x9FFF9F, 0x80FFFF, 0x8484FF, 0xFF80FF, 0x62B0FF, 0xCECECE, 0xFFFFFF,
};

namespace {

const WCHAR kCategoryPropsDB[] = u"categoryprops";

void CopyRecord(const CEPROPVAL* values, WORD count, CategoryProps* props) {
  for (WORD i = 0; i < count; i++) {
    // A property the record lacks has no usable value, so its field keeps the zero that the
    // loading array started with.
    if (values[i].wFlags & CEDB_PROPNOTFOUND) continue;
    if (values[i].propid == kPropLabel) WStrCopy(props->label, kCategoryLabelChars, values[i].val.lpwstr);
    if (values[i].propid == kPropColor) props->color = (COLORREF)values[i].val.lVal;
    if (values[i].propid == kPropReserved) props->reserved = values[i].val.iVal;  // sign-extended
  }
}

// A null result leaves the caller nothing to release, since a failed open unmounts here. After
// success the caller must close the handle first and then unmount.
HANDLE OpenCategoryProps(CEGUID* volume, DWORD* count) {
  if (!mountVolume(volume)) return nullptr;
  CEOID id = 0;
  HANDLE db = OpenCreateDB(volume, &id, nullptr, count, kCategoryPropsDB, kPropLabel);
  if (!db) {
    ShowMessage(nullptr, u"Error in call to OpenCreateDB", u"Error", 0);
    UnmountVolume(volume);
  }
  return db;
}

CEPROPVAL ColorValue(COLORREF color) {
  CEPROPVAL value = {};
  value.propid = kPropColor;
  value.val.lVal = (LONG)color;
  return value;
}

CEPROPVAL ReservedValue(int32_t reserved) {
  CEPROPVAL value = {};
  value.propid = kPropReserved;
  // Only 16 bits are stored: 40000 goes in as -25536 and is read back as that.
  value.val.iVal = (SHORT)reserved;
  return value;
}

}  // namespace

void FreeCategoryProps(int32_t* count, CategoryProps** array) {
  delete[] *array;
  *array = nullptr;
  *count = 0;
}

void loadCategoryProps(int32_t* count, CategoryProps** array) {
  FreeCategoryProps(count, array);
  CEGUID volume;
  DWORD records = 0;
  HANDLE db = OpenCategoryProps(&volume, &records);
  if (!db) return;
  // With no records the array stays null and the count 0, as the release above left them.
  if (records > 0) {
    *array = new CategoryProps[records]();
    *count = (int32_t)records;
    ForEachRecord(db, records, u"Failed to read record", [&](CEOID, const CEPROPVAL* values, WORD properties, DWORD i) {
      CopyRecord(values, properties, &(*array)[i]);
      return true;
    });
  }
  CloseHandle(db);
  UnmountVolume(&volume);
}

int saveCategoryProps(CategoryProps props) {
  // The label is compared and written as a terminated string below, so the by-value copy gets a
  // terminator whatever the caller filled in.
  props.label[kCategoryLabelChars - 1] = 0;
  CEGUID volume;
  DWORD records = 0;
  HANDLE db = OpenCategoryProps(&volume, &records);
  if (!db) return 0;
  CEOID found = 0;
  const bool read = ForEachRecord(db, records, u"Failed to read record",
                                  [&](CEOID record, const CEPROPVAL* values, WORD properties, DWORD) {
                                    const WCHAR* label = FindTextProperty(values, properties, kPropLabel);
                                    if (label && WStrCmp(label, props.label) == 0) found = record;
                                    // Record id 0 stands for "no match yet"; the first match ends
                                    // the walk.
                                    return !found;
                                  });
  // After an incomplete search the label may still exist in an unread record, and adding one could
  // duplicate it, so nothing is written.
  if (!read) {
    CloseHandle(db);
    UnmountVolume(&volume);
    return 0;
  }
  CEPROPVAL color = ColorValue(props.color);
  CEPROPVAL reserved = ReservedValue(props.reserved);
  if (found) {
    CeWriteRecordProps(db, found, 1, &reserved);
    CeWriteRecordProps(db, found, 1, &color);
  } else {
    CEPROPVAL label = {};
    label.propid = kPropLabel;
    label.val.lpwstr = props.label;
    // Id 0 makes CeWriteRecordProps create a record. The colour and reserved value then go to the
    // id it returns, which is why they are written only when that id is not 0.
    CEOID record = CeWriteRecordProps(db, 0, 1, &label);
    reportWriteError(record);
    if (record) {
      reportWriteError(CeWriteRecordProps(db, record, 1, &color));
      reportWriteError(CeWriteRecordProps(db, record, 1, &reserved));
    }
  }
  CloseHandle(db);
  UnmountVolume(&volume);
  return 1;
}

COLORREF getCategoryColor(const WCHAR* text, const CategoryProps* props, int32_t count) {
  for (int32_t i = 0; i < count; i++)
    if (WStrCmp(props[i].label, text) == 0) return props[i].color;
  return 0xFFFFFF;
}

CategoryColorEntry* buildCategoryColorTable(const WCHAR (*labels)[kCategoryLabelChars], int32_t labelCount,
                                            const CategoryProps* props, int32_t propsCount) {
  if (labelCount < 1) return nullptr;
  CategoryColorEntry* table = new CategoryColorEntry[labelCount];
  int k = 0;
  for (int32_t n = 0; n < labelCount; n++) {
    const CategoryProps* stored = nullptr;
    for (int32_t i = 0; i < propsCount && !stored; i++)
      if (WStrCmp(props[i].label, labels[n]) == 0) stored = &props[i];
    if (stored) {
      table[n] = {stored->color, stored->reserved};
    } else {
      table[n] = {kDefaultCategoryColors[k], 0};
      // Only labels without a stored record use up a default. With labels A, B, C and only B
      // stored, A gets 0xFF7777 and C gets 0x9FFF9F, the second default.
      k = (k + 1) % kDefaultCategoryColorCount;
    }
  }
  return table;
}
