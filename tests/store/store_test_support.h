// Shared pieces of the store tests: a fresh headless device folder per
// test with the store connection open, the program's resources and control
// classes, a Day view list to query into, and appointments added through
// the store's own objects.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/calendar_math.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/pim/pimstore.h"
#include "resources/dialog_resources.h"
#include "settings/settings_record.h"
#include "store/day_query.h"
#include "store/store_connection.h"
#include "tests/platform/user/window_test_util.h"

struct NewAppt {
  const char16_t* subject;
  DATE start;
  DATE end;
  const char16_t* location = nullptr;
  const char16_t* categories = nullptr;
  const char16_t* body = nullptr;
  bool allDay = false;
  bool reminder = false;
};

// A date and a time of day as a variant time.
inline DATE At(int year, int month, int day, int hour = 0, int minute = 0) {
  return DaySerial(month, day, year) + (hour * 60 + minute) / 1440.0;
}

inline std::vector<std::string>& RecordedMessages() {
  static std::vector<std::string> shown;
  return shown;
}

inline int RecordStoreMessage(HWND, const WCHAR* text, const WCHAR*, unsigned int) {
  RecordedMessages().push_back(WideToUtf8(text));
  return 1;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = [] {
      UseHeadlessDevice();
      RegisterProgramResources();
      RegisterControlClasses();
      return true;
    }();
    (void)once;
    char pattern[] = "/tmp/tbx-store-XXXXXX";
    folder = mkdtemp(pattern);
    Device().folder = folder;
    ResetSettingsRecord();
    settingsRecord.timeformat = 0;
    settingsRecord.dvfontsize = 8;
    shellState.smallIconSize = 8;
    RecordedMessages().clear();
    messageRecorder = RecordStoreMessage;
    ASSERT_EQ(StartStore(nullptr), 1);
    list = CreateWindowExW(0, u"SysListView32", u"", WS_POPUP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER, 0,
                           0, 240, 250, nullptr, nullptr, nullptr, nullptr);
    const WCHAR* titles[3] = {u"Time", u"Icon", u"Subject"};
    for (int i = 0; i < 3; i++) {
      LVCOLUMNW column = {};
      column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
      column.cx = 75;
      column.pszText = (LPWSTR)titles[i];
      column.iSubItem = i;
      SendMessageW(list, LVM_INSERTCOLUMNW, (WPARAM)i, (LPARAM)&column);
    }
  }
  void TearDown() override {
    DestroyWindow(list);
    CloseStore();
    FreeDayRowTables();
    messageRecorder = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  IAppointment* Fetch(long oid) {
    IDispatch* item = nullptr;
    if (FAILED(storeConnection.app->GetItemFromOid(oid, &item)) || !item) return nullptr;
    IAppointment* appt = nullptr;
    item->QueryInterface(IID_IAppointment, (void**)&appt);
    item->Release();
    return appt;
  }

  long Add(const NewAppt& a) {
    IDispatch* item = nullptr;
    storeConnection.app->CreateItem(olAppointmentItem, &item);
    IAppointment* appt = nullptr;
    item->QueryInterface(IID_IAppointment, (void**)&appt);
    item->Release();
    auto put = [&](HRESULT (IAppointment::*setter)(BSTR), const char16_t* text) {
      if (!text) return;
      BSTR value = SysAllocString(text);
      (appt->*setter)(value);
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
    EXPECT_EQ(appt->Save(), S_OK);
    long oid = 0;
    appt->get_Oid(&oid);
    appt->Release();
    return oid;
  }

  // A weekly series on the weekday of first, count occurrences, at the hours.
  long AddWeekly(const char16_t* subject, DATE first, int count, int startHour, int endHour) {
    IDispatch* item = nullptr;
    storeConnection.app->CreateItem(olAppointmentItem, &item);
    IAppointment* appt = nullptr;
    item->QueryInterface(IID_IAppointment, (void**)&appt);
    item->Release();
    BSTR text = SysAllocString(subject);
    appt->put_Subject(text);
    SysFreeString(text);
    appt->put_Start(first + startHour / 24.0);
    appt->put_End(first + endHour / 24.0);
    IRecurrencePattern* pattern = nullptr;
    EXPECT_EQ(appt->GetRecurrencePattern(&pattern), S_OK);
    SYSTEMTIME day = {};
    storeConnection.app->VariantTimeToSystemTime(first, &day);
    pattern->put_RecurrenceType(olRecursWeekly);
    pattern->put_PatternStartDate(first);
    pattern->put_NoEndDate(VARIANT_FALSE);
    pattern->put_Occurrences(count);
    pattern->put_StartTime(startHour / 24.0);
    pattern->put_EndTime(endHour / 24.0);
    pattern->put_DayOfWeekMask(1 << day.wDayOfWeek);
    pattern->put_Interval(1);
    pattern->Release();
    EXPECT_EQ(appt->Save(), S_OK);
    long oid = 0;
    appt->get_Oid(&oid);
    appt->Release();
    return oid;
  }

  // Every appointment or occurrence touching the day, as "HH:MM-HH:MM subject".
  std::vector<std::string> Listed(int year, int month, int day) {
    std::vector<std::string> out;
    IPOutlookItemCollection* items = nullptr;
    storeConnection.calendarFolder->get_Items(&items);
    items->put_IncludeRecurrences(VARIANT_TRUE);
    BSTR sort = SysAllocString(u"[Start]");
    items->Sort(sort, VARIANT_FALSE);
    SysFreeString(sort);
    WCHAR text[80];
    const double d = DaySerial(month, day, year);
    wnsprintfW(text, 80, u"[End] >= <%.0f AND [Start] <= <%.0f", d, d);
    BSTR restriction = SysAllocString(text);
    IDispatch* item = nullptr;
    items->Find(restriction, &item);
    while (item) {
      IAppointment* appt = nullptr;
      item->QueryInterface(IID_IAppointment, (void**)&appt);
      item->Release();
      DATE start = 0, end = 0;
      BSTR subject = nullptr;
      appt->get_Start(&start);
      appt->get_End(&end);
      appt->get_Subject(&subject);
      if ((long long)start <= d && (long long)end >= d) {
        SYSTEMTIME s = {}, e = {};
        storeConnection.app->VariantTimeToSystemTime(start, &s);
        storeConnection.app->VariantTimeToSystemTime(end, &e);
        char line[200];
        snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d-%04d-%02d-%02d %02d:%02d %s", s.wYear, s.wMonth,
                 s.wDay, s.wHour, s.wMinute, e.wYear, e.wMonth, e.wDay, e.wHour, e.wMinute,
                 WideToUtf8(subject).c_str());
        out.push_back(line);
      }
      SysFreeString(subject);
      appt->Release();
      item = nullptr;
      items->FindNext(&item);
    }
    SysFreeString(restriction);
    items->Release();
    return out;
  }

  int Rows() { return (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); }
  std::string Text(int row, int column) {
    WCHAR text[kSubjectChars];
    GetDayRowText(list, row, column, text, kSubjectChars);
    return WideToUtf8(text);
  }
  int Width(int column) { return (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, (WPARAM)column, 0); }
  int Format(int column) {
    LVCOLUMNW col = {};
    col.mask = LVCF_FMT;
    SendMessageW(list, LVM_GETCOLUMNW, (WPARAM)column, (LPARAM)&col);
    return col.fmt & LVCFMT_JUSTIFYMASK;
  }
  void Query(int year, int month, int day) { QueryDay(list, month, day, year); }

  std::string folder;
  HWND list = nullptr;
};
