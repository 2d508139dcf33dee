// Shared pieces of the store tests: a fresh headless device folder per
// test with the store connection open, the program's resources and control
// classes, a Day view list to query into, and appointments added through
// the store's own objects (tests/support/appointment_builder.h).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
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
#include "tests/store/records.h"
#include "tests/support/appointment_builder.h"
#include "tests/support/program_device.h"
#include "tests/support/temp_device.h"

// A date and a time of day as a variant time.
inline DATE At(int year, int month, int day, int hour = 0, int minute = 0) {
  // The fixture gives each test its own device folder, an open store and an empty three-column
  // list, then offers short calls to fill, query and read them. The usual path is Add with times
  // from At, then Query, then Text, Width, Format or the row tables. Times are day serials with
  // the time of day as a fraction, so 12:00 adds 720 / 1440 = 0.5. Messages the program would show
  // are collected in RecordedMessages. A derived fixture must run SetUp of StoreTest before its
  // own and TearDown after it.
  return DaySerial(month, day, year) + (hour * 60 + minute) / 1440.0;
}

inline std::vector<std::string>& RecordedMessages() {
  // The list outlives the single test, so SetUp clears it.
  static std::vector<std::string> shown;
  return shown;
}

// Stands in for the message dialog: it keeps the text, drops the caption and flags, and answers 1
// at once so that no test waits for input.
inline int RecordStoreMessage(HWND, const WCHAR* text, const WCHAR*, unsigned int) {
  RecordedMessages().push_back(WideToUtf8(text));
  return 1;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseProgramDevice();
    device.emplace();
    folder = device->path();
    ResetStoreRecords();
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
    ResetStoreRecords();
    device.reset();
  }

  // Returns null for an identifier the store cannot resolve. Otherwise the caller owns the
  // reference and must release it.
  IAppointment* Fetch(long oid) {
    IDispatch* item = nullptr;
    if (FAILED(storeConnection.app->GetItemFromOid(oid, &item)) || !item) return nullptr;
    IAppointment* appt = nullptr;
    item->QueryInterface(IID_IAppointment, (void**)&appt);
    item->Release();
    return appt;
  }

  long Add(const NewAppt& a) {
    const long oid = StoreAppointment(storeConnection.app, a);
    // A refused appointment marks the test as failed but lets it run on, with 0 as the identifier.
    EXPECT_NE(oid, 0);
    return oid;
  }

  // A weekly series on the weekday of first, count occurrences, at the hours.
  long AddWeekly(const char16_t* subject, DATE first, int count, int startHour, int endHour) {
    // The hours are added as fractions of a day, so first must be a plain date at midnight: 9
    // o'clock adds 0.375.
    NewAppt series = {subject, first + startHour / 24.0, first + endHour / 24.0};
    series.recurrence = olRecursWeekly;
    series.occurrences = count;
    return Add(series);
  }

  // Every appointment or occurrence touching the day, as "HH:MM-HH:MM subject".
  std::vector<std::string> Listed(int year, int month, int day) {
    std::vector<std::string> out;
    IPOutlookItemCollection* items = nullptr;
    storeConnection.calendarFolder->get_Items(&items);
    items->put_IncludeRecurrences(VARIANT_TRUE);
    BSTR sort = SysAllocString(u"[Start]");
    // VARIANT_FALSE means not descending, so the lines come out by start time.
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
      // Both ends are cut to whole days before comparing. An appointment from 23:00 on the 5th to
      // 1:00 on the 6th passes for both days, and one ending at 0:00 on the 6th still counts for
      // the 6th.
      if ((long long)start <= d && (long long)end >= d) {
        SYSTEMTIME s = {}, e = {};
        storeConnection.app->VariantTimeToSystemTime(start, &s);
        storeConnection.app->VariantTimeToSystemTime(end, &e);
        char line[200];
        // Both ends carry their date, as in "2024-03-05 23:00-2024-03-06 01:00 subject".
        snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d-%04d-%02d-%02d %02d:%02d %s", s.wYear, s.wMonth,
                 s.wDay, s.wHour, s.wMinute, e.wYear, e.wMonth, e.wDay, e.wHour, e.wMinute,
                 WideToUtf8(subject).c_str());
        out.push_back(line);
      }
      SysFreeString(subject);
      appt->Release();
      // Cleared first so that the loop ends when FindNext has nothing more to hand out.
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
    // The mask removes flags unrelated to alignment, so the result compares directly with
    // LVCFMT_CENTER or LVCFMT_RIGHT.
    return col.fmt & LVCFMT_JUSTIFYMASK;
  }
  // Takes the year first, like At, while QueryDay expects month, day, year.
  void Query(int year, int month, int day) { QueryDay(list, month, day, year); }

  // Optional, so that SetUp and TearDown can create and destroy the device several times within
  // one test.
  std::optional<TempDevice> device;
  std::string folder;
  HWND list = nullptr;
};
