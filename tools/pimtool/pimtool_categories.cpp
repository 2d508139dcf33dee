#include "tools/pimtool/pimtool_categories.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/cedb/cedb.h"
#include "platform/pim/category_counts.h"
#include "platform/pim/ref.h"
#include "platform/pim/store.h"
#include "tools/pimtool/pimtool_options.h"
#include "tools/pimtool/pimtool_session.h"

namespace {

// Longest category label, as the device's lists keep them.
constexpr size_t kMaxLabel = 29;

// The folders whose texts make the newest generation's list, in list order.
const int kCategoryFolders[] = {olFolderCalendar, olFolderTasks, olFolderContacts};

bool NewestGeneration() { return Device().osMajor >= 5; }

// --- the newest generation: the folders' texts

bool FolderItem(IPOutlookApp2* app, int folderNumber, Ref<IItem>* item) {
  Ref<IFolder> folder;
  return SUCCEEDED(app->GetDefaultFolder(folderNumber, folder.out())) &&
         SUCCEEDED(folder->QueryInterface(IID_IItem, (void**)item->out()));
}

bool ReadFolderLabels(IPOutlookApp2* app, int folderNumber, std::vector<std::u16string>* labels) {
  Ref<IItem> item;
  if (!FolderItem(app, folderNumber, &item)) return false;
  CEPROPID id = PIMPR_FOLDER_CATEGORIES;
  CEPROPVAL* value = nullptr;
  ULONG size = 0;
  if (FAILED(item->GetProps(&id, CEDB_ALLOWREALLOC, 1, &value, &size, nullptr))) return false;
  const bool has = !(value->wFlags & CEDB_PROPNOTFOUND) && value->val.lpwstr;
  *labels = pim::CategoryLabelsOf(has ? value->val.lpwstr : u"");
  LocalFree(value);
  return true;
}

bool WriteFolderLabels(IPOutlookApp2* app, int folderNumber, const std::vector<std::u16string>& labels) {
  Ref<IItem> item;
  if (!FolderItem(app, folderNumber, &item)) return false;
  std::u16string text;
  for (const std::u16string& l : labels) text += (text.empty() ? u"" : u",") + l;
  CEPROPVAL value{};
  value.propid = PIMPR_FOLDER_CATEGORIES;
  value.val.lpwstr = text.data();
  return SUCCEEDED(item->SetProps(0, 1, &value));
}

// Every folder's labels, without repeats, in list order.
bool ReadAllFolderLabels(IPOutlookApp2* app, std::vector<std::u16string>* all) {
  for (int folder : kCategoryFolders) {
    std::vector<std::u16string> labels;
    if (!ReadFolderLabels(app, folder, &labels)) return false;
    for (const std::u16string& l : labels)
      if (std::find(all->begin(), all->end(), l) == all->end()) all->push_back(l);
  }
  return true;
}

// --- the older generations: the category database

struct CategoryRecord {
  CEOID oid = 0;
  std::u16string label;
  int number = -1, inUse = -1;
  int counts[3] = {-1, -1, -1};  // appointments, tasks, contacts
};

const CEPROPID kNumberProps[] = {0x40020002, 0x40030002, 0x40040002, 0x40050002, 0x40060002};
constexpr CEPROPID kLabelProp = 0x4001001F;
constexpr CEPROPID kInUseProp = 0x40030002;

// The database, open; nullptr (after the message) when the device has none.
HANDLE OpenCategoryDatabase() {
  CEOID oid = 0;
  HANDLE database = CeOpenDatabase(&oid, u"Categories Database", 0, CEDB_AUTOINCREMENT, nullptr);
  if (database != INVALID_HANDLE_VALUE) return database;
  StoreError("the device has no category database");
  return nullptr;
}

std::vector<CategoryRecord> ReadRecords(HANDLE database) {
  std::vector<CategoryRecord> records;
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  WORD count = 0;
  CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, nullptr);
  while (CEOID oid = CeReadRecordPropsEx(database, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr)) {
    CategoryRecord r;
    r.oid = oid;
    const CEPROPVAL* values = (const CEPROPVAL*)buffer;
    for (WORD p = 0; p < count; p++) {
      if (values[p].wFlags & CEDB_PROPNOTFOUND) continue;
      if (values[p].propid == kLabelProp && values[p].val.lpwstr) r.label = values[p].val.lpwstr;
      int* fields[] = {&r.number, &r.inUse, &r.counts[0], &r.counts[1], &r.counts[2]};
      for (int i = 0; i < 5; i++)
        if (values[p].propid == kNumberProps[i]) *fields[i] = values[p].val.iVal;
    }
    records.push_back(r);
  }
  LocalFree(buffer);
  return records;
}

const CategoryRecord* FindRecord(const std::vector<CategoryRecord>& records, const std::u16string& label) {
  for (const CategoryRecord& r : records)
    if (r.label == label) return &r;
  return nullptr;
}

// A new record numbered as the device's programs number labels: 20 for the
// first, one past the largest number after that.
bool AddRecord(HANDLE database, std::vector<CategoryRecord>* records, const std::u16string& label) {
  int largest = -1;
  for (const CategoryRecord& r : *records) largest = std::max(largest, r.number);
  CategoryRecord added;
  added.label = label;
  added.number = records->empty() ? 20 : largest >= 0 ? largest + 1 : 21;
  std::u16string text = label;
  CEPROPVAL values[6] = {};
  values[0].propid = kLabelProp;
  values[0].val.lpwstr = text.data();
  const SHORT numbers[] = {(SHORT)added.number, 1, 0, 0, 0};
  for (int i = 0; i < 5; i++) {
    values[i + 1].propid = kNumberProps[i];
    values[i + 1].val.iVal = numbers[i];
  }
  added.oid = CeWriteRecordProps(database, 0, 6, values);
  if (!added.oid) return false;
  records->push_back(added);
  return true;
}

// Items that carry a label before it was listed are counted now.
void CountLabels(const std::vector<std::u16string>& labels) {
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  if (!store) return;
  std::lock_guard<std::recursive_mutex> hold(store->Mutex());
  pim::UpdateCategoryCounts(store->Db(), labels);
}

void PrintRecord(const CategoryRecord& r) {
  std::printf("%s\t%d\t%d\t%d\t%d\t%d\n", OneLine(r.label).c_str(), r.number, r.inUse, r.counts[0], r.counts[1],
              r.counts[2]);
}

// Read and written in one go: a label another program adds meanwhile stays.
int ChangeDatabase(HANDLE database, const CategoryRequest& r, bool* added) {
  int result = 0;
  bool marked = false;
  const bool done = InOneObjectStoreWrite([&] {
    std::vector<CategoryRecord> records = ReadRecords(database);
    const CategoryRecord* found = FindRecord(records, r.label);
    if (r.action == "add") return found || (*added = AddRecord(database, &records, r.label));
    if (!found) return result = StoreError("no label " + U(r.label)), false;
    if (std::none_of(found->counts, found->counts + 3, [](int c) { return c > 0; }))
      return CeDeleteRecord(database, found->oid) != FALSE;
    // Items still carry it: the device's programs only mark it.
    CEPROPVAL value{};
    value.propid = kInUseProp;
    value.val.iVal = 0;
    return marked = CeWriteRecordProps(database, found->oid, 1, &value) != 0;
  });
  if (!done) {
    *added = false;
    return result ? result : RefusedWrite(r.action == "add" ? "the label" : "the change");
  }
  if (marked) std::printf("%s is still in use: marked for removal\n", OneLine(r.label).c_str());
  return 0;
}

int RunOnDatabase(const CategoryRequest& r) {
  HANDLE database = OpenCategoryDatabase();
  if (!database) return 1;
  int result = 0;
  bool added = false;
  if (r.action == "list") {
    for (const CategoryRecord& record : ReadRecords(database)) PrintRecord(record);
  } else {
    result = ChangeDatabase(database, r, &added);
  }
  CloseHandle(database);
  if (added) CountLabels({r.label});
  return result;
}

int RunOnFolders(const CategoryRequest& r) {
  Session s;
  if (!s.ok()) return StoreError("cannot open the appointment store");
  std::vector<std::u16string> all;
  if (r.action == "list") {
    if (!ReadAllFolderLabels(s.app.get(), &all)) return StoreError("cannot read the category labels");
    for (const std::u16string& l : all) std::printf("%s\n", OneLine(l).c_str());
    return 0;
  }
  // Read and written in one go: a label another program adds meanwhile stays.
  int result = 0;
  const bool done = InOneWrite([&] {
    if (!ReadAllFolderLabels(s.app.get(), &all)) return result = StoreError("cannot read the category labels"), false;
    const bool listed = std::find(all.begin(), all.end(), r.label) != all.end();
    if (r.action == "add") return listed || RegisterLabels(s.app.get(), olFolderCalendar, r.label);
    if (!listed) return result = StoreError("no label " + U(r.label)), false;
    for (int folder : kCategoryFolders) {
      std::vector<std::u16string> labels;
      if (!ReadFolderLabels(s.app.get(), folder, &labels) ||
          (std::erase(labels, r.label) && !WriteFolderLabels(s.app.get(), folder, labels)))
        return false;
    }
    return true;
  });
  return done || result ? result : RefusedWrite("the change");
}

}  // namespace

bool CheckLabels(const std::u16string& categories, std::string* error) {
  for (const std::u16string& label : pim::CategoryLabelsOf(categories))
    if (label.size() > kMaxLabel) return *error = "a label has 1-29 characters and no comma", false;
  return true;
}

bool CheckCategories(const std::vector<std::string>& args, CategoryRequest* r, std::string* error) {
  if (args.empty()) return *error = "categories needs list, add or remove", false;
  r->action = args[0];
  if (r->action == "list") {
    if (args.size() != 1) return *error = "unexpected argument " + args[1], false;
    return true;
  }
  if (r->action != "add" && r->action != "remove") return *error = "categories needs list, add or remove", false;
  if (args.size() != 2) return *error = "categories " + r->action + " needs one label", false;
  if (!ValidUtf8(args[1])) return *error = "the label is not valid UTF-8", false;
  r->label = W(args[1]);
  if (r->label.empty() || r->label.size() > kMaxLabel || r->label.find_first_of(u",\n") != std::u16string::npos ||
      r->label.front() == u' ' || r->label.back() == u' ')
    return *error = "a label has 1-29 characters, no comma and no spaces around it", false;
  return true;
}

int RunCategories(const CategoryRequest& r) { return NewestGeneration() ? RunOnFolders(r) : RunOnDatabase(r); }

bool RegisterLabels(IPOutlookApp2* app, int folderNumber, const std::u16string& categories) {
  const std::vector<std::u16string> labels = pim::CategoryLabelsOf(categories);
  if (labels.empty()) return true;
  if (NewestGeneration()) {
    std::vector<std::u16string> folder;
    if (!ReadFolderLabels(app, folderNumber, &folder)) return false;
    const size_t before = folder.size();
    for (const std::u16string& l : labels)
      if (std::find(folder.begin(), folder.end(), l) == folder.end()) folder.push_back(l);
    return folder.size() == before || WriteFolderLabels(app, folderNumber, folder);
  }
  HANDLE database = OpenCategoryDatabase();
  if (!database) return false;
  const bool ok = InOneObjectStoreWrite([&] {
    std::vector<CategoryRecord> records = ReadRecords(database);
    for (const std::u16string& l : labels)
      if (!FindRecord(records, l) && !AddRecord(database, &records, l)) return false;
    return true;
  });
  CloseHandle(database);
  return ok;
}
