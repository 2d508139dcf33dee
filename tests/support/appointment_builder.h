// Appointments for tests and benchmarks, made through the store's own
// objects, so every test fills the store the way the program reads it:
//
//   long oid = StoreAppointment(app, {u"Standup", start, end});
//   NewAppt weekly = {u"Review", start, end};
//   weekly.recurrence = olRecursWeekly;  // on start's weekday
//   weekly.occurrences = 6;
#pragma once
#include "platform/pim/pimstore.h"
#include "platform/pim/ref.h"

struct NewAppt {
  const char16_t* subject = nullptr;  // nullptr: left empty, as are the other texts
  DATE start = 0;
  DATE end = 0;
  const char16_t* location = nullptr;
  const char16_t* categories = nullptr;
  const char16_t* body = nullptr;
  bool allDay = false;
  bool reminder = false;
  long reminderMinutes = 0;  // with reminder: minutes before the start; 0 the store's default
  long busy = olBusy;
  // A series from start: olRecursDaily or olRecursWeekly (on start's
  // weekday, at start's time), every `interval` days or weeks, ending after
  // `occurrences` (0: no end). -1: a single appointment.
  long recurrence = -1;
  long interval = 1;
  long occurrences = 0;
};

// A new appointment as the store makes it, not saved; empty when it cannot.
inline Ref<IAppointment> BlankAppointment(IPOutlookApp* app) {
  Ref<IDispatch> item;
  Ref<IAppointment> appt;
  if (!app || FAILED(app->CreateItem(olAppointmentItem, item.out())) ||
      FAILED(item->QueryInterface(IID_IAppointment, (void**)appt.out())))
    return Ref<IAppointment>();
  return appt;
}

// The appointment with the fields set, not saved yet; empty when the store
// cannot make one.
inline Ref<IAppointment> CreateAppointment(IPOutlookApp* app, const NewAppt& a) {
  Ref<IAppointment> appt = BlankAppointment(app);
  if (!appt) return appt;
  auto put = [&](HRESULT (IAppointment::*setter)(BSTR), const char16_t* text) {
    if (!text) return;
    BSTR value = SysAllocString(text);
    (appt.get()->*setter)(value);
    SysFreeString(value);
  };
  put(&IAppointment::put_Subject, a.subject);
  put(&IAppointment::put_Location, a.location);
  put(&IAppointment::put_Categories, a.categories);
  put(&IAppointment::put_Body, a.body);
  appt->put_Start(a.start);
  appt->put_End(a.end);
  appt->put_AllDayEvent(a.allDay ? VARIANT_TRUE : VARIANT_FALSE);
  appt->put_ReminderSet(a.reminder ? VARIANT_TRUE : VARIANT_FALSE);
  if (a.reminder && a.reminderMinutes > 0) appt->put_ReminderMinutesBeforeStart(a.reminderMinutes);
  appt->put_BusyStatus(a.busy);
  if (a.recurrence >= 0) {
    Ref<IRecurrencePattern> pattern;
    if (FAILED(appt->GetRecurrencePattern(pattern.out()))) return Ref<IAppointment>();
    pattern->put_RecurrenceType(a.recurrence);
    pattern->put_Interval(a.interval);
    if (a.occurrences > 0) {
      pattern->put_NoEndDate(VARIANT_FALSE);
      pattern->put_Occurrences(a.occurrences);
    } else {
      pattern->put_NoEndDate(VARIANT_TRUE);
    }
  }
  return appt;
}

// The appointment saved: its object identifier, 0 when the store refused it.
inline long StoreAppointment(IPOutlookApp* app, const NewAppt& a) {
  Ref<IAppointment> appt = CreateAppointment(app, a);
  long oid = 0;
  if (!appt || FAILED(appt->Save()) || FAILED(appt->get_Oid(&oid))) return 0;
  return oid;
}
