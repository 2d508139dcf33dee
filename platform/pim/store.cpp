#include "platform/pim/store.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "platform/base/device.h"
#include "platform/pim/category_counts.h"
#include "platform/pim/pimstore.h"
#include "platform/user/messages.h"

namespace pim {

HRESULT RefusedWrite(HRESULT otherwise) { return DiskFullSinceBegin() ? E_PIM_DISK_FULL : otherwise; }
namespace {

// Changes by other processes reach this one's windows within this time.
constexpr DWORD kPollInterval = 200;

// Drawn once per process and then constant, so every store here writes the same origin. The mask
// clears the sign bit, keeping the token non-negative.
int64_t ProcessToken() {
  static const int64_t token = [] {
    std::random_device device;
    return (int64_t)(((uint64_t)device() << 31) ^ device()) & INT64_MAX;
  }();
  return token;
}

// Weak pointers let a store close when its last user lets go; the entry left behind then makes
// Open create a new one.
struct OpenStores {
  std::mutex lock;
  std::map<std::string, std::weak_ptr<Store>> byFolder;
};

OpenStores& Stores() {
  static OpenStores stores;
  return stores;
}

// The labels an item carries before and after a write: the ones whose
// counts the write may change.
void AddLabels(const std::u16string& text, std::vector<std::u16string>* labels) {
  for (std::u16string& label : CategoryLabelsOf(text))
    if (std::find(labels->begin(), labels->end(), label) == labels->end()) labels->push_back(std::move(label));
}

}  // namespace

// On day 100, an event from 100.4 to 100.9 becomes 100 to 101. An end of 102.0 stays, and an end
// equal to the start moves one day on.
void NormaliseAllDay(AppointmentFields* f) {
  if (!f->allDay || Device().osMajor < 5) return;
  f->start = std::floor(f->start);
  if (f->end != std::floor(f->end) || f->end <= f->start) f->end = std::floor(f->end) + 1.0;
}

bool NormaliseForSave(AppointmentRecord* record) {
  NormaliseAllDay(&record->fields);
  for (ExceptionRecord& e : record->exceptions)
    if (!e.deleted) NormaliseAllDay(&e.fields);
  if (!record->recurring) return true;
  const int64_t first = FirstDay(record->rule);
  if (first < 0) return false;
  // Only the time of day is taken from startTime, and the duration is in minutes. With first day
  // 100, time 0.375 and 90 minutes, the series runs from 100.375 to 100.4375.
  const double time = record->rule.startTime - std::floor(record->rule.startTime);
  record->fields.start = (double)first + time;
  record->fields.end = record->fields.start + record->rule.duration / 1440.0;
  return true;
}

std::shared_ptr<Store> Store::Open() {
  OpenStores& stores = Stores();
  // Held while the database opens, so two threads asking for the same folder cannot each open a
  // store.
  std::lock_guard<std::mutex> hold(stores.lock);
  const std::string folder = Device().folder;
  if (auto open = stores.byFolder[folder].lock()) return open;
  std::shared_ptr<Store> store(new Store());
  if (!store->db_.Open(folder + "/pim.db")) return nullptr;
  store->folder_ = folder;
  store->origin_ = ProcessToken();
  store->lastSeen_ = store->db_.LastChange();
  stores.byFolder[folder] = store;
  return store;
}

// The poller ends before the database closes under it.
Store::~Store() { poller_.reset(); }

bool Store::SaveAppointment(AppointmentRecord* record) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  bool created = record->oid == 0;
  std::vector<std::u16string> labels;
  if (!created) AddLabels(db_.CategoriesOf(olFolderCalendar, record->oid), &labels);
  if (!db_.SaveAppointment(record, origin_)) return false;
  AddLabels(record->fields.categories, &labels);
  UpdateCategoryCounts(db_, labels);
  Notify(record->oid, olFolderCalendar, created ? kCreated : kChanged);
  return true;
}

bool Store::SaveAppointments(std::vector<AppointmentRecord>* records, const std::vector<long>& deletes) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  std::vector<bool> created;
  std::vector<std::u16string> labels;
  for (const AppointmentRecord& r : *records) {
    created.push_back(r.oid == 0);
    if (r.oid != 0) AddLabels(db_.CategoriesOf(olFolderCalendar, r.oid), &labels);
  }
  for (long oid : deletes) AddLabels(db_.CategoriesOf(olFolderCalendar, oid), &labels);
  if (!db_.SaveAppointments(records, origin_, deletes)) return false;
  for (const AppointmentRecord& r : *records) AddLabels(r.fields.categories, &labels);
  UpdateCategoryCounts(db_, labels);
  for (long oid : deletes) Notify(oid, olFolderCalendar, kDeleted);
  for (size_t i = 0; i < records->size(); i++)
    Notify((*records)[i].oid, olFolderCalendar, created[i] ? kCreated : kChanged);
  return true;
}

bool Store::SaveException(long seriesOid, const ExceptionRecord& exception) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!db_.SaveException(seriesOid, exception, origin_)) return false;
  // Windows are told that the series changed, under the series' id.
  Notify(seriesOid, olFolderCalendar, kChanged);
  return true;
}

bool Store::DeleteAppointment(long oid) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  std::vector<std::u16string> labels;
  AddLabels(db_.CategoriesOf(olFolderCalendar, oid), &labels);
  if (!db_.DeleteAppointment(oid, origin_)) return false;
  UpdateCategoryCounts(db_, labels);
  Notify(oid, olFolderCalendar, kDeleted);
  return true;
}

bool Store::SaveContact(ContactRecord* record) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  bool created = record->oid == 0;
  std::vector<std::u16string> labels;
  if (!created) AddLabels(db_.CategoriesOf(olFolderContacts, record->oid), &labels);
  if (!db_.SaveContact(record, origin_)) return false;
  AddLabels(record->categories, &labels);
  UpdateCategoryCounts(db_, labels);
  Notify(record->oid, olFolderContacts, created ? kCreated : kChanged);
  return true;
}

bool Store::DeleteContact(long oid) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  std::vector<std::u16string> labels;
  AddLabels(db_.CategoriesOf(olFolderContacts, oid), &labels);
  if (!db_.DeleteContact(oid, origin_)) return false;
  UpdateCategoryCounts(db_, labels);
  Notify(oid, olFolderContacts, kDeleted);
  return true;
}

// Keeps one entry per owner and folder, so a second call replaces window and flags. Flags of 0
// silence the entry but leave it in the list until RemoveNotifications.
void Store::SetNotifications(const void* owner, HWND hwnd, int folder, DWORD flags) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  for (Sink& s : sinks_)
    if (s.owner == owner && s.folder == folder) {
      s.hwnd = hwnd;
      s.flags = flags;
      if (flags & PIMFOLDERNOTIFICATION_REMOTE) StartPollerLocked();
      return;
    }
  sinks_.push_back({owner, hwnd, folder, flags});
  if (flags & PIMFOLDERNOTIFICATION_REMOTE) StartPollerLocked();
}

DWORD Store::NotificationFlags(const void* owner, int folder) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  for (const Sink& s : sinks_)
    if (s.owner == owner && s.folder == folder) return s.flags;
  return 0;
}

void Store::RemoveNotifications(const void* owner) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  std::erase_if(sinks_, [&](const Sink& s) { return s.owner == owner; });
}

// The caller holds mutex_, which guards sinks_. The kind is added to the first message number, so
// the kinds must stay in step with the messages. Posting does not wait for the window to handle
// the message.
void Store::Notify(long oid, int folder, int kind) {
  for (const Sink& s : sinks_)
    if (s.folder == folder && (s.flags & PIMFOLDERNOTIFICATION_LOCAL) && s.hwnd)
      PostMessageW(s.hwnd, PIM_ITEM_CREATED_LOCAL + kind, (WPARAM)oid, (LPARAM)folder);
}

// Device-layer work on the device clock (not one of the app's threads): it
// reads the change log that every process on this device folder writes.
void Store::StartPollerLocked() {
  if (poller_) return;
  lastSeen_ = db_.LastChange();
  poller_ = std::make_unique<ClockTask>(kPollInterval, [this] { PollChanges(); });
}

void Store::PollChanges() {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  std::vector<ChangeEntry> changes;
  db_.ChangesAfter(lastSeen_, &changes);
  for (const ChangeEntry& c : changes) {
    // Advanced before the filter, so skipped entries are not read again. This relies on the
    // entries coming in ascending sequence.
    lastSeen_ = c.sequence;
    if (c.origin == origin_ || c.kind < kCreated || c.kind > kChanged) continue;
    for (const Sink& s : sinks_)
      if (s.folder == c.folder && (s.flags & PIMFOLDERNOTIFICATION_REMOTE) && s.hwnd)
        PostMessageW(s.hwnd, PIM_ITEM_CREATED_REMOTE + c.kind, (WPARAM)c.oid, (LPARAM)c.folder);
  }
}

}  // namespace pim
