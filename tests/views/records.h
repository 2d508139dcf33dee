// The views floor's part of the reset between tests (tests/common/records.h).
#pragma once
#include "tests/store/records.h"
#include "views/clipboard.h"

inline void ResetViewsRecords() {
  ResetStoreRecords();
  ClearClipboard();
}
