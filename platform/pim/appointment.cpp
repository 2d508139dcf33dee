#include <cmath>

#include "platform/base/civil_date.h"
#include "platform/ink/ink_block.h"
#include "platform/pim/objects.h"

namespace pim {

using namespace civil;
namespace {

// Notes ink larger than this is refused.
constexpr UINT kMaxInkBytes = 1 << 20;

// The time of day as a fraction of a day: 45000.75 gives 0.75, which is 18:00.
double Fraction(double date) { return date - std::floor(date); }

class Appointment : public ComObject<IAppointment> {
 public:
  // savedRule_ and wasRecurring_ keep the pattern as it was given, so that PrepareSave can tell
  // whether it has changed since.
  Appointment(std::shared_ptr<Store> store, const AppointmentRecord& record, bool recipientsLoaded)
      : store_(std::move(store)), rec_(record), savedRule_(record.rule),
        wasRecurring_(record.recurring), recipientsLoaded_(recipientsLoaded) {}

  Appointment(std::shared_ptr<Store> store, const AppointmentRecord& series, int64_t originalDay,
              AppointmentFields fields)
      : store_(std::move(store)), occurrence_(true), originalDay_(originalDay) {
    // The series' exceptions are read only when asked for (Record).
    rec_.oid = series.oid;
    rec_.fields = std::move(fields);
    rec_.meetingStatus = series.meetingStatus;
    rec_.recurring = true;
    rec_.rule = series.rule;
    savedRule_ = rec_.rule;
    wasRecurring_ = true;
    rec_.partialExceptions = true;
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAppointment,
                     object);
  }

  // A listed appointment reads what its list left out before anything but
  // the listed fields is used or any field changes. Lock held.
  void Complete() {
    if (!rec_.listed) return;
    if (store_->Db().CompleteListed(&rec_)) {
      savedRule_ = rec_.rule;
      wasRecurring_ = rec_.recurring;
    }
    rec_.listed = false;
  }

  AppointmentRecord* Record() {
    Complete();
    if (rec_.partialExceptions) {
      AppointmentRecord stored;
      rec_.exceptions.clear();
      if (store_->Db().LoadAppointment(rec_.oid, &stored)) rec_.exceptions = stored.exceptions;
      rec_.partialExceptions = false;
    }
    return &rec_;
  }
  bool Occurrence() const { return occurrence_; }
  const std::shared_ptr<Store>& StoreRef() const { return store_; }
  std::recursive_mutex& Mutex() { return store_->Mutex(); }
  void LoadRecipients() {
    if (recipientsLoaded_) return;
    if (rec_.oid && !occurrence_) store_->Db().LoadRecipients(rec_.oid, &rec_.recipients);
    recipientsLoaded_ = true;
  }

  HRESULT GetRecurrencePattern(IRecurrencePattern** pattern) override {
    if (!pattern) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    if (!rec_.recurring) StartPattern();
    *pattern = NewPattern(this);
    return S_OK;
  }
  HRESULT ClearRecurrencePattern() override {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    if (occurrence_) return E_FAIL;
    rec_.recurring = false;
    rec_.exceptions.clear();
    return S_OK;
  }
  HRESULT get_IsRecurring(VARIANT_BOOL* v) override { return GetFlag(rec_.recurring, v); }

  HRESULT get_Subject(BSTR* t) override { return GetText(rec_.fields.subject, t); }
  HRESULT put_Subject(BSTR t) override { return PutText(&rec_.fields.subject, t); }
  HRESULT get_Location(BSTR* t) override { return GetText(rec_.fields.location, t); }
  HRESULT put_Location(BSTR t) override { return PutText(&rec_.fields.location, t); }
  HRESULT get_Categories(BSTR* t) override { return GetText(rec_.fields.categories, t); }
  HRESULT put_Categories(BSTR t) override { return PutText(&rec_.fields.categories, t); }
  HRESULT get_Body(BSTR* t) override {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    if (rec_.listedNotes) Complete();
    return ReturnText(rec_.fields.body, t);
  }
  HRESULT put_Body(BSTR t) override { return PutText(&rec_.fields.body, t); }

  HRESULT get_BodyInk(BSTR* bytes) override {
    if (!bytes) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    const AppointmentFields& f = rec_.fields;
    // Notes another program gave as text alone open in the ink control as typed text.
    const std::string ink = f.bodyInk.empty() && !f.body.empty() ? EncodeInkBlock(InkContent{f.body, {}}) : f.bodyInk;
    *bytes = SysAllocStringByteLen(ink.data(), (UINT)ink.size());
    return *bytes ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT put_BodyInk(BSTR bytes) override {
    UINT size = SysStringByteLen(bytes);
    if (size > kMaxInkBytes) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    AppointmentFields& f = rec_.fields;
    f.bodyInk.assign(bytes ? (const char*)(void*)bytes : "", size);
    // Body is the notes' plain text, which lists and other programs read. A
    // block the ink control cannot read is kept as it is and leaves Body alone.
    InkContent notes;
    if (size == 0) f.body.clear();
    else if (DecodeInkBlock(f.bodyInk.data(), size, &notes)) f.body = std::move(notes.text);
    return S_OK;
  }

  HRESULT get_Start(DATE* d) override { return GetNumber(rec_.fields.start, d); }
  HRESULT put_Start(DATE d) override {
    if (!std::isfinite(d) || d < 0 || d > PIM_NO_DATE) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    rec_.fields.start = d;
    if (rec_.recurring && !occurrence_) rec_.rule.startTime = Fraction(d);
    return S_OK;
  }
  HRESULT get_End(DATE* d) override { return GetNumber(rec_.fields.end, d); }
  HRESULT put_End(DATE d) override {
    if (!std::isfinite(d) || d < 0 || d > PIM_NO_DATE + 1) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    rec_.fields.end = d;
    if (rec_.recurring && !occurrence_ && d >= rec_.fields.start)
      rec_.rule.duration = std::lround((d - rec_.fields.start) * 1440.0);
    return S_OK;
  }
  HRESULT get_Duration(long* minutes) override {
    if (!minutes) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    *minutes = std::lround((rec_.fields.end - rec_.fields.start) * 1440.0);
    return S_OK;
  }
  HRESULT put_Duration(long minutes) override {
    if (minutes < 0) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    rec_.fields.end = rec_.fields.start + minutes / 1440.0;
    if (rec_.recurring && !occurrence_) rec_.rule.duration = minutes;
    return S_OK;
  }
  HRESULT get_AllDayEvent(VARIANT_BOOL* v) override { return GetFlag(rec_.fields.allDay, v); }
  HRESULT put_AllDayEvent(VARIANT_BOOL v) override { return PutFlag(&rec_.fields.allDay, v); }
  HRESULT get_BusyStatus(long* v) override { return GetNumber(rec_.fields.busyStatus, v); }
  HRESULT put_BusyStatus(long v) override {
    return v < olFree || v > olOutOfOffice ? E_INVALIDARG : PutNumber(&rec_.fields.busyStatus, v);
  }
  HRESULT get_Sensitivity(long* v) override { return GetNumber(rec_.fields.sensitivity, v); }
  HRESULT put_Sensitivity(long v) override {
    return v < 0 || v > 3 ? E_INVALIDARG : PutNumber(&rec_.fields.sensitivity, v);
  }
  HRESULT get_ReminderSet(VARIANT_BOOL* v) override { return GetFlag(rec_.fields.reminderSet, v); }
  HRESULT put_ReminderSet(VARIANT_BOOL v) override { return PutFlag(&rec_.fields.reminderSet, v); }
  HRESULT get_ReminderMinutesBeforeStart(long* v) override {
    return GetNumber(rec_.fields.reminderMinutes, v);
  }
  HRESULT put_ReminderMinutesBeforeStart(long v) override {
    return v < 0 ? E_INVALIDARG : PutNumber(&rec_.fields.reminderMinutes, v);
  }
  HRESULT get_MeetingStatus(long* v) override {
    if (!v) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    *v = rec_.meetingStatus;
    return S_OK;
  }
  HRESULT get_Oid(long* v) override { return GetNumber(rec_.oid, v); }
  HRESULT get_OccurrenceMarker(long* v) override {
    long marker = occurrence_ ? (long)(originalDay_ > 0 ? originalDay_ : 1) : 0;
    return GetNumber(marker, v);
  }

  HRESULT get_Recipients(IRecipients** recipients) override {
    if (!recipients) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    LoadRecipients();
    *recipients = NewRecipients(this);
    return S_OK;
  }

  HRESULT Copy(IAppointment** copy) override {
    if (!copy) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    LoadRecipients();
    AppointmentRecord record = rec_;
    record.oid = 0;
    record.uid.clear();  // a copy is an appointment of its own
    record.meetingStatus = 0;
    record.exceptions.clear();
    if (occurrence_) record.recurring = false;
    *copy = NewAppointment(store_, record, true);
    return S_OK;
  }

  HRESULT Save() override {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    if (deleted_) return E_PIM_NOT_FOUND;
    Complete();
    if (rec_.fields.end < rec_.fields.start) return E_INVALIDARG;
    if (occurrence_) {
      ExceptionRecord e{originalDay_, false, rec_.fields};
      NormaliseAllDay(&e.fields);
      if (!store_->SaveException(rec_.oid, e)) return RefusedWrite(E_FAIL);
      rec_.fields = e.fields;
      return S_OK;
    }
    AppointmentRecord record;
    HRESULT hr = PrepareSave(&record);
    if (FAILED(hr)) return hr;
    if (!store_->SaveAppointment(&record)) return RefusedWrite(E_FAIL);
    Saved(std::move(record));
    return S_OK;
  }

  // The record a save of this (whole) appointment stores. Lock held.
  HRESULT PrepareSave(AppointmentRecord* record) {
    // Writes nothing to the store, which lets PimSaveAppointments check a whole batch before its
    // single write.
    if (deleted_) return E_PIM_NOT_FOUND;
    if (occurrence_ || rec_.fields.end < rec_.fields.start) return E_INVALIDARG;
    // Recipients are completed here and exceptions by Record() in the next step, so the copy taken
    // for the store lacks neither.
    LoadRecipients();
    *record = *Record();
    // A changed pattern starts over: its old exceptions no longer fit.
    if (record->recurring && (!wasRecurring_ || !(record->rule == savedRule_))) record->exceptions.clear();
    return NormaliseForSave(record) ? S_OK : E_INVALIDARG;
  }

  // The appointment is now what the store holds.
  void Saved(AppointmentRecord&& record) {
    // Takes over the record as the store left it and makes its rule the new baseline: a later save
    // with the same rule keeps its exceptions.
    rec_ = std::move(record);
    savedRule_ = rec_.rule;
    wasRecurring_ = rec_.recurring;
  }

  HRESULT Delete() override {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    if (deleted_ || rec_.oid == 0) return E_PIM_NOT_FOUND;
    bool ok = occurrence_ ? store_->SaveException(rec_.oid, ExceptionRecord{originalDay_, true, {}})
                          : store_->DeleteAppointment(rec_.oid);
    if (!ok) return RefusedWrite(E_PIM_NOT_FOUND);
    deleted_ = true;
    return S_OK;
  }

  HRESULT Send() override {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    if (occurrence_) return E_FAIL;
    Complete();
    LoadRecipients();
    if (rec_.recipients.empty()) return E_FAIL;
    long status = rec_.meetingStatus;
    rec_.meetingStatus = 1;
    HRESULT hr = Save();
    if (FAILED(hr)) {
      rec_.meetingStatus = status;
      return hr;
    }
    static int sent = 0;
    std::string name = std::string("meeting-") + std::to_string(rec_.oid) + std::string("-") + std::to_string(++sent);
    return WriteVCalendar(store_->Folder() + "/Outbox", name, rec_, true) ? S_OK : E_FAIL;
  }

 private:
  // A new pattern takes the appointment's own day and times: weekly on its weekday.
  void StartPattern() {
    RecurrenceRule& r = rec_.rule;
    const double start = rec_.fields.start;
    const CivilDate date = CivilFromSerial(DayOf(start));
    // Clears what an earlier pattern may have left, since ClearRecurrencePattern keeps the rule.
    r = RecurrenceRule{};
    r.kind = olRecursWeekly;
    // The start is split in two: 45000.375 gives patternStart 45000 and startTime 0.375.
    r.patternStart = std::floor(start);
    r.patternEnd = PIM_NO_DATE;
    r.startTime = Fraction(start);
    // An end before the start counts as a duration of zero.
    r.duration = std::lround(std::max(0.0, rec_.fields.end - start) * 1440.0);
    // A single bit at the weekday's number: weekday 3 gives the mask 8.
    r.dayOfWeekMask = 1L << WeekdayOfSerial(DayOf(start));
    r.dayOfMonth = date.day;
    r.monthOfYear = date.month;
    // Counts which occurrence of its weekday the date is within the month: day 10 gives 9 / 7 + 1
    // = 2, and days 29 to 31 give 5.
    r.instance = std::min(5, (date.day - 1) / 7 + 1);
    rec_.recurring = true;
  }

  HRESULT GetText(const std::u16string& field, BSTR* out) {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    return ReturnText(field, out);
  }
  HRESULT PutText(std::u16string* field, BSTR text) {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    *field = TextOf(text);
    return S_OK;
  }
  template <class T, class U>
  HRESULT GetNumber(const T& field, U* out) {
    if (!out) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    *out = (U)field;
    return S_OK;
  }
  HRESULT PutNumber(long* field, long value) {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    *field = value;
    return S_OK;
  }
  HRESULT GetFlag(const bool& field, VARIANT_BOOL* out) {
    if (!out) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    *out = field ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT PutFlag(bool* field, VARIANT_BOOL value) {
    std::lock_guard<std::recursive_mutex> hold(Mutex());
    Complete();
    *field = value != VARIANT_FALSE;
    return S_OK;
  }

  std::shared_ptr<Store> store_;
  // The working copy, which may be ahead of the store.
  AppointmentRecord rec_;
  // The rule as last given or saved, the baseline for PrepareSave.
  RecurrenceRule savedRule_;
  bool wasRecurring_ = false;
  bool recipientsLoaded_ = true;
  bool occurrence_ = false;
  // Has meaning only when occurrence_ is set.
  int64_t originalDay_ = 0;
  bool deleted_ = false;
};

// The cast is unchecked and relies on the interface pointer belonging to an Appointment.
Appointment* Impl(IAppointment* a) { return static_cast<Appointment*>(a); }

}  // namespace

IAppointment* NewAppointment(const std::shared_ptr<Store>& store, const AppointmentRecord& record,
                             bool recipientsLoaded) {
  return new Appointment(store, record, recipientsLoaded);
}

IAppointment* NewOccurrence(const std::shared_ptr<Store>& store, const AppointmentRecord& series,
                            int64_t originalDay, AppointmentFields fields) {
  return new Appointment(store, series, originalDay, std::move(fields));
}

IDispatch* NewItemObject(const std::shared_ptr<Store>& store, const AppointmentItem& item) {
  if (item.occurrence) return NewOccurrence(store, *item.record, item.originalDay, item.shown());
  return NewAppointment(store, *item.record, false);
}

}  // namespace pim

HRESULT PimSaveAppointments(IAppointment* const* appointments, size_t count, size_t* refused) {
  using namespace pim;
  if (refused) *refused = count;
  if (count == 0) return S_OK;
  if (!appointments || !appointments[0]) return E_POINTER;
  std::shared_ptr<Store> store = Impl(appointments[0])->StoreRef();
  std::lock_guard<std::recursive_mutex> hold(store->Mutex());
  std::vector<AppointmentRecord> records(count);
  for (size_t i = 0; i < count; i++) {
    Appointment* a = appointments[i] ? Impl(appointments[i]) : nullptr;
    HRESULT hr = !a ? E_POINTER : a->StoreRef() != store ? E_INVALIDARG : a->PrepareSave(&records[i]);
    if (FAILED(hr)) {
      if (refused) *refused = i;
      return hr;
    }
  }
  if (!store->SaveAppointments(&records)) return RefusedWrite(E_FAIL);
  for (size_t i = 0; i < count; i++) Impl(appointments[i])->Saved(std::move(records[i]));
  return S_OK;
}

namespace pim {

// May read the store, as Record fills in missing exceptions.
AppointmentRecord* RecordOf(IAppointment* a) { return Impl(a)->Record(); }
bool IsOccurrence(IAppointment* a) { return Impl(a)->Occurrence(); }
const std::shared_ptr<Store>& StoreOf(IAppointment* a) { return Impl(a)->StoreRef(); }
void EnsureRecipients(IAppointment* a) { Impl(a)->LoadRecipients(); }

}  // namespace pim
