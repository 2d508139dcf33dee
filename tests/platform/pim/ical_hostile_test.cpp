// Hostile calendar files: a seeded loop of mutations over the fixtures
// (truncation, random bytes, huge numbers, broken structure) is either
// taken or refused whole, never crashes and never writes half; files past
// the size caps are refused before they are read into memory.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/pim/store.h"
#include "tests/platform/pim/ical_fixture.h"

namespace {

// Mutated adds a CRLF to whichever entry it picks. The entry with a leading space becomes a
// continuation of the line before it, and the VALARM with CRLFs of its own goes in as a complete
// block.
const char* const kInserted[] = {
    "BEGIN:VEVENT", "END:VEVENT", "END:VCALENDAR", "BEGIN:VCALENDAR", "BEGIN:VALARM", " folded on to nothing",
    "RRULE:FREQ=SECONDLY;COUNT=2147483647", "RRULE:FREQ=YEARLY;INTERVAL=32767;BYSETPOS=366,-366",
    "RRULE:FREQ=MINUTELY;UNTIL=99991231T235959Z", "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30",
    "RRULE:FREQ=MONTHLY;BYDAY=53MO;BYMONTHDAY=-31", "RRULE:FREQ=DAILY;INTERVAL=0", "DTSTART:99991231T235959Z",
    "DTSTART;VALUE=DATE:00010101", "EXDATE:00000000T000000", "DURATION:P99999999W", "DTEND:19000101T000000Z",
    "RDATE;VALUE=PERIOD:20240101T000000Z/PT99999999H", "RECURRENCE-ID:20240315T080000Z",
    "BEGIN:VALARM\r\nTRIGGER:-P99999999W\r\nEND:VALARM", "TZID:", "DTSTART;TZID=:20240101T000000",
    "DTSTART;TZID=\"W. Europe Standard Time\":20240331T023000", "ATTENDEE;CN=\"unterminated:mailto:x",
    "CATEGORIES:,,,\\,\\;", "X-MICROSOFT-CDO-BUSYSTATUS:", "CLASS:", "TRANSP:SOMETIMES"};

// Each piece keeps its line break, so Joined gives back the text byte for byte: "a\r\nb" becomes
// "a\r\n" and "b". Text that ends in LF yields no empty last piece, and empty text yields no
// pieces.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l;
  return text;
}

// Needs a text that is not empty: pick(0) would wrap n - 1 round to the largest size_t and index
// far outside the text.
std::string Mutated(const std::string& text, std::mt19937& rng) {
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::vector<std::string> lines = SplitLines(text);
  std::string out = text;
  switch (pick(6)) {
    case 0:  // cut anywhere
      // pick stays below the size, so at least one byte is lost, and the result may be empty.
      return text.substr(0, pick(text.size()));
    case 1:  // a few random bytes, NUL and line breaks among them
      for (size_t n = 1 + pick(8); n > 0; n--) out[pick(out.size())] = (char)pick(256);
      return out;
    case 2: {  // a number grown past any range
      const char* huge[] = {"99999999999999999999", "2147483648", "-1", "0", "65536"};
      // The search starts at a random offset and may land inside a number, where just the rest of
      // the digits is replaced: "20240315" entered at its fifth digit can become "202465536".
      size_t at = out.find_first_of("0123456789", pick(out.size()));
      if (at == std::string::npos) return out;
      size_t end = out.find_first_not_of("0123456789", at);
      return out.replace(at, (end == std::string::npos ? out.size() : end) - at, huge[pick(std::size(huge))]);
    }
    case 3: {  // a line again
      const size_t i = pick(lines.size());
      // One to three copies go in before the original, so the line then stands two to four times
      // in a row.
      lines.insert(lines.begin() + (long)i, 1 + pick(3), lines[i]);
      return Joined(lines);
    }
    case 4:  // a line gone
      lines.erase(lines.begin() + (long)pick(lines.size()));
      return Joined(lines);
    default:  // a line of its own
      lines.insert(lines.begin() + (long)pick(lines.size()), std::string(kInserted[pick(std::size(kInserted))]) + "\r\n");
      return Joined(lines);
  }
}

TEST(IcalHostile, MutatedFilesAreTakenOrRefusedWholeAndNeverCrash) {
  TempDevice device;
  const ical::DeviceZone zone = ZoneNamed("Europe/Berlin");
  const std::string fixtures[] = {IcalFixture("outlook.ics"), IcalFixture("google.ics"), IcalFixture("olson.ics")};
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  // A watermark for writes: the same value before and after an import means that the import
  // changed nothing. The lock is held just for the read.
  auto lastChange = [&] {
    std::lock_guard<std::recursive_mutex> hold(store->Mutex());
    return store->Db().LastChange();
  };
  // The fixed seed repeats the same 300 files on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 rng(20240229);
  int refused = 0, taken = 0;
  std::vector<std::string> refusedFiles;
  for (int round = 0; round < 300; round++) {
    const std::string text = Mutated(fixtures[round % 3], rng);
    std::vector<ical::MappedEvent> events;
    ical::ImportReport report;
    ical::ParseError error;
    if (ical::MapCalendar(text, zone, &events, &report, &error)) {
      // Every tenth file taken is written, as an import would.
      if (++taken % 10 == 0) {
        // MapCalendar is given no store, so this is where a taken file gets written. The saved
        // files share one store, and later ones meet the records of earlier ones. With more than
        // 40 taken, at least four are saved.
        ASSERT_TRUE(ical::SaveMapped(*store, &events, &report)) << text;
      }
      continue;
    }
    refused++;
    if (refusedFiles.size() < 3) refusedFiles.push_back(text);
    EXPECT_FALSE(error.message.empty());
    EXPECT_GE(error.line, 0);
    EXPECT_LE(error.line, (long)SplitLines(text).size() + 1) << error.message;
    // The same text now goes through the full import, which has to refuse it at the same line and
    // leave the watermark where it was.
    const int64_t before = lastChange();
    ical::ImportReport again;
    ical::ParseError same;
    EXPECT_EQ(ical::ImportCalendar(*store, text, zone, &again, &same), ical::ImportResult::kBadInput);
    EXPECT_EQ(same.line, error.line);
    EXPECT_EQ(lastChange(), before) << "a refused file wrote: " << error.message;
  }
  // Both kinds happen: the loop tries what it means to.
  EXPECT_GT(refused, 75);
  // Refused and taken add up to 300, so these two bounds keep either branch of the loop from going
  // almost untested.
  EXPECT_GT(taken, 40);
  // And pimtool says so, with exit code 2.
  for (const std::string& text : refusedFiles) {
    const ProgramResult run = Pimtool(device.path(), {"import", "--tz", "Europe/Berlin", "-"}, text);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err.rfind("pimtool: ", 0), 0u) << run.err;
  }
}

TEST(IcalHostile, FilesPastTheCapsAreRefused) {
  TempDevice device;
  // One byte over the cap, the smallest size that has to be refused.
  const std::string big(ical::kMaxFileBytes + 1, 'x');
  const std::string path = device.path() + "/big.ics";
  std::ofstream(path, std::ios::binary) << big;
  // Standard input has to meet the same cap as a named file, and the message names the source as
  // it was given, "-" included.
  for (const std::string& source : {path, std::string("-")}) {
    const ProgramResult run = Pimtool(device.path(), {"import", source}, source == "-" ? big : "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "pimtool: " + source + " is larger than 64 MiB\n");
  }

  struct Case {
    std::string text;
    long line;
    const char* message;
  };
  const std::string head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  std::string manyLines = head;
  for (size_t i = 0; i < ical::kMaxLines; i++) manyLines += "X-A:1\r\n";
  const Case cases[] = {
      {head + "X-LONG:" + std::string(ical::kMaxLineBytes / 2, 'a') + "\r\n " + std::string(ical::kMaxLineBytes / 2, 'b') +
           "\r\nEND:VCALENDAR\r\n",
       3, "a line longer than 4 MiB"},
      {manyLines, (long)ical::kMaxLines + 1, "more than 1,000,000 lines"},
      {head + "X-A:a" + std::string(1, '\0') + "b\r\nEND:VCALENDAR\r\n", 3, "a NUL byte"},
  };
  for (const Case& c : cases) {
    std::vector<ical::MappedEvent> events;
    ical::ImportReport report;
    ical::ParseError error;
    EXPECT_FALSE(ical::MapCalendar(c.text, ZoneNamed("UTC"), &events, &report, &error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
  }
}

}  // namespace
