// The store of one device folder as this process sees it: the database, the
// lock that serialises every call, window queries over appointments with
// their occurrences, and the windows to notify of changes.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/pim/pim_db.h"
#include "platform/pim/records.h"
#include "platform/pim/restriction.h"
#include "platform/user/clock_task.h"

namespace pim {

// Property identifiers of restrictions and sorting.
enum Property {
  kPropStart = 1, kPropEnd, kPropSubject, kPropLocation, kPropCategories, kPropBody,
  kPropAllDayEvent, kPropBusyStatus, kPropSensitivity, kPropReminderSet,
  kPropReminderMinutes, kPropDuration, kPropIsRecurring, kPropOid,
  kPropFileAs, kPropCompanyName, kPropEmail1, kPropEmail2, kPropEmail3,
  kPropFirstName, kPropMiddleName, kPropLastName,
};
extern const PropertyInfo kAppointmentProperties[];
extern const int kAppointmentPropertyCount;
extern const PropertyInfo kContactProperties[];
extern const int kContactPropertyCount;

// One item of an appointment collection: a plain appointment, a series (its
// master), or one occurrence of a series. An occurrence shows the series'
// fields (or its exception's) with its own start and end.
struct AppointmentItem {
  std::shared_ptr<const AppointmentRecord> record;  // the appointment or the series
  const AppointmentFields* changed = nullptr;       // a changed occurrence's fields, in record
  bool occurrence = false;
  int64_t originalDay = 0;  // occurrences: the day the pattern gave it
  double start = 0, end = 0;

  const AppointmentFields& base() const { return changed ? *changed : record->fields; }
  AppointmentFields shown() const;  // the fields with this item's start and end
};

struct SortOrder {
  int property = kPropStart;
  bool descending = false;
};

// Occurrences of a series (as stored, with its exceptions, and the day of its
// last occurrence from LastDay) touching the window; at most limit regular ones.
void ExpandSeries(const std::shared_ptr<const AppointmentRecord>& series, int64_t lastDay,
                  const DayWindow& window, std::vector<AppointmentItem>* out, size_t limit = SIZE_MAX);
// The fields of the series' regular occurrence on a day.
AppointmentFields OccurrenceFields(const AppointmentRecord& series, int64_t day);
double ItemNumber(const AppointmentItem& item, int property);
const std::u16string& ItemText(const AppointmentItem& item, int property);

// The newest handheld generation keeps an all-day event's end as the
// following midnight; an end already at a midnight after the start stays.
void NormaliseAllDay(AppointmentFields* fields);
// A record as a save stores it: all-day ends as above, a series' start and
// end on its first occurrence. False when the pattern falls on no day.
bool NormaliseForSave(AppointmentRecord* record);

class Store {
 public:
  // The store of the current device folder, opened on first use and shared
  // by every object of this process; nullptr when pim.db cannot be opened.
  static std::shared_ptr<Store> Open();
  ~Store();

  std::recursive_mutex& Mutex() { return mutex_; }
  PimDb& Db() { return db_; }
  const std::string& Folder() const { return folder_; }

  // Items matching every restriction (all items for none), sorted.
  typedef std::vector<const RestrictionNode*> Restrictions;
  void QueryAppointments(const Restrictions& restrictions, bool includeRecurrences,
                         const SortOrder& sort, std::vector<AppointmentItem>* out);
  void QueryContacts(const Restrictions& restrictions, const SortOrder& sort,
                     std::vector<ContactRecord>* out);

  // Saves and deletes through the store, so that this process's windows hear
  // of them. False when the database refused.
  bool SaveAppointment(AppointmentRecord* record);
  // One transaction: the deletes, then the saves.
  bool SaveAppointments(std::vector<AppointmentRecord>* records, const std::vector<long>& deletes = {});
  bool SaveException(long seriesOid, const ExceptionRecord& exception);
  bool DeleteAppointment(long oid);
  bool SaveContact(ContactRecord* record);
  bool DeleteContact(long oid);

  // Notification windows: flags PIMFOLDERNOTIFICATION_* per (owner, folder).
  void SetNotifications(const void* owner, HWND hwnd, int folder, DWORD flags);
  DWORD NotificationFlags(const void* owner, int folder);
  void RemoveNotifications(const void* owner);

 private:
  Store() = default;
  void Notify(long oid, int folder, int kind);
  void PollChanges();
  void StartPollerLocked();

  struct Sink {
    const void* owner;
    HWND hwnd;
    int folder;
    DWORD flags;
  };

  std::recursive_mutex mutex_;
  PimDb db_;
  std::string folder_;
  int64_t origin_ = 0;  // this process's token in the change log
  std::vector<Sink> sinks_;
  int64_t lastSeen_ = 0;
  std::unique_ptr<ClockTask> poller_;
};

}  // namespace pim
