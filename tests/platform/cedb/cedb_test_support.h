// Shared pieces of the record database tests.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/cedb/cedb.h"
#include "tests/support/temp_device.h"

// Only the pointer is stored, so the text has to outlive the value.
inline CEPROPVAL TextProp(CEPROPID propid, const WCHAR* text) {
  CEPROPVAL value = {};
  value.propid = propid;
  value.val.lpwstr = (LPWSTR)text;
  return value;
}

inline CEPROPVAL NumberProp(CEPROPID propid, LONG number) {
  CEPROPVAL value = {};
  value.propid = propid;
  // The type is part of the property id and decides which union member is filled; for CEVT_I2 the
  // number is narrowed to 16 bits.
  if (TypeFromPropID(propid) == CEVT_I2) {
    value.val.iVal = (SHORT)number;
  } else {
    value.val.lVal = number;
  }
  return value;
}

// Every record from the current position on, each as the text of one property.
inline std::vector<std::u16string> ReadTexts(HANDLE db, CEPROPID propid) {
  std::vector<std::u16string> texts;
  BYTE* buffer = nullptr;
  DWORD size = 0;
  WORD count = 0;
  // The buffer is passed in again on each read and may be reallocated by the call, so the text is
  // copied out before the next one and the block is freed once after the loop.
  while (CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr)) {
    const CEPROPVAL* values = (const CEPROPVAL*)buffer;
    std::u16string text = u"<none>";
    for (WORD i = 0; i < count; i++)
      if (values[i].propid == propid) text = values[i].val.lpwstr;
    texts.push_back(text);
  }
  LocalFree(buffer);
  return texts;
}
