// The store floor's part of the reset between tests (tests/common/records.h).
#pragma once
#include "store/day_query.h"
#include "store/store_connection.h"
#include "tests/settings/records.h"

inline void ResetStoreRecords() {
  ResetSettingsRecords();
  if (storeConnection.isOpen) CloseStore();
  FreeDayRowTables();
}
