#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/module.h"
#include "platform/base/local_heap.h"
#include "platform/registry/registry.h"
#include "tests/platform/pim/pim_fixture.h"
#include "tests/support/appointment_builder.h"

namespace {

// The cast drops the time of day, so 12 March 2024 at 14:00 gives 45363 in both conditions. The
// tests rely on such a bound covering its whole day: an appointment starting at 14:00 is still
// expected under [Start] <= <45363. The text is plain ASCII, so widening it character by character
// is enough.
std::u16string DayRestriction(DATE day) {
  std::string text = "[End] >= <" + std::to_string((long)day) + " AND [Start] <= <" +
                     std::to_string((long)day);
  return std::u16string(text.begin(), text.end());
}

Ref<IAppointment> NewAppointment(StoreSession& s) {
  Ref<IAppointment> a = BlankAppointment(s.app());
  EXPECT_TRUE(a);
  return a;
}

// A weekly series on Tuesdays 9:00-10:00 from 5 March 2024, 6 occurrences.
long AddWeeklySeries(StoreSession& s) {
  Ref<IAppointment> a = NewAppointment(s);
  a->put_Subject(Bstr(u"weekly"));
  Ref<IRecurrencePattern> p;
  EXPECT_EQ(a->GetRecurrencePattern(p.out()), S_OK);
  p->put_RecurrenceType(olRecursWeekly);
  p->put_PatternStartDate(Day(2024, 3, 5));
  // The count bounds the series only when it has an end: six Tuesdays from 5 March reach 9 April.
  p->put_NoEndDate(VARIANT_FALSE);
  p->put_Occurrences(6);
  p->put_StartTime(9 / 24.0);
  p->put_EndTime(10 / 24.0);
  p->put_DayOfWeekMask(olTuesday);
  p->put_Interval(1);
  // The pattern belongs to the appointment, so saving the appointment is what stores the settings
  // made above.
  EXPECT_EQ(a->Save(), S_OK);
  long oid = 0;
  a->get_Oid(&oid);
  return oid;
}

TEST(Appointment, NewItemIsUnsavedAndSaveGivesAnIdentifier) {
  TempDevice device;
  StoreSession s;
  Ref<IAppointment> a = NewAppointment(s);
  long oid = -1;
  a->get_Oid(&oid);
  EXPECT_EQ(oid, 0);
  // This condition takes in any start from day 0 on, so an empty result shows that an unsaved item
  // stays out of queries.
  EXPECT_TRUE(s.FindAll(u"[Start] >= <0").empty());
  const DATE d = Day(2024, 3, 3);
  a->put_Subject(Bstr(u"Встреча"));
  a->put_Start(d + 9 / 24.0);
  // From 9:00 to 10:30 is 1.5 hours, hence the 90 minutes expected of get_Duration below.
  a->put_End(d + 10.5 / 24.0);
  a->put_Categories(Bstr(u"Work, Home"));
  ASSERT_EQ(a->Save(), S_OK);
  a->get_Oid(&oid);
  EXPECT_GT(oid, 0);
  Ref<IAppointment> back = s.Get(oid);
  ASSERT_TRUE(back);
  BSTR subject = nullptr;
  back->get_Subject(&subject);
  EXPECT_EQ(Take(subject), u"Встреча");
  long minutes = 0;
  back->get_Duration(&minutes);
  EXPECT_EQ(minutes, 90);
}

TEST(Appointment, CopyThenSaveMakesANewAppointmentAndDeleteRemoves) {
  TempDevice device;
  StoreSession s;
  const DATE d = Day(2024, 3, 3);
  long oid = s.Add(u"source", d + 0.375, d + 0.4375);
  Ref<IAppointment> a = s.Get(oid);
  a->put_BodyInk(nullptr);
  // The ink holds zero bytes, so its length must come from the BSTR's byte count; stopping at a
  // zero would lose the tail.
  const char ink[] = {1, 0, 2, 3, 0, 4};
  BSTR bytes = SysAllocStringByteLen(ink, sizeof ink);
  ASSERT_EQ(a->put_BodyInk(bytes), S_OK);
  // Freed straight after the call: the appointment must hold its own bytes by now, since the copy
  // is compared with them later.
  SysFreeString(bytes);
  Ref<IAppointment> copy;
  ASSERT_EQ(a->Copy(copy.out()), S_OK);
  long copyOid = -1;
  copy->get_Oid(&copyOid);
  EXPECT_EQ(copyOid, 0);
  // The copy moves a week on, so the query for the original day must still find only the source.
  copy->put_Start(d + 7 + 0.375);
  copy->put_End(d + 7 + 0.4375);
  ASSERT_EQ(copy->Save(), S_OK);
  copy->get_Oid(&copyOid);
  EXPECT_NE(copyOid, oid);
  EXPECT_GT(copyOid, oid);
  BSTR copiedInk = nullptr;
  s.Get(copyOid)->get_BodyInk(&copiedInk);
  EXPECT_EQ(std::string((const char*)(void*)copiedInk, SysStringByteLen(copiedInk)),
            std::string(ink, sizeof ink));
  SysFreeString(copiedInk);
  EXPECT_EQ(s.FindAll(DayRestriction(d).c_str()).size(), 1u);

  ASSERT_EQ(a->Delete(), S_OK);
  Ref<IDispatch> gone;
  EXPECT_EQ(s.app()->GetItemFromOid(oid, gone.out()), E_PIM_NOT_FOUND);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(s.FindAll(DayRestriction(d).c_str()).empty());
  // The object outlives its record, and saving it must not create the record anew.
  EXPECT_EQ(a->Save(), E_PIM_NOT_FOUND);  // a removed appointment stays removed
  // Identifiers are never given again.
  long next = s.Add(u"after", d, d + 0.1);
  EXPECT_GT(next, copyOid);
}

TEST(Appointment, OccurrencesMoveAndDeleteAsExceptions) {
  TempDevice device;
  StoreSession s;
  const long oid = AddWeeklySeries(s);
  const DATE tue2 = Day(2024, 3, 12), tue3 = Day(2024, 3, 19);
  Ref<IAppointment> series = s.Get(oid);
  Ref<IRecurrencePattern> pattern;
  ASSERT_EQ(series->GetRecurrencePattern(pattern.out()), S_OK);
  DATE end = 0;
  pattern->get_PatternEndDate(&end);
  // Only the count was set; the end date is derived as 5 March plus five weeks.
  EXPECT_EQ(end, Day(2024, 4, 9));

  // Move the second occurrence to 14:00 on its own day and rename it.
  Ref<IAppointment> occurrence;
  // An occurrence is looked up by its full start, day and time together.
  ASSERT_EQ(pattern->GetOccurrence(tue2 + 9 / 24.0, occurrence.out()), S_OK);
  long marker = 0;
  occurrence->get_OccurrenceMarker(&marker);
  EXPECT_NE(marker, 0);
  occurrence->put_Subject(Bstr(u"moved"));
  occurrence->put_Start(tue2 + 14 / 24.0);
  occurrence->put_End(tue2 + 15 / 24.0);
  // Saving an occurrence records an exception in its series, not a separate appointment, so the
  // queries below still report the series' identifier.
  ASSERT_EQ(occurrence->Save(), S_OK);
  // Delete the third.
  Ref<IAppointment> third;
  ASSERT_EQ(pattern->GetOccurrence(tue3 + 9 / 24.0, third.out()), S_OK);
  // Deleting an occurrence takes out that one date and leaves the rest of the series.
  ASSERT_EQ(third->Delete(), S_OK);

  // A fresh copy of the series sees both exceptions, by original date.
  series = s.Get(oid);
  ASSERT_EQ(series->GetRecurrencePattern(pattern.out()), S_OK);
  Ref<IExceptions> exceptions;
  ASSERT_EQ(pattern->get_Exceptions(exceptions.out()), S_OK);
  int count = 0;
  exceptions->get_Count(&count);
  ASSERT_EQ(count, 2);
  Ref<IException> first, second;
  // Items count from 1, here in the order of their original dates.
  exceptions->Item(1, first.out());
  exceptions->Item(2, second.out());
  DATE original = 0;
  // Starts as the opposite of the expected value, so a getter that writes nothing is caught.
  VARIANT_BOOL deleted = VARIANT_TRUE;
  first->get_OriginalDate(&original);
  first->get_Deleted(&deleted);
  // The original date keeps the pattern's start time, 9:00, although the occurrence has moved to
  // 14:00.
  EXPECT_EQ(original, tue2 + 9 / 24.0);
  EXPECT_EQ(deleted, VARIANT_FALSE);
  second->get_Deleted(&deleted);
  EXPECT_EQ(deleted, VARIANT_TRUE);
  Ref<IAppointment> changed;
  ASSERT_EQ(first->get_AppointmentItem(changed.out()), S_OK);
  DATE movedStart = 0;
  changed->get_Start(&movedStart);
  EXPECT_DOUBLE_EQ(movedStart, tue2 + 14 / 24.0);
  // The moved occurrence answers to its new start and to its old one.
  for (DATE asked : {movedStart, tue2 + 9 / 24.0}) {
    Ref<IAppointment> again;
    ASSERT_EQ(pattern->GetOccurrence(asked, again.out()), S_OK);
    BSTR subject = nullptr;
    again->get_Subject(&subject);
    EXPECT_EQ(Take(subject), u"moved");
  }
  Ref<IAppointment> none;
  EXPECT_EQ(pattern->GetOccurrence(tue3 + 9 / 24.0, none.out()), E_PIM_NOT_FOUND);
  // No occurrence ever started at 8:00, so sharing the day with one is not enough.
  EXPECT_EQ(pattern->GetOccurrence(tue2 + 8 / 24.0, none.out()), E_PIM_NOT_FOUND);

  // Queries: the moved one at its new time, the deleted one gone, the rest untouched.
  auto day2 = s.FindAll(DayRestriction(tue2).c_str());
  ASSERT_EQ(day2.size(), 1u);
  EXPECT_DOUBLE_EQ(day2[0].start, tue2 + 14 / 24.0);
  EXPECT_EQ(day2[0].oid, oid);
  EXPECT_TRUE(s.FindAll(DayRestriction(tue3).c_str()).empty());
  auto all = s.FindAll(u"[End] >= <45300 AND [Start] <= <45500");
  // The range runs from 9 January to 27 July 2024 and covers the whole series: six occurrences
  // less the deleted one.
  ASSERT_EQ(all.size(), 5u);
  BSTR subject = nullptr;
  // Renaming one occurrence must not reach the subject of the series.
  s.Get(oid)->get_Subject(&subject);
  EXPECT_EQ(Take(subject), u"weekly");
}

TEST(Appointment, AQueryGivesAThousandOccurrencesOfASeriesAtMostWhateverItsRange) {
  TempDevice device;
  StoreSession s;
  Ref<IAppointment> a = NewAppointment(s);
  Ref<IRecurrencePattern> p;
  ASSERT_EQ(a->GetRecurrencePattern(p.out()), S_OK);
  p->put_RecurrenceType(olRecursDaily);
  p->put_PatternStartDate(Day(4490, 1, 1));
  p->put_NoEndDate(VARIANT_TRUE);
  p->put_StartTime(9 / 24.0);
  p->put_EndTime(10 / 24.0);
  ASSERT_EQ(a->Save(), S_OK);
  auto range = [](DATE from, DATE to) {
    std::string text = "[End] >= <" + std::to_string((long)from) + " AND [Start] <= <" + std::to_string((long)to);
    return std::u16string(text.begin(), text.end());
  };
  // Up to the store's last day, to the day before, with no bound, and a short range whole.
  EXPECT_EQ(s.FindAll(range(Day(4490, 1, 1), Day(4500, 12, 31)).c_str()).size(), 1000u);
  EXPECT_EQ(s.FindAll(range(Day(4490, 1, 1), Day(4500, 12, 30)).c_str()).size(), 1000u);
  EXPECT_EQ(s.FindAll(u"[Start] >= <0").size(), 1000u);
  EXPECT_EQ(s.FindAll(range(Day(4495, 1, 1), Day(4495, 12, 31)).c_str()).size(), 365u);
}

TEST(Appointment, RestartKeepsEverything) {
  TempDevice device;
  std::string before;
  long plain = 0, series = 0;
  {
    // This session ends with the block, so the second one has to read everything back from the
    // device.
    StoreSession s;
    plain = s.Add(u"kept", Day(2024, 3, 4) + 0.5, Day(2024, 3, 4) + 0.6);
    series = AddWeeklySeries(s);
    Ref<IAppointment> a = s.Get(plain);
    Ref<IRecipients> recipients;
    a->get_Recipients(recipients.out());
    Ref<IRecipient> r;
    recipients->Add(Bstr(u"Ann Lee"), r.out());
    // The address is set after the recipient joined the list, and the appointment's Save has to
    // store it with the list.
    r->put_Address(Bstr(u"ann@example.org"));
    ASSERT_EQ(a->Save(), S_OK);
    before = StoreSnapshot(s);
  }
  StoreSession s;
  EXPECT_EQ(StoreSnapshot(s), before);
  Ref<IRecipients> recipients;
  s.Get(plain)->get_Recipients(recipients.out());
  int count = 0;
  recipients->get_Count(&count);
  ASSERT_EQ(count, 1);
  Ref<IRecipient> r;
  recipients->Item(1, r.out());
  BSTR address = nullptr;
  r->get_Address(&address);
  EXPECT_EQ(Take(address), u"ann@example.org");
  VARIANT_BOOL recurring = VARIANT_FALSE;
  s.Get(series)->get_IsRecurring(&recurring);
  EXPECT_EQ(recurring, VARIANT_TRUE);
}

TEST(Appointment, ContactsSortByFileAs) {
  TempDevice device;
  StoreSession s;
  // Added out of order, so the sorted result cannot come from the order of creation.
  for (const char16_t* name : {u"Zhou, Li", u"Adams, Ann", u"Meyer, Bo"}) {
    Ref<IDispatch> item;
    ASSERT_EQ(s.app()->CreateItem(olContactItem, item.out()), S_OK);
    Ref<IContact> c;
    item->QueryInterface(IID_IContact, (void**)c.out());
    c->put_FileAs(Bstr(name));
    c->put_Email1Address(Bstr(u"x@example.org"));
    ASSERT_EQ(c->Save(), S_OK);
  }
  Ref<IFolder> contacts;
  ASSERT_EQ(s.app()->GetDefaultFolder(olFolderContacts, contacts.out()), S_OK);
  Ref<IPOutlookItemCollection> items;
  contacts->get_Items(items.out());
  // VARIANT_FALSE asks for ascending order. The sort acts on this collection, so the items are
  // read from the same object.
  ASSERT_EQ(items->Sort(Bstr(u"[FileAs]"), VARIANT_FALSE), S_OK);
  int count = 0;
  items->get_Count(&count);
  ASSERT_EQ(count, 3);
  std::vector<std::u16string> names;
  for (int i = 1; i <= count; i++) {
    Ref<IDispatch> item;
    ASSERT_EQ(items->Item(i, item.out()), S_OK);
    Ref<IContact> c;
    item->QueryInterface(IID_IContact, (void**)c.out());
    BSTR name = nullptr;
    c->get_FileAs(&name);
    names.push_back(Take(name));
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Adams, Ann", u"Meyer, Bo", u"Zhou, Li"}));
  Ref<IDispatch> none;
  // Valid positions are 1 to 3, so 4 lies just past the end.
  EXPECT_EQ(items->Item(4, none.out()), E_INVALIDARG);
}

TEST(Appointment, FolderPropertiesThroughIItem) {
  TempDevice device;
  StoreSession s;
  Ref<IItem> item;
  ASSERT_EQ(s.calendar()->QueryInterface(IID_IItem, (void**)item.out()), S_OK);
  CEPROPVAL set[2] = {};
  set[0].propid = PIMPR_FOLDERNOTIFICATIONS;
  set[0].val.ulVal = PIMFOLDERNOTIFICATION_ALL;
  set[1].propid = PIMPR_FOLDER_CATEGORIES;
  set[1].val.lpwstr = (LPWSTR)u"Business, Holiday";
  ASSERT_EQ(item->SetProps(0, 2, set), S_OK);
  // The last identifier is not a known property. Reading tolerates that: the call succeeds and
  // flags only that value as not found.
  CEPROPID ids[3] = {PIMPR_FOLDERNOTIFICATIONS, PIMPR_FOLDER_CATEGORIES, 0x40010013};
  CEPROPVAL* values = nullptr;
  ULONG size = 0;
  // A null buffer with CEDB_ALLOWREALLOC makes the call allocate the result, which the caller
  // releases with LocalFree once the strings have been read.
  ASSERT_EQ(item->GetProps(ids, CEDB_ALLOWREALLOC, 3, &values, &size, nullptr), S_OK);
  EXPECT_EQ(values[0].val.ulVal, (ULONG)PIMFOLDERNOTIFICATION_ALL);
  EXPECT_EQ(std::u16string(values[1].val.lpwstr), u"Business, Holiday");
  EXPECT_EQ(values[2].wFlags & CEDB_PROPNOTFOUND, CEDB_PROPNOTFOUND);
  LocalFree(values);
  // An unknown property refuses the whole write.
  CEPROPVAL bad[2] = {};
  bad[0].propid = PIMPR_FOLDER_CATEGORIES;
  bad[0].val.lpwstr = (LPWSTR)u"Changed";
  bad[1].propid = 0x12345678;
  // The first property alone would be valid, so the unchanged categories read below show that
  // nothing was written before the refusal.
  EXPECT_EQ(item->SetProps(0, 2, bad), E_INVALIDARG);
  CEPROPVAL one[1];
  values = one;
  size = sizeof one + 64;
  CEPROPVAL big[4];
  values = big;
  size = sizeof big;
  // Without the realloc flag the caller's buffer is used. One element holds the value, and the
  // other three leave room for the text: 18 characters with the terminator, 36 bytes.
  ASSERT_EQ(item->GetProps(&ids[1], 0, 1, &values, &size, nullptr), S_OK);
  EXPECT_EQ(std::u16string(values[0].val.lpwstr), u"Business, Holiday");
}

TEST(Appointment, InfraredWritesVCalendar) {
  TempDevice device;
  StoreSession s;
  Ref<IAppointment> a = NewAppointment(s);
  // Semicolon and backslash have meaning in vCalendar, so the export must put a backslash before
  // each.
  a->put_Subject(Bstr(u"Plan; review\\ q1"));
  // A letter outside ASCII switches the line to UTF-8 in quoted-printable, where é becomes =C3=A9.
  // The line break in the body has the same effect and becomes =0A.
  a->put_Location(Bstr(u"Café"));
  a->put_Categories(Bstr(u"Work, Q1"));
  a->put_Body(Bstr(u"line one\nline two"));
  Ref<IRecurrencePattern> p;
  a->GetRecurrencePattern(p.out());
  p->put_RecurrenceType(olRecursMonthNth);
  p->put_PatternStartDate(Day(2024, 1, 1));
  p->put_DayOfWeekMask(olFriday);
  // Instance 5 means the last such weekday, not a fifth one. January 2024 has only four Fridays,
  // so the first occurrence falls on the 26th, and the rule is written as 1-, counted from the
  // month's end.
  p->put_Instance(5);
  p->put_StartTime(13 / 24.0);
  p->put_EndTime(14 / 24.0);
  p->put_NoEndDate(VARIANT_FALSE);
  p->put_Occurrences(3);
  ASSERT_EQ(a->Save(), S_OK);
  Ref<IFolder> infrared;
  ASSERT_EQ(s.app()->GetDefaultFolder(olFolderInfrared, infrared.out()), S_OK);
  // Adding only hands the item over; the folder is read after SendToInfrared.
  ASSERT_EQ(infrared->AddItemToInfraredFolder(olAppointmentItem, a.get()), S_OK);
  ASSERT_EQ(infrared->SendToInfrared(), S_OK);
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(device.path() + "/Infrared"))
    files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  // Binary mode keeps the CRLF line ends, which the expected pieces include.
  std::ifstream in(files[0], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string v = text.str();
  for (const char* line :
       {"BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\n", "DTSTART:20240126T130000\r\n",
        "DTEND:20240126T140000\r\n", "SUMMARY:Plan\\; review\\\\ q1\r\n",
        "LOCATION;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Caf=C3=A9\r\n",
        "DESCRIPTION;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:line=20one=0Aline=20two\r\n",
        "CATEGORIES:Work;Q1\r\n", "RRULE:MP1 1- FR #3\r\n", "END:VEVENT\r\nEND:VCALENDAR\r\n"})
    EXPECT_NE(v.find(line), std::string::npos) << line << "\n" << v;
}

TEST(Appointment, CreationFailsUntilTheServerRegistersItself) {
  TempDevice device;
  // COM is started by hand, not through StoreSession, because the test has to shut it down and
  // start it again.
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  Ref<IPOutlookApp> app;
  ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                             (void**)app.out()), S_OK);
  // The object is released before COM is shut down below.
  app.reset();
  // Remove the registration: creation fails, and stays failing on a new start.
  HMODULE module = LoadLibraryW(u"\\Windows\\pimstore.dll");
  ASSERT_NE(module, nullptr);
  auto unregister = (HRESULT(*)())GetProcAddressW(module, u"DllUnregisterServer");
  ASSERT_NE(unregister, nullptr);
  ASSERT_EQ(unregister(), S_OK);
  CoUninitialize();
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  EXPECT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                             (void**)app.out()), REGDB_E_CLASSNOTREG);
  // The repair: the library's own entry registers the class again.
  auto reg = (HRESULT(*)())GetProcAddressW(module, u"DllRegisterServer");
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(GetProcAddressW(module, u"NoSuchEntry"), nullptr);
  ASSERT_EQ(reg(), S_OK);
  // Both entry pointers lead into the library, so it is released only after their last call.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                             (void**)app.out()), S_OK);
  app.reset();
  // An absent library cannot be loaded.
  SetModuleAbsent(u"pimstore.dll", TRUE);
  EXPECT_EQ(LoadLibraryW(u"pimstore.dll"), nullptr);
  // The switch would outlast this test, so it is cleared for whatever runs next in the process.
  SetModuleAbsent(u"pimstore.dll", FALSE);
  CoUninitialize();
}

}  // namespace

namespace {

// The views query from two threads while the editor saves: every call is
// serialised in the store, and each query sees whole saves only.
TEST(Appointment, QueriesFromTwoThreadsWhileSaving) {
  TempDevice device;
  StoreSession s;
  const DATE d = Day(2024, 3, 5);
  // The seeds start half an hour apart from midnight, the last at 9:30, so all 20 lie within the
  // queried day.
  for (int i = 0; i < 20; i++) s.Add(u"seed", d + i / 48.0, d + i / 48.0 + 0.01);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  auto reader = [&] {
    while (!stop) {
      Ref<IPOutlookItemCollection> items;
      s.calendar()->get_Items(items.out());
      items->put_IncludeRecurrences(VARIANT_TRUE);
      int count = 0;
      Ref<IPOutlookItemCollection> day;
      items->Restrict(Bstr(DayRestriction(d).c_str()), day.out());
      day->get_Count(&count);
      // The seeds were saved before the readers started, so a count below 20 means a query saw an
      // incomplete store. Failures are counted atomically and checked once the threads have ended.
      if (count < 20) bad++;
      for (int i = 1; i <= count; i++) {
        Ref<IDispatch> item;
        // Saves go on between counting and fetching, yet each position up to the count must stay
        // valid.
        if (FAILED(day->Item(i, item.out()))) bad++;
      }
    }
  };
  std::thread ui(reader), renderer(reader);
  // These run from noon to about 19:00 on the same day, which makes 50 with the seeds.
  for (int i = 0; i < 30; i++) s.Add(u"more", d + 0.5 + i / 100.0, d + 0.5 + i / 100.0 + 0.005);
  // The readers loop until this is set, so it has to come before the joins.
  stop = true;
  ui.join();
  renderer.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(s.FindAll(DayRestriction(d).c_str()).size(), 50u);
}

}  // namespace

namespace {

TEST(Appointment, SendWritesTheMeetingRequestAndAllDayEndsAtMidnight) {
  TempDevice device;
  StoreSession s;
  Ref<IAppointment> a = NewAppointment(s);
  const DATE d = Day(2024, 3, 8);
  a->put_Subject(Bstr(u"Offsite"));
  a->put_AllDayEvent(VARIANT_TRUE);
  a->put_Start(d);
  a->put_End(d + 1 + 0.0208333);  // the editor's all-day end: its end date plus half an hour
  // The refused call must leave the appointment usable, since it is sent again once it has a
  // recipient.
  EXPECT_EQ(a->Send(), E_FAIL);   // nobody to send to
  Ref<IRecipients> recipients;
  a->get_Recipients(recipients.out());
  Ref<IRecipient> r;
  recipients->Add(Bstr(u"Bo Meyer"), r.out());
  r->put_Address(Bstr(u"bo@example.org"));
  // Sending also saves: the appointment gets its identifier here without a call to Save, and its
  // meeting status becomes 1.
  ASSERT_EQ(a->Send(), S_OK);
  long oid = 0, status = 0;
  a->get_Oid(&oid);
  Ref<IAppointment> back = s.Get(oid);
  back->get_MeetingStatus(&status);
  EXPECT_EQ(status, 1);
  DATE start = 0, end = 0;
  back->get_Start(&start);
  back->get_End(&end);
  EXPECT_EQ(start, d);
  EXPECT_EQ(end, d + 2);  // the following midnight, as the newest generation keeps it
  // Saving it again keeps that end.
  ASSERT_EQ(back->Save(), S_OK);
  s.Get(oid)->get_End(&end);
  // The end is already at midnight, so rounding must not push it on by another day with every
  // save.
  EXPECT_EQ(end, d + 2);
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(device.path() + "/Outbox"))
    files.push_back(e.path().string());
  // One file in all: the refused Send left none behind, and the later Save did not send again.
  ASSERT_EQ(files.size(), 1u);
  std::ifstream in(files[0]);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("METHOD:REQUEST\r\n"), std::string::npos);
  EXPECT_NE(text.str().find("ATTENDEE;ROLE=ATTENDEE:Bo Meyer <bo@example.org>\r\n"), std::string::npos);
}

}  // namespace
