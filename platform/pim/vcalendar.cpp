// vCalendar 1.0 files for the infrared outbox and for meeting requests.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "platform/base/device.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"
#include "platform/pim/objects.h"

namespace pim {
namespace {

// Gives local date and time with no zone suffix, such as "20240305T093000". A date that cannot be
// converted becomes the start of 1900, so a property built from it still has a well-formed value.
std::string Stamp(double date) {
  SYSTEMTIME t{};
  if (!VariantTimeToSystemTime(date, &t)) return "19000101T000000";
  // Each field is a 16-bit number, so even at five digits apiece the text is 31 characters and
  // fits with its terminator.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04u%02u%02uT%02u%02u%02u", t.wYear, t.wMonth, t.wDay,
                t.wHour, t.wMinute, t.wSecond);
  return buffer;
}

// Backslash and semicolon are escaped (the semicolon separates values);
// line breaks and characters outside printable ASCII switch the property to
// quoted-printable UTF-8 with soft breaks.
std::string Property(const char* name, const std::string& escaped) {
  // The equals sign counts as not plain here, because in quoted-printable text it opens an escape.
  // A plain value is written on one line whatever its length.
  bool plain = true;
  for (unsigned char c : escaped)
    if (c < 0x20 || c > 0x7E || c == '=') plain = false;
  if (plain) return std::string(name) + ":" + escaped + "\r\n";
  std::string line = std::string(name) + ";CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:";
  // The property's own prefix uses up part of the first line: for SUMMARY it is 48 characters,
  // which leaves 27 for the value.
  size_t width = line.size();
  for (unsigned char c : escaped) {
    char piece[4];
    // A space fails this test and becomes =20, so no encoded line can end in a bare space that a
    // mail program might strip.
    if (c >= 0x21 && c <= 0x7E && c != '=') std::snprintf(piece, sizeof piece, "%c", c);
    else std::snprintf(piece, sizeof piece, "=%02X", c);
    // Stopping at 75 leaves room for the closing "=" within quoted-printable's 76 characters. The
    // break falls between pieces, so an escape such as =C3 is never split.
    if (width + std::string(piece).size() > 75) {
      line += "=\r\n";
      width = 0;
    }
    line += piece;
    width += std::string(piece).size();
  }
  return line + "\r\n";
}

std::string Escape(const std::u16string& text) {
  std::string out;
  // Working on UTF-8 bytes is sound because every byte of a multi-byte character is 0x80 or higher
  // and cannot be mistaken for a backslash or semicolon.
  for (char c : WideToUtf8(std::u16string_view(text))) {
    if (c == '\\' || c == ';') out += '\\';
    out += c;
  }
  return out;
}

// "A, B" becomes "A;B".
std::string Categories(const std::u16string& text) {
  std::string out;
  size_t i = 0;
  // For "A, B" the pieces start at 0 and 2; the last one sets i to 5, past the size of 4, and ends
  // the loop.
  while (i <= text.size()) {
    size_t comma = text.find(u',', i);
    if (comma == std::u16string::npos) comma = text.size();
    std::u16string label = text.substr(i, comma - i);
    size_t a = label.find_first_not_of(u' '), b = label.find_last_not_of(u' ');
    // A piece that is empty or all spaces is dropped. Each label is escaped before joining, so its
    // own semicolons stay apart from the separators added here.
    if (a != std::u16string::npos) {
      if (!out.empty()) out += ';';
      out += Escape(label.substr(a, b - a + 1));
    }
    i = comma + 1;
  }
  return out;
}

// Bit 0 is Sunday. A mask of 62 (2+4+8+16+32) gives " MO TU WE TH FR", with the leading space that
// the rule text relies on.
std::string Days(long mask) {
  static const char* kNames[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  std::string out;
  for (int i = 0; i < 7; i++)
    if (mask & (1L << i)) out += std::string(" ") + kNames[i];
  return out;
}

// Builds a vCalendar 1.0 rule: frequency and interval, then position and days where the kind needs
// them, then the end. Every second week on Monday for ten times is "W2 MO #10".
std::string RecurrenceRuleText(const RecurrenceRule& r) {
  const long n = r.interval < 1 ? 1 : r.interval;
  // An instance of 5 or more means the last such weekday of the month, written as "1-", since a
  // fifth one does not occur in every month.
  const std::string position = r.instance >= 5 ? " 1-" : std::string(" ") + std::to_string(r.instance) + "+";
  std::string rule;
  switch (r.kind) {
    case 0: rule = std::string("D") + std::to_string(n); break;
    case 1: rule = std::string("W") + std::to_string(n) + Days(r.dayOfWeekMask); break;
    case 2: rule = std::string("MD") + std::to_string(n) + std::string(" ") + std::to_string(r.dayOfMonth); break;
    case 3: rule = std::string("MP") + std::to_string(n) + position + Days(r.dayOfWeekMask); break;
    case 5: rule = std::string("YM") + std::to_string(n) + std::string(" ") + std::to_string(r.monthOfYear); break;
    // Written as a monthly rule with the interval in months: interval 1, instance 2 and mask 4
    // give "MP12 2+ TU".
    case 6: rule = std::string("MP") + std::to_string(12 * n) + position + Days(r.dayOfWeekMask); break;
    default: return "";
  }
  // The end is chosen in this order: no end (#0 repeats forever), then a count, then a date.
  if (r.noEnd) return rule + " #0";
  if (r.occurrences > 0) return rule + std::string(" #") + std::to_string(r.occurrences);
  // The fraction is about one second short of midnight, so an occurrence at any hour of the last
  // day still falls inside the rule.
  return rule + " " + Stamp(std::floor(r.patternEnd) + 0.999988);
}

std::string Text(const AppointmentRecord& record, bool request) {
  const AppointmentFields& f = record.fields;
  std::string s = "BEGIN:VCALENDAR\r\nVERSION:1.0\r\n";
  if (request) s += "METHOD:REQUEST\r\n";
  s += "BEGIN:VEVENT\r\n";
  s += "DTSTART:" + Stamp(f.start) + "\r\n";
  s += "DTEND:" + Stamp(f.end) + "\r\n";
  s += Property("SUMMARY", Escape(f.subject));
  if (!f.location.empty()) s += Property("LOCATION", Escape(f.location));
  if (!f.body.empty()) s += Property("DESCRIPTION", Escape(f.body));
  if (!f.categories.empty()) s += Property("CATEGORIES", Categories(f.categories));
  if (record.recurring) s += "RRULE:" + RecurrenceRuleText(record.rule) + "\r\n";
  if (f.allDay) s += "X-ALLDAY:1\r\n";
  if (f.sensitivity == 2) s += "CLASS:PRIVATE\r\n";
  // Attendees are listed in a meeting request only, each as "name <address>" and escaped as one
  // value.
  if (request)
    for (const RecipientRecord& r : record.recipients)
      s += Property("ATTENDEE;ROLE=ATTENDEE", Escape(r.name + u" <" + r.address + u">"));
  return s + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Continues after a partial write from where it stopped. The sync comes before the caller links
// the final name, so that name does not appear ahead of its data.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return fsync(fd) == 0;
}

}  // namespace

// Written under a temporary name and renamed, so a reader never sees half a
// file; an existing file is never replaced.
bool WriteVCalendar(const std::string& hostFolder, const std::string& baseName,
                    const AppointmentRecord& record, bool request) {
  if (!CreateHostFolders(hostFolder)) return false;
  const std::string data = Text(record, request);
  // The temporary file sits in the target folder because a hard link cannot cross file systems;
  // O_TRUNC clears what an interrupted run left behind.
  std::string temp = hostFolder + "/." + baseName + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data);
  close(fd);
  for (int n = 1; ok && n < 10000; n++) {
    std::string name = hostFolder + "/" + baseName + (n > 1 ? std::string("-") + std::to_string(n) : "") + ".vcs";
    // Unlike a rename, link fails when the name is taken, and that is what keeps existing files.
    // For "Lunch" the tries are Lunch.vcs, Lunch-2.vcs and so on up to Lunch-9999.vcs; an error
    // other than a taken name ends the search.
    if (link(temp.c_str(), name.c_str()) == 0) {
      unlink(temp.c_str());
      return true;
    }
    if (errno != EEXIST) break;
  }
  unlink(temp.c_str());
  return false;
}

}  // namespace pim
