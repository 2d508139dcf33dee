#include <cmath>

#include "platform/base/civil_date.h"
#include "platform/pim/objects.h"

namespace pim {

using namespace civil;
namespace {

// Two times closer than half a second are the same moment.
constexpr double kSameMoment = 0.5 / 86400.0;

class RecurrencePattern : public ComObject<IRecurrencePattern> {
 public:
  explicit RecurrencePattern(IAppointment* owner) : owner_(owner) { owner_->AddRef(); }
  ~RecurrencePattern() override { owner_->Release(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this,
                     iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IRecurrencePattern,
                     object);
  }

  HRESULT get_RecurrenceType(long* v) override { return Get(&RecurrenceRule::kind, v); }
  HRESULT put_RecurrenceType(long v) override {
    // The kinds skip 4, for which Walk has no case.
    if (v != 0 && v != 1 && v != 2 && v != 3 && v != 5 && v != 6) return E_INVALIDARG;
    return Put(&RecurrenceRule::kind, v);
  }
  HRESULT get_PatternStartDate(DATE* d) override {
    if (!d) return E_POINTER;
    Hold hold(this);
    *d = std::floor(Rule().patternStart);
    return S_OK;
  }
  HRESULT put_PatternStartDate(DATE d) override {
    if (!ValidDate(d)) return E_INVALIDARG;
    return Put(&RecurrenceRule::patternStart, std::floor(d));
  }
  HRESULT get_PatternEndDate(DATE* d) override {
    if (!d) return E_POINTER;
    Hold hold(this);
    const RecurrenceRule& r = Rule();
    // Follows the same order as LastDay. A series that ends by count reports its computed last
    // day, and the -1 of a pattern without days is raised to 0.
    if (r.noEnd) *d = PIM_NO_DATE;
    else if (r.occurrences > 0) *d = (double)std::max<int64_t>(LastDay(r), 0);
    else *d = std::floor(r.patternEnd);
    return S_OK;
  }
  HRESULT put_PatternEndDate(DATE d) override {
    if (!ValidDate(d)) return E_INVALIDARG;
    // LastDay uses this date only while noEnd is false and occurrences is not positive, since it
    // tests those first.
    return Put(&RecurrenceRule::patternEnd, std::floor(d));
  }
  HRESULT get_NoEndDate(VARIANT_BOOL* v) override {
    if (!v) return E_POINTER;
    Hold hold(this);
    *v = Rule().noEnd ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_NoEndDate(VARIANT_BOOL v) override {
    return Put(&RecurrenceRule::noEnd, v != VARIANT_FALSE);
  }
  HRESULT get_Occurrences(long* v) override { return Get(&RecurrenceRule::occurrences, v); }
  HRESULT put_Occurrences(long v) override { return Put(&RecurrenceRule::occurrences, v); }
  HRESULT get_StartTime(DATE* d) override { return Get(&RecurrenceRule::startTime, d); }
  HRESULT put_StartTime(DATE d) override {
    if (!std::isfinite(d)) return E_INVALIDARG;
    Hold hold(this);
    if (IsOccurrence(owner_)) return E_FAIL;
    // The end time stays where it was; the duration follows.
    double end = EndTime();
    // The end time must be read before this line, because EndTime() derives it from the start
    // time. For 9:00 with 60 minutes, moving the start to 9:30 keeps the end at 10:00 and leaves
    // 30 minutes.
    Rule().startTime = d - std::floor(d);
    SetEndTime(end);
    return S_OK;
  }
  HRESULT get_EndTime(DATE* d) override {
    if (!d) return E_POINTER;
    Hold hold(this);
    *d = EndTime();
    return S_OK;
  }
  HRESULT put_EndTime(DATE d) override {
    if (!std::isfinite(d)) return E_INVALIDARG;
    Hold hold(this);
    if (IsOccurrence(owner_)) return E_FAIL;
    SetEndTime(d);
    return S_OK;
  }
  HRESULT get_Duration(long* v) override { return Get(&RecurrenceRule::duration, v); }
  HRESULT put_Duration(long v) override {
    return v < 0 ? E_INVALIDARG : Put(&RecurrenceRule::duration, v);
  }
  HRESULT get_Interval(long* v) override { return Get(&RecurrenceRule::interval, v); }
  HRESULT put_Interval(long v) override {
    return v < 0 ? E_INVALIDARG : Put(&RecurrenceRule::interval, v);
  }
  HRESULT get_DayOfWeekMask(long* v) override { return Get(&RecurrenceRule::dayOfWeekMask, v); }
  HRESULT put_DayOfWeekMask(long v) override {
    // 127 is all seven weekday bits. An empty mask is accepted here, and RuleIsValid rejects it
    // for the kinds that need one.
    return v < 0 || v > 127 ? E_INVALIDARG : Put(&RecurrenceRule::dayOfWeekMask, v);
  }
  HRESULT get_DayOfMonth(long* v) override { return Get(&RecurrenceRule::dayOfMonth, v); }
  HRESULT put_DayOfMonth(long v) override {
    return v < 0 || v > 31 ? E_INVALIDARG : Put(&RecurrenceRule::dayOfMonth, v);
  }
  HRESULT get_Instance(long* v) override { return Get(&RecurrenceRule::instance, v); }
  HRESULT put_Instance(long v) override {
    return v < 0 || v > 5 ? E_INVALIDARG : Put(&RecurrenceRule::instance, v);
  }
  HRESULT get_MonthOfYear(long* v) override { return Get(&RecurrenceRule::monthOfYear, v); }
  HRESULT put_MonthOfYear(long v) override {
    return v < 0 || v > 12 ? E_INVALIDARG : Put(&RecurrenceRule::monthOfYear, v);
  }

  HRESULT get_Exceptions(IExceptions** exceptions) override {
    if (!exceptions) return E_POINTER;
    *exceptions = NewExceptions(owner_);
    return S_OK;
  }

  HRESULT GetOccurrence(DATE start, IAppointment** occurrence) override {
    if (!occurrence) return E_POINTER;
    *occurrence = nullptr;
    Hold hold(this);
    const AppointmentRecord& series = *RecordOf(owner_);
    if (!series.recurring || series.oid == 0 || !std::isfinite(start)) return E_PIM_NOT_FOUND;
    // A changed occurrence answers to its new start as well as to its old one.
    for (const ExceptionRecord& e : series.exceptions)
      if (!e.deleted && std::fabs(e.fields.start - start) < kSameMoment) {
        *occurrence = NewOccurrence(StoreOf(owner_), series, e.originalDay, e.fields);
        return S_OK;
      }
    const int64_t day = DayOf(start);
    const AppointmentFields fields = OccurrenceFields(series, day);
    if (std::fabs(fields.start - start) >= kSameMoment) return E_PIM_NOT_FOUND;
    std::vector<int64_t> days;
    OccurrenceDays(series.rule, day, day, LastDay(series.rule), &days);
    if (days.empty()) return E_PIM_NOT_FOUND;
    for (const ExceptionRecord& e : series.exceptions)
      if (e.originalDay == day) {
        if (e.deleted) return E_PIM_NOT_FOUND;
        *occurrence = NewOccurrence(StoreOf(owner_), series, day, e.fields);
        return S_OK;
      }
    *occurrence = NewOccurrence(StoreOf(owner_), series, day, fields);
    return S_OK;
  }

 private:
  // Holds the store's mutex for the rest of the calling method. Create it before the first use of
  // Rule(), whose reference points into the shared record.
  struct Hold {
    explicit Hold(RecurrencePattern* p) : lock(StoreOf(p->owner_)->Mutex()) {}
    std::lock_guard<std::recursive_mutex> lock;
  };

  static bool ValidDate(DATE d) { return std::isfinite(d) && d >= 0 && d <= PIM_NO_DATE; }

  RecurrenceRule& Rule() { return RecordOf(owner_)->rule; }

  double EndTime() {
    double end = Rule().startTime + Rule().duration / 1440.0;
    // Keeps only the time of day: 23:00 plus 120 minutes passes midnight and gives 01:00.
    return end - std::floor(end);
  }
  // An end time at or before the start time ends on the next day.
  void SetEndTime(double end) {
    // Works on times of day, so any date in the argument is dropped. From 23:00 to 01:00 the
    // difference is -1320 minutes, and adding 1440 gives 120.
    double minutes = std::round(((end - std::floor(end)) - Rule().startTime) * 1440.0);
    if (minutes < 0) minutes += 1440;
    Rule().duration = (long)minutes;
  }

  template <class T, class U>
  HRESULT Get(T RecurrenceRule::*field, U* out) {
    if (!out) return E_POINTER;
    Hold hold(this);
    *out = (U)(Rule().*field);
    return S_OK;
  }
  template <class T, class U>
  HRESULT Put(T RecurrenceRule::*field, U value) {
    Hold hold(this);
    // Tested under the lock and before the write, so a refused call leaves the rule as it was.
    if (IsOccurrence(owner_)) return E_FAIL;  // an occurrence cannot change its series' pattern
    Rule().*field = (T)value;
    return S_OK;
  }

  IAppointment* owner_;
};

}  // namespace

IRecurrencePattern* NewPattern(IAppointment* owner) { return new RecurrencePattern(owner); }

}  // namespace pim
