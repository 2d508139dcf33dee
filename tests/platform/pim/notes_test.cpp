// The notes of an appointment: the ink block (BodyInk) and the plain text
// the store derives from it (Body).
#include <gtest/gtest.h>

#include "platform/base/sqlite_db.h"
#include "platform/ink/ink_block.h"
#include "tests/platform/pim/pim_fixture.h"
#include "tests/support/appointment_builder.h"

namespace {

std::string ReadInk(IAppointment* a) {
  BSTR bytes = nullptr;
  EXPECT_EQ(a->get_BodyInk(&bytes), S_OK);
  // The BSTR carries raw bytes, so its length is taken in bytes: ink may contain zeros and have an
  // odd length.
  std::string ink((const char*)(void*)bytes, SysStringByteLen(bytes));
  SysFreeString(bytes);
  return ink;
}

void WriteInk(IAppointment* a, const std::string& ink) {
  // The caller keeps ownership of the string it passes in, hence the free after the call.
  BSTR bytes = SysAllocStringByteLen(ink.data(), (UINT)ink.size());
  EXPECT_EQ(a->put_BodyInk(bytes), S_OK);
  SysFreeString(bytes);
}

std::u16string ReadBody(IAppointment* a) {
  BSTR body = nullptr;
  a->get_Body(&body);
  return Take(body);
}

// Text with a line break, one stroke of two points and one of a single point. The object outlives
// the tests, so the case table below can keep a pointer into its text.
const InkContent kNotes{u"Buy milk\r\nand bread", {{{10, 10}, {60, 12}}, {{5, 80}}}};

TEST(Notes, InkWrittenGivesItsTextAsBodyAndTravelsWithCopies) {
  TempDevice device;
  const std::string block = EncodeInkBlock(kNotes);
  long oid = 0, copyOid = 0;
  {
    StoreSession s;
    const DATE d = Day(2024, 3, 3);
    oid = s.Add(u"shopping", d + 0.5, d + 0.6);
    Ref<IAppointment> a = s.Get(oid);
    // Gives Body other text first, so the check below proves that writing the ink replaced it, and
    // did so before Save.
    a->put_Body(Bstr(u"old text"));
    WriteInk(a.get(), block);
    EXPECT_EQ(ReadBody(a.get()), kNotes.text);
    ASSERT_EQ(a->Save(), S_OK);
    Ref<IAppointment> copy;
    ASSERT_EQ(a->Copy(copy.out()), S_OK);
    // The copy moves a week on, to 10 March at noon, and gets its own id once saved. Its ink and
    // text are never written again, so what is read later came with Copy.
    copy->put_Start(d + 7.5);
    copy->put_End(d + 7.6);
    ASSERT_EQ(copy->Save(), S_OK);
    copy->get_Oid(&copyOid);
  }
  StoreSession s;  // after a restart
  for (long id : {oid, copyOid}) {
    Ref<IAppointment> a = s.Get(id);
    ASSERT_TRUE(a) << id;
    EXPECT_EQ(ReadInk(a.get()), block) << id;
    EXPECT_EQ(ReadBody(a.get()), kNotes.text) << id;
  }
}

TEST(Notes, WhatEachKindOfWriteDoesToBody) {
  TempDevice device;
  StoreSession s;
  const char raw[] = "\x01\x00\x02rich ink of another program";
  // The length is given explicitly because the second byte is zero, where a plain C string would
  // end. The 1 taken off is the terminator.
  const std::string foreign(raw, sizeof raw - 1);
  // The rule the cases pin down: a block that can be decoded sets Body to its text, even to
  // nothing; empty ink clears Body; bytes that cannot be decoded leave Body alone. In each case
  // the ink itself is stored as given.
  const struct {
    const char* what;
    const char16_t* body;  // Body before the write
    std::string ink;       // what is written
    const char16_t* after;  // Body afterwards
  } cases[] = {
      {"our block", u"before", EncodeInkBlock(kNotes), kNotes.text.c_str()},
      {"strokes only", u"before", EncodeInkBlock(InkContent{u"", {{{1, 1}}}}), u""},
      {"a block we cannot read", u"before", foreign, u"before"},
      {"our block damaged", u"before", EncodeInkBlock(kNotes).substr(1), u"before"},
      {"no notes", u"before", "", u""},
  };
  for (const auto& c : cases) {
    const long oid = s.Add(u"notes", Day(2024, 3, 4), Day(2024, 3, 4) + 0.1);
    {
      Ref<IAppointment> a = s.Get(oid);
      a->put_Body(Bstr(c.body));
      WriteInk(a.get(), c.ink);
      ASSERT_EQ(a->Save(), S_OK);
    }
    // Fetched again after the writing object was released, so the values come from what Save kept.
    Ref<IAppointment> back = s.Get(oid);
    EXPECT_EQ(ReadBody(back.get()), c.after) << c.what;
    EXPECT_EQ(ReadInk(back.get()), c.ink) << c.what;  // byte for byte
  }
}

TEST(Notes, ABodyWithoutInkStaysAndReadsAsTypedNotes) {
  TempDevice device;
  StoreSession s;
  const long oid = s.Add(u"from the desktop", Day(2024, 3, 5), Day(2024, 3, 5) + 0.1);
  {
    Ref<IAppointment> a = s.Get(oid);
    a->put_Body(Bstr(u"typed elsewhere\nsecond line"));
    ASSERT_EQ(a->Save(), S_OK);
  }
  Ref<IAppointment> a = s.Get(oid);
  EXPECT_EQ(ReadBody(a.get()), u"typed elsewhere\nsecond line");
  // No ink was ever written, so the block read here is made from Body: the same text and no
  // strokes.
  const std::string ink = ReadInk(a.get());
  InkContent notes;
  ASSERT_TRUE(DecodeInkBlock(ink.data(), ink.size(), &notes));
  EXPECT_EQ(notes, (InkContent{u"typed elsewhere\nsecond line", {}}));
  // Written back unchanged, as the editor does, the notes stay the same.
  WriteInk(a.get(), ink);
  // Saving the block just read must not alter the line break or turn the typed text into something
  // else, or opening and closing the notes would change them.
  ASSERT_EQ(a->Save(), S_OK);
  EXPECT_EQ(ReadBody(s.Get(oid).get()), u"typed elsewhere\nsecond line");
  EXPECT_EQ(ReadInk(s.Get(oid).get()), ink);
}

// The appointment of the day's first found item, in start order.
Ref<IAppointment> FirstFound(StoreSession& s, DATE day) {
  Ref<IPOutlookItemCollection> items;
  EXPECT_EQ(s.calendar()->get_Items(items.out()), S_OK);
  items->put_IncludeRecurrences(VARIANT_TRUE);
  items->Sort(Bstr(u"[Start]"), VARIANT_FALSE);
  const std::string serial = std::to_string((long)day);
  const std::string restriction = "[End] >= <" + serial + " AND [Start] <= <" + serial;
  const std::u16string text(restriction.begin(), restriction.end());
  Ref<IDispatch> item;
  EXPECT_EQ(items->Find(Bstr(text.c_str()), item.out()), S_OK);
  Ref<IAppointment> a;
  if (item) item->QueryInterface(IID_IAppointment, (void**)a.out());
  return a;
}

TEST(Notes, AFoundItemReadsItsNotesWhenAskedAndKeepsThemThroughChanges) {
  TempDevice device;
  StoreSession s;
  const std::string block = EncodeInkBlock(kNotes);
  const struct {
    const char* what;
    std::string ink;
    const char16_t* body;
  } cases[] = {{"ink with text", block, kNotes.text.c_str()}, {"no notes", "", u""}};
  for (int i = 0; i < 2; i++) {
    const auto& c = cases[i];
    const DATE d = Day(2024, 4, 1 + i);
    const long oid = s.Add(u"found", d + 0.4, d + 0.5);
    {
      Ref<IAppointment> a = s.Get(oid);
      WriteInk(a.get(), c.ink);
      ASSERT_EQ(a->Save(), S_OK);
    }
    Ref<IAppointment> found = FirstFound(s, d);
    ASSERT_TRUE(found) << c.what;
    EXPECT_EQ(ReadBody(found.get()), c.body) << c.what;
    // A change saved from a found item, as the Day view's editor saves, loses nothing.
    Ref<IAppointment> renamed = FirstFound(s, d);
    ASSERT_EQ(renamed->put_Subject(Bstr(u"renamed")), S_OK);
    ASSERT_EQ(renamed->Save(), S_OK);
    Ref<IAppointment> copy;
    ASSERT_EQ(FirstFound(s, d)->Copy(copy.out()), S_OK);
    ASSERT_EQ(copy->Save(), S_OK);
    long copyOid = 0;
    copy->get_Oid(&copyOid);
    for (long id : {oid, copyOid}) {
      Ref<IAppointment> back = s.Get(id);
      BSTR subject = nullptr;
      back->get_Subject(&subject);
      EXPECT_EQ(Take(subject), u"renamed") << c.what;
      EXPECT_EQ(ReadBody(back.get()), c.body) << c.what;
      EXPECT_EQ(ReadInk(back.get()), c.ink) << c.what;
    }
  }
}

TEST(Notes, AStoreFromBeforeTheNotesFlagGetsItOnce) {
  TempDevice device;
  const DATE d = Day(2024, 4, 8);
  {
    StoreSession s;
    Ref<IAppointment> a = s.Get(s.Add(u"noted", d + 0.4, d + 0.5));
    a->put_Body(Bstr(u"old notes"));
    ASSERT_EQ(a->Save(), S_OK);
    s.Add(u"plain", d + 1.4, d + 1.5);
  }
  {  // the file as it was before the flag and the index that covers lists
    SqliteDb db;
    ASSERT_EQ(db.open(device.path() + "/pim.db", false), SQLITE_OK);
    ASSERT_EQ(db.exec("DROP INDEX appointments_listed; ALTER TABLE appointments DROP COLUMN has_notes;"
                      "CREATE INDEX appointments_plain ON appointments(span_class, start_day, end_day)"
                      " WHERE recurring = 0"),
              SQLITE_OK);
  }
  StoreSession s;
  EXPECT_EQ(ReadBody(FirstFound(s, d).get()), u"old notes");
  EXPECT_EQ(ReadBody(FirstFound(s, d + 1).get()), u"");
}

TEST(Notes, AnOccurrenceKeepsNotesOfItsOwn) {
  TempDevice device;
  StoreSession s;
  Ref<IAppointment> series = BlankAppointment(s.app());
  ASSERT_TRUE(series);
  series->put_Subject(Bstr(u"daily"));
  series->put_Body(Bstr(u"the series"));
  Ref<IRecurrencePattern> pattern;
  ASSERT_EQ(series->GetRecurrencePattern(pattern.out()), S_OK);
  pattern->put_RecurrenceType(olRecursDaily);
  pattern->put_PatternStartDate(Day(2024, 3, 4));
  pattern->put_NoEndDate(VARIANT_FALSE);
  pattern->put_Occurrences(5);
  pattern->put_StartTime(9 / 24.0);
  pattern->put_EndTime(10 / 24.0);
  pattern->put_Interval(1);
  // The series is saved before an occurrence is asked for, and the occurrence is then saved by
  // itself, which makes it an exception of the series.
  ASSERT_EQ(series->Save(), S_OK);
  Ref<IAppointment> second;
  // An occurrence is named by its day and its start time together, here 5 March plus 9 / 24.
  ASSERT_EQ(pattern->GetOccurrence(Day(2024, 3, 5) + 9 / 24.0, second.out()), S_OK);
  WriteInk(second.get(), EncodeInkBlock(kNotes));
  ASSERT_EQ(second->Save(), S_OK);

  long oid = 0;
  series->get_Oid(&oid);
  series = s.Get(oid);  // a fresh copy of the series sees the exception
  ASSERT_EQ(series->GetRecurrencePattern(pattern.out()), S_OK);
  Ref<IAppointment> again;
  ASSERT_EQ(pattern->GetOccurrence(Day(2024, 3, 5) + 9 / 24.0, again.out()), S_OK);
  EXPECT_EQ(ReadBody(again.get()), kNotes.text);
  EXPECT_EQ(ReadInk(again.get()), EncodeInkBlock(kNotes));
  Ref<IAppointment> third;
  ASSERT_EQ(pattern->GetOccurrence(Day(2024, 3, 6) + 9 / 24.0, third.out()), S_OK);
  // The next day still shows the series' text, so the notes went to one occurrence and not to the
  // pattern.
  EXPECT_EQ(ReadBody(third.get()), u"the series");
}

}  // namespace
