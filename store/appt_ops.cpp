#include "store/appt_ops.h"

#include <cmath>

#include "calendar/calendar_math.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"
#include "platform/user/message_box.h"
#include "store/day_query.h"
#include "store/store_connection.h"

namespace {

// Message dialog: exclamation icon, OK.
constexpr unsigned int kErrorMessageFlags = 48;

void ReportMissingAppointment() {
  MessageBoxW(nullptr, u"Failure to Obtain Appointment Item", u"Error", MB_OK);
  RenewStore();
}

// The occurrence of a recurring appointment that touches the day, or nullptr.
IAppointment* OccurrenceOnDay(IAppointment* series, int month, int day, int year) {
  IRecurrencePattern* pattern = nullptr;
  if (FAILED(series->GetRecurrencePattern(&pattern)) || !pattern) return nullptr;
  IAppointment* occurrence = FindOccurrence(series, pattern, OccurrenceStartOnDay(series, month, day, year), nullptr);
  pattern->Release();
  return occurrence;
}

bool IsRecurring(IAppointment* appt) {
  VARIANT_BOOL recurring = VARIANT_FALSE;
  appt->get_IsRecurring(&recurring);
  return recurring != VARIANT_FALSE;
}

}  // namespace

IAppointment* AppointmentOf(IDispatch* item) {
  if (!item) return nullptr;
  IAppointment* appt = nullptr;
  // QueryInterface gives appt a reference of its own, so releasing the item afterwards leaves the
  // result valid.
  if (FAILED(item->QueryInterface(IID_IAppointment, (void**)&appt))) appt = nullptr;
  item->Release();
  return appt;
}

IAppointment* FetchAppointment(long oid) {
  if (!storeConnection.isOpen || !storeConnection.app) return nullptr;
  IDispatch* item = nullptr;
  if (FAILED(storeConnection.app->GetItemFromOid(oid, &item))) return nullptr;
  return AppointmentOf(item);
}

// A series that starts on 3 March at 14:30, asked for 17 March, gives 17 March 14:30. The
// connection must be open, as storeConnection.app is used without a check. If the conversion back
// leaves its output alone, the series' own start is returned.
DATE OccurrenceStartOnDay(IAppointment* series, int month, int day, int year) {
  DATE start = 0;
  series->get_Start(&start);
  SYSTEMTIME time = {};
  storeConnection.app->VariantTimeToSystemTime(start, &time);
  time.wYear = (WORD)year;
  time.wMonth = (WORD)month;
  time.wDay = (WORD)day;
  DATE moved = start;
  SystemTimeToVariantTime(&time, &moved);
  return moved;
}

int isApptRecurring(long oid) {
  if (oid == 0) return 0;
  IAppointment* appt = FetchAppointment(oid);
  if (!appt) {
    ShowMessage(shellState.hwndMain, u"isApptRecurring() failed!", u"Error", kErrorMessageFlags);
    return 0;
  }
  int result = IsRecurring(appt) ? 1 : 0;
  appt->Release();
  return result;
}

int GetApptSubject(long oid, WCHAR* text, int size, int* recurring) {
  text[0] = 0;
  IAppointment* appt = FetchAppointment(oid);
  if (!appt) {
    RenewStore();
    return 0;
  }
  BSTR subject = nullptr;
  appt->get_Subject(&subject);
  WStrCopy(text, (size_t)size, subject ? subject : u"");
  storeConnection.app->SysFreeString(subject);
  *recurring = IsRecurring(appt) ? 1 : 0;
  appt->Release();
  return 1;
}

void GetFirstCategory(long oid, WCHAR* text, int size) {
  text[0] = 0;
  IAppointment* appt = FetchAppointment(oid);
  if (!appt) {
    ReportMissingAppointment();
    return;
  }
  BSTR categories = nullptr;
  appt->get_Categories(&categories);
  WCHAR first[kCategoryTextChars];
  FirstCategory(categories, first);
  WStrCopy(text, (size_t)size, first[0] ? first : u"(None)");
  storeConnection.app->SysFreeString(categories);
  appt->Release();
}

const WCHAR* RefusedText(HRESULT hr, const WCHAR* refused) { return hr == E_PIM_DISK_FULL ? u"Disk Full" : refused; }

void DeleteAppt(long oid, int mode) {
  IAppointment* appt = FetchAppointment(oid);
  if (!appt) {
    ReportMissingAppointment();
    return;
  }
  ShowBusyCursor(TRUE);
  HRESULT hr = S_OK;
  if (!IsRecurring(appt) || mode == kDeleteSeries) {
    hr = appt->Delete();
  } else {
    IAppointment* occurrence = OccurrenceOnDay(appt, shellState.dayViewDate.month, shellState.dayViewDate.day,
                                               shellState.dayViewDate.year);
    if (occurrence) {
      hr = occurrence->Delete();
      occurrence->Release();
    } else {
      MessageBeep(0);
    }
  }
  appt->Release();
  ShowBusyCursor(FALSE);
  if (FAILED(hr)) ShowMessage(shellState.hwndMain, RefusedText(hr, u"Could not delete the appointment"), u"Error", kErrorMessageFlags);
}

int PasteAppt(long oid, int mode, int destMonth, int destDay, int destYear, int srcMonth, int srcDay,
              int srcYear) {
  IAppointment* appt = FetchAppointment(oid);
  if (!appt) {
    ReportMissingAppointment();
    return 0;
  }
  IAppointment* source = appt;
  if (IsRecurring(appt)) {
    source = OccurrenceOnDay(appt, srcMonth, srcDay, srcYear);
    if (!source) {
      MessageBeep(0);
      appt->Release();
      return 0;
    }
  }
  HRESULT hr = E_FAIL;
  IAppointment* copy = nullptr;
  if (SUCCEEDED(source->Copy(&copy)) && copy) {
    BSTR ink = nullptr;
    source->get_BodyInk(&ink);
    DATE start = 0;
    DATE end = 0;
    copy->get_Start(&start);
    copy->get_End(&end);
    const double shift = DaySerial(destMonth, destDay, destYear) - WholeDay(start);
    copy->put_Start(start + shift);
    copy->put_End(end + shift);
    copy->put_BodyInk(ink);
    hr = copy->Save();
    // A move whose removal is refused takes its copy back, so the day keeps one.
    if (SUCCEEDED(hr) && mode == kPasteMove && FAILED(hr = source->Delete())) copy->Delete();
    storeConnection.app->SysFreeString(ink);
    copy->Release();
  }
  if (source != appt) source->Release();
  appt->Release();
  if (FAILED(hr)) ShowMessage(shellState.hwndMain, RefusedText(hr, u"Could not save the appointment"), u"Error", kErrorMessageFlags);
  return SUCCEEDED(hr) ? 1 : 0;
}

int BeamAppt(long oid) {
  IAppointment* appt = FetchAppointment(oid);
  if (!appt) {
    RenewStore();
    return 0;
  }
  int result = 0;
  IFolder* infrared = nullptr;
  if (SUCCEEDED(storeConnection.app->GetDefaultFolder(olFolderInfrared, &infrared)) && infrared) {
    if (SUCCEEDED(infrared->AddItemToInfraredFolder(olAppointmentItem, appt)) &&
        SUCCEEDED(infrared->SendToInfrared()))
      result = 1;
    infrared->Release();
  }
  appt->Release();
  return result;
}

IAppointment* FindOccurrence(IAppointment* series, IRecurrencePattern* pattern, DATE start, HRESULT* failure) {
  FindExceptionStart(pattern, &start);
  long minutes = 0;
  series->get_Duration(&minutes);
  // One try for the day itself and one for every earlier day an occurrence
  // starting at this time of day would still run into: 23:00 for two hours
  // touches the next day too. An end at midnight does not reach that day.
  const long startMinute = std::lround((start - WholeDay(start)) * 1440.0);
  const int tries = minutes > 0 ? (int)((startMinute + minutes - 1) / 1440) + 1 : 1;
  HRESULT hr = E_FAIL;
  for (int i = 0; i < tries; i++) {
    IAppointment* occurrence = nullptr;
    hr = pattern->GetOccurrence(start - i, &occurrence);
    if (SUCCEEDED(hr) && occurrence) return occurrence;
  }
  if (failure) *failure = hr;
  return nullptr;
}

int FindExceptionStart(IRecurrencePattern* pattern, DATE* start) {
  IExceptions* exceptions = nullptr;
  if (FAILED(pattern->get_Exceptions(&exceptions)) || !exceptions) return 0;
  int count = 0;
  exceptions->get_Count(&count);
  if (count == 0) {
    exceptions->Release();
    return 0;
  }
  // The store's collections count from 1. An exception that yields no appointment is passed over,
  // and the first changed occurrence now lying on the day of *start ends the search.
  for (int i = 1; i <= count; i++) {
    IException* exception = nullptr;
    if (FAILED(exceptions->Item(i, &exception)) || !exception) {
      MessageBoxW(nullptr, u"error in pExceptions->Item() call", u"Error", MB_OK);
      break;
    }
    IAppointment* changed = nullptr;
    exception->get_AppointmentItem(&changed);
    exception->Release();
    if (!changed) continue;
    DATE changedStart = 0;
    changed->get_Start(&changedStart);
    changed->Release();
    if (WholeDay(changedStart) == WholeDay(*start)) {
      *start = changedStart;
      break;
    }
  }
  exceptions->Release();
  return 1;
}
