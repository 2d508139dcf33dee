#include "platform/pim/category_counts.h"

#include <algorithm>

#include "platform/cedb/cedb.h"

namespace pim {
namespace {

constexpr CEPROPID kPropLabel = 0x4001001F;
constexpr CEPROPID kPropAppointmentCount = 0x40040002;
constexpr CEPROPID kPropContactCount = 0x40060002;

// The record counts are 16-bit signed.
SHORT CountValue(long count) { return (SHORT)std::min(count, 32767L); }

}  // namespace

std::vector<std::u16string> CategoryLabelsOf(const std::u16string& text) {
  std::vector<std::u16string> labels;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find_first_of(u",\n", i);
    if (end == std::u16string::npos) end = text.size();
    size_t a = text.find_first_not_of(u' ', i);
    if (a < end) {
      size_t b = text.find_last_not_of(u' ', end - 1);
      std::u16string label = text.substr(a, b - a + 1);
      if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    }
    i = end + 1;
  }
  return labels;
}

void UpdateCategoryCounts(PimDb& db, const std::vector<std::u16string>& labels) {
  if (labels.empty()) return;
  CEOID oid = 0;
  HANDLE database = CeOpenDatabase(&oid, u"Categories Database", 0, CEDB_AUTOINCREMENT, nullptr);
  if (database == INVALID_HANDLE_VALUE) return;  // a device without the database keeps no counts
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  WORD count = 0;
  CEOID record;
  while ((record = CeReadRecordPropsEx(database, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr))) {
    const CEPROPVAL* values = (const CEPROPVAL*)buffer;
    const CEPROPVAL* label = nullptr;
    SHORT stored[2] = {-1, -1};
    for (WORD p = 0; p < count; p++) {
      if (values[p].wFlags & CEDB_PROPNOTFOUND) continue;
      if (values[p].propid == kPropLabel) label = &values[p];
      if (values[p].propid == kPropAppointmentCount) stored[0] = values[p].val.iVal;
      if (values[p].propid == kPropContactCount) stored[1] = values[p].val.iVal;
    }
    if (!label || !label->val.lpwstr ||
        std::find(labels.begin(), labels.end(), std::u16string(label->val.lpwstr)) == labels.end())
      continue;
    long appointments = 0, contacts = 0;
    db.CountCarrying(label->val.lpwstr, &appointments, &contacts);
    CEPROPVAL counts[2] = {};
    counts[0].propid = kPropAppointmentCount;
    counts[0].val.iVal = CountValue(appointments);
    counts[1].propid = kPropContactCount;
    counts[1].val.iVal = CountValue(contacts);
    if (counts[0].val.iVal != stored[0] || counts[1].val.iVal != stored[1])
      CeWriteRecordProps(database, record, 2, counts);
  }
  LocalFree(buffer);
  CloseHandle(database);
}

}  // namespace pim
