// Window queries: index lookups for the candidates, expansion of the series
// over the window, then the restriction and the sort order in full.
#include <algorithm>
#include <cmath>

#include "platform/base/civil_date.h"
#include "platform/pim/store.h"

namespace pim {

using namespace civil;

// QueryAppointments looks its sort property up here to choose text or numeric comparison. An id
// listed with the wrong type would read as the empty string from ItemText or 0 from ItemNumber for
// every item, leaving only the tie-breakers to order them.
const PropertyInfo kAppointmentProperties[] = {
    {u"Start", kPropStart, PropertyType::Date},
    {u"End", kPropEnd, PropertyType::Date},
    {u"Subject", kPropSubject, PropertyType::Text},
    {u"Location", kPropLocation, PropertyType::Text},
    {u"Categories", kPropCategories, PropertyType::Text},
    {u"Body", kPropBody, PropertyType::Text},
    {u"AllDayEvent", kPropAllDayEvent, PropertyType::Number},
    {u"BusyStatus", kPropBusyStatus, PropertyType::Number},
    {u"Sensitivity", kPropSensitivity, PropertyType::Number},
    {u"ReminderSet", kPropReminderSet, PropertyType::Number},
    {u"ReminderMinutesBeforeStart", kPropReminderMinutes, PropertyType::Number},
    {u"Duration", kPropDuration, PropertyType::Number},
    {u"IsRecurring", kPropIsRecurring, PropertyType::Number},
    {u"Oid", kPropOid, PropertyType::Number},
};
const int kAppointmentPropertyCount = sizeof kAppointmentProperties / sizeof *kAppointmentProperties;

const PropertyInfo kContactProperties[] = {
    {u"FileAs", kPropFileAs, PropertyType::Text},
    {u"CompanyName", kPropCompanyName, PropertyType::Text},
    {u"Email1Address", kPropEmail1, PropertyType::Text},
    {u"Email2Address", kPropEmail2, PropertyType::Text},
    {u"Email3Address", kPropEmail3, PropertyType::Text},
    {u"FirstName", kPropFirstName, PropertyType::Text},
    {u"MiddleName", kPropMiddleName, PropertyType::Text},
    {u"LastName", kPropLastName, PropertyType::Text},
    {u"Categories", kPropCategories, PropertyType::Text},
    {u"Oid", kPropOid, PropertyType::Number},
};
const int kContactPropertyCount = sizeof kContactProperties / sizeof *kContactProperties;

namespace {

// A query gives at most this many occurrences of one series, whatever its
// window (a year of a daily series is well below it): a query without a date
// bound still ends.
constexpr size_t kOccurrencesPerQuery = 1000;

// Compares whole days, with both ends of the window included. An end before the start is raised to
// the start day, so such an item still counts on one day.
bool Touches(const AppointmentFields& f, const DayWindow& w) {
  int64_t startDay = DayOf(f.start);
  int64_t endDay = std::max(startDay, DayOf(f.end));
  return startDay <= w.hi && endDay >= w.lo;
}

// Whole days an occurrence may reach past its start day.
int64_t SpanDays(const RecurrenceRule& rule) {
  // Rounded up, so it may overshoot but never falls short. A start time of 0.75 with 720 minutes
  // gives 0.75 + 0.5 = 1.25, hence 2, though the occurrence ends on the next day; ExpandSeries
  // drops the surplus days by their end.
  return (int64_t)std::ceil(rule.startTime - std::floor(rule.startTime) + rule.duration / 1440.0);
}

// Adapts one item to the interface the restriction matcher reads. It keeps only a reference, so it
// must not outlive the item; QueryAppointments builds it as a temporary for a single MatchesAll
// call.
class ItemSource : public PropertySource {
 public:
  explicit ItemSource(const AppointmentItem& item) : item_(item) {}
  double Number(int property) const override { return ItemNumber(item_, property); }
  std::u16string Text(int property) const override { return ItemText(item_, property); }

 private:
  const AppointmentItem& item_;
};

// Returns a pointer into the record, so sorting compares texts without copying them. Null means
// the property is not a contact text, which ContactSource turns into an empty string and
// QueryContacts into a sort by oid.
const std::u16string* ContactText(const ContactRecord& c, int property) {
  switch (property) {
    case kPropFileAs: return &c.fileAs;
    case kPropCompanyName: return &c.company;
    case kPropEmail1: return &c.email1;
    case kPropEmail2: return &c.email2;
    case kPropEmail3: return &c.email3;
    case kPropFirstName: return &c.first;
    case kPropMiddleName: return &c.middle;
    case kPropLastName: return &c.last;
    case kPropCategories: return &c.categories;
    default: return nullptr;
  }
}

class ContactSource : public PropertySource {
 public:
  explicit ContactSource(const ContactRecord& c) : c_(c) {}
  double Number(int property) const override { return property == kPropOid ? c_.oid : 0; }
  std::u16string Text(int property) const override {
    const std::u16string* t = ContactText(c_, property);
    return t ? *t : std::u16string();
  }

 private:
  const ContactRecord& c_;
};

bool Names(const RestrictionNode& node, int property) {
  if (node.kind == RestrictionNode::Leaf) return node.condition.property == property;
  return Names(*node.left, property) || Names(*node.right, property);
}

bool IsTextProperty(const PropertyInfo* table, int count, int property) {
  for (int i = 0; i < count; i++)
    if (table[i].id == property) return table[i].type == PropertyType::Text;
  // An id missing from the table is treated as a number.
  return false;
}

}  // namespace

// Only the time of day comes from rule.startTime, and the series' own start and end are
// overwritten. Day 45000 with start time 0.375 and 90 minutes gives 45000.375 to 45000.4375.
// Whether the pattern falls on that day is not checked here; the caller has to do it.
AppointmentFields OccurrenceFields(const AppointmentRecord& series, int64_t day) {
  AppointmentFields f = series.fields;
  f.start = (double)day + (series.rule.startTime - std::floor(series.rule.startTime));
  f.end = f.start + series.rule.duration / 1440.0;
  return f;
}

void ExpandSeries(const std::shared_ptr<const AppointmentRecord>& series, int64_t lastDay,
                  const DayWindow& window, std::vector<AppointmentItem>* out, size_t limit) {
  const AppointmentRecord& s = *series;
  std::vector<int64_t> days;
  int64_t from = std::max<int64_t>(window.lo - SpanDays(s.rule), 0);
  OccurrenceDays(s.rule, from, std::min<int64_t>(window.hi, kLastSerial), lastDay, &days, limit);
  auto exception = s.exceptions.begin();
  const double time = s.rule.startTime - std::floor(s.rule.startTime);
  for (int64_t day : days) {
    while (exception != s.exceptions.end() && exception->originalDay < day) ++exception;
    if (exception != s.exceptions.end() && exception->originalDay == day) continue;
    const double start = (double)day + time;
    const double end = start + s.rule.duration / 1440.0;
    if (DayOf(end) < window.lo) continue;  // ends before the window
    out->push_back(AppointmentItem{series, nullptr, true, day, start, end});
  }
  // Changed occurrences are placed by their own times, wherever they moved.
  for (const ExceptionRecord& e : s.exceptions)
    if (!e.deleted && Touches(e.fields, window))
      out->push_back(AppointmentItem{series, &e.fields, true, e.originalDay, e.fields.start, e.fields.end});
}

// The item's own times replace those in base(), because an expanded occurrence takes its start and
// end from the pattern.
AppointmentFields AppointmentItem::shown() const {
  AppointmentFields f = base();
  f.start = start;
  f.end = end;
  return f;
}

double ItemNumber(const AppointmentItem& item, int property) {
  const AppointmentFields& f = item.base();
  switch (property) {
    case kPropStart: return item.start;
    case kPropEnd: return item.end;
    case kPropAllDayEvent: return f.allDay;
    case kPropBusyStatus: return f.busyStatus;
    case kPropSensitivity: return f.sensitivity;
    case kPropReminderSet: return f.reminderSet;
    case kPropReminderMinutes: return f.reminderMinutes;
    // Rounding removes the error of times stored as fractions of a day, so that a half-hour item
    // compares equal to 30.
    case kPropDuration: return std::round((item.end - item.start) * 1440.0);
    case kPropIsRecurring: return item.record->recurring;
    case kPropOid: return item.record->oid;
    default: return 0;
  }
}

const std::u16string& ItemText(const AppointmentItem& item, int property) {
  static const std::u16string kNoText;
  const AppointmentFields& f = item.base();
  switch (property) {
    case kPropSubject: return f.subject;
    case kPropLocation: return f.location;
    case kPropCategories: return f.categories;
    case kPropBody: return f.body;
    default: return kNoText;
  }
}

// An empty list of restrictions matches every item.
bool MatchesAll(const Store::Restrictions& restrictions, const PropertySource& item) {
  for (const RestrictionNode* r : restrictions)
    if (!Matches(*r, item)) return false;
  return true;
}

void Store::QueryAppointments(const Restrictions& restrictions, bool includeRecurrences,
                              const SortOrder& sort, std::vector<AppointmentItem>* out) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  PimDb::ReadSnapshot snapshot(db_);
  DayWindow window;
  for (const RestrictionNode* r : restrictions) {
    DayWindow w = WindowOf(*r, kPropStart, kPropEnd);
    window = {std::max(window.lo, w.lo), std::min(window.hi, w.hi)};
  }
  // The plain appointments share one block, which their items keep alive.
  auto plain = std::make_shared<std::vector<AppointmentRecord>>();
  std::vector<CachedSeries> series;
  // Lists read no notes, unless the notes are what they select or sort by.
  bool byNotes = sort.property == kPropBody;
  for (const RestrictionNode* r : restrictions) byNotes = byNotes || Names(*r, kPropBody);
  db_.PlainInWindow(window, plain.get(), !byNotes);
  if (includeRecurrences) db_.SeriesInWindow(window, &series, false);
  else db_.AllSeries(&series);  // each series one item: its master, by its first occurrence
  std::vector<AppointmentItem> items;
  items.reserve(plain->size() + series.size());
  for (const AppointmentRecord& r : *plain)
    items.push_back(AppointmentItem{std::shared_ptr<const AppointmentRecord>(plain, &r), nullptr, false, 0,
                                    r.fields.start, r.fields.end});
  for (const CachedSeries& s : series) {
    if (includeRecurrences)
      ExpandSeries(s.record, s.lastDay, window, &items, kOccurrencesPerQuery);
    else
      items.push_back(AppointmentItem{s.record, nullptr, false, 0, s.record->fields.start, s.record->fields.end});
  }
  // Sorted once on plain keys, so the items themselves move once. An item is
  // one appointment or one day of a series: identifier and day tell any two
  // apart.
  struct Key {
    double value, start;
    uint64_t item;
    size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(items.size());
  const bool text = IsTextProperty(kAppointmentProperties, kAppointmentPropertyCount, sort.property);
  for (size_t i = 0; i < items.size(); i++) {
    const AppointmentItem& a = items[i];
    if (!MatchesAll(restrictions, ItemSource(a))) continue;
    const double value = text ? 0 : ItemNumber(a, sort.property);
    const uint64_t item = ((uint64_t)(uint32_t)a.record->oid << 32) | (uint32_t)a.originalDay;
    keys.push_back(Key{sort.descending ? -value : value, a.start, item, i});
  }
  std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    if (a.value != b.value) return a.value < b.value;
    if (text) {
      const std::u16string& ta = ItemText(items[a.index], sort.property);
      const std::u16string& tb = ItemText(items[b.index], sort.property);
      if (ta != tb) return sort.descending ? tb < ta : ta < tb;
    }
    if (a.start != b.start) return a.start < b.start;
    return a.item < b.item;
  });
  out->reserve(out->size() + keys.size());
  for (const Key& k : keys) out->push_back(std::move(items[k.index]));
}

void Store::QueryContacts(const Restrictions& restrictions, const SortOrder& sort,
                          std::vector<ContactRecord>* out) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  PimDb::ReadSnapshot snapshot(db_);
  std::vector<ContactRecord> all;
  db_.AllContacts(&all);
  // Contacts have no window to preselect by, so every one is read and tested.
  for (ContactRecord& c : all)
    if (MatchesAll(restrictions, ContactSource(c))) out->push_back(std::move(c));
  // Sorts the whole of out, including contacts the caller had put there before.
  std::stable_sort(out->begin(), out->end(), [&](const ContactRecord& a, const ContactRecord& b) {
    const std::u16string* ta = ContactText(a, sort.property);
    const std::u16string* tb = ContactText(b, sort.property);
    // Both pointers depend on the property alone, so they are null together or set together. Equal
    // texts fall through to ascending oid.
    if (ta && tb && *ta != *tb) return sort.descending ? *tb < *ta : *ta < *tb;
    // Reached with different oids only when the property is not a text; the oid then is the sort
    // key and follows the requested direction.
    if (!ta && a.oid != b.oid) return sort.descending ? b.oid < a.oid : a.oid < b.oid;
    return a.oid < b.oid;
  });
}

}  // namespace pim
