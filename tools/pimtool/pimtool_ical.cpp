#include "tools/pimtool/pimtool_ical.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/ical/ical.h"
#include "tools/pimtool/pimtool_options.h"

namespace {

// Imports and exports of more items than this show their progress.
constexpr size_t kProgressFrom = 1000;

// Exit code 2 marks bad input, as against 1 from StoreError for a store or an output that failed.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "pimtool: %s\n", message.c_str());
  return 2;
}

int StoreError(const char* what) {
  std::fprintf(stderr, "pimtool: %s\n", what);
  return 1;
}

// Import accepts only --tz, so the window checks below matter for an export alone. Fields whose
// option is absent keep the defaults of CalendarRequest.
bool CheckCommon(const std::vector<std::string>& args, bool exporting, CalendarRequest* r, std::string* error) {
  ParsedOptions o;
  std::vector<std::string> options = {"tz"};
  if (exporting) options.insert(options.end(), {"from", "to"});
  if (!ParseOptions(args, options, {}, &o, error)) return false;
  if (o.words.size() > 1) return *error = "unexpected argument " + o.words[1], false;
  // An export without a word keeps the default path "-" and writes to standard output. A lone "-"
  // counts as a word, since ParseOptions takes only a leading "--" as an option.
  if (o.words.empty() && !exporting) return *error = "import needs a file (or - for standard input)", false;
  if (!o.words.empty()) r->path = o.words[0];
  if (o.values.count("tz")) r->zone = o.values["tz"];
  if (o.values.count("from") != o.values.count("to")) return *error = "give --from and --to together", false;
  if (o.values.count("from")) {
    r->window = true;
    if (!ParseDate(o.values["from"], &r->from)) return *error = "bad --from date (YYYY-MM-DD)", false;
    if (!ParseDate(o.values["to"], &r->to)) return *error = "bad --to date (YYYY-MM-DD)", false;
    // Equal dates pass, so a window of one day is valid.
    if (r->to < r->from) return *error = "--to is before --from", false;
  }
  return true;
}

// The file's text, or standard input's; refused past the size cap before
// more than that is read.
bool ReadInput(const std::string& path, std::string* text, std::string* error) {
  const bool input = path == "-";
  const int fd = input ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return *error = "cannot open " + path + ": " + std::strerror(errno), false;
  struct stat info;
  bool ok = true;
  // Only a regular file has a size to check up front. A pipe is caught by the running total in the
  // loop, at most one buffer past the cap.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (size_t)info.st_size > ical::kMaxFileBytes)
    ok = false;
  char buffer[65536];
  ssize_t n = 0;
  while (ok && (n = read(fd, buffer, sizeof buffer)) > 0) {
    text->append(buffer, (size_t)n);
    ok = text->size() <= ical::kMaxFileBytes;
  }
  if (!input) close(fd);
  if (!ok) return *error = path + " is larger than 64 MiB", false;
  if (n < 0) return *error = "cannot read " + path + ": " + std::strerror(errno), false;
  return true;
}

// The returned function keeps the pointer, not a copy, so what must outlive it; the callers pass
// literals. With a total of 1200 it prints at 500, 1000 and 1200, each time over the same line,
// and with 999 it prints nothing.
ical::Progress ProgressLine(const char* what) {
  return [what](size_t done, size_t total) {
    if (total < kProgressFrom || (done % 500 != 0 && done != total)) return;
    std::fprintf(stderr, "\r%s %zu of %zu", what, done, total);
    if (done == total) std::fputc('\n', stderr);
  };
}

bool FindZone(const CalendarRequest& r, ical::DeviceZone* zone, std::string* error) {
  return ical::FindDeviceZone(r.zone, zone, error);
}

}  // namespace

bool CheckImport(const std::vector<std::string>& args, CalendarRequest* r, std::string* error) {
  return CheckCommon(args, false, r, error);
}

bool CheckExport(const std::vector<std::string>& args, CalendarRequest* r, std::string* error) {
  return CheckCommon(args, true, r, error);
}

int RunImport(const CalendarRequest& r) {
  std::string error, text;
  ical::DeviceZone zone;
  if (!FindZone(r, &zone, &error)) return Refuse(error);
  if (!ReadInput(r.path, &text, &error)) return Refuse(error);
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  if (!store) return StoreError("cannot open the appointment store");
  ical::ImportReport report;
  ical::ParseError bad;
  switch (ical::ImportCalendar(*store, text, zone, &report, &bad, ProgressLine("importing: events"))) {
    case ical::ImportResult::kBadInput:
      // The line prefix appears only when the parser gave a line above 0.
      return Refuse((bad.line > 0 ? "line " + std::to_string(bad.line) + ": " : "") + Printable(bad.message) +
                    " (nothing imported)");
    case ical::ImportResult::kStoreFailed:
      return StoreError("the store refused the import (nothing imported)");
    case ical::ImportResult::kDone:
      break;
  }
  // Notes have no count in this summary; they show only as lines of their own below it.
  std::printf("imported %zu, updated %zu, expanded %zu, skipped %zu\n", report.imported, report.updated,
              report.expanded.size(), report.skipped.size());
  const std::pair<const char*, const std::vector<ical::ReportLine>*> kinds[] = {
      {"expanded", &report.expanded}, {"skipped", &report.skipped}, {"note", &report.notes}};
  for (const auto& [kind, lines] : kinds)
    for (const ical::ReportLine& l : *lines)
      std::printf("%s\t%s\t%s\n", kind, Printable(l.uid).c_str(), Printable(l.text).c_str());
  return 0;
}

int RunExport(const CalendarRequest& r) {
  std::string error;
  ical::DeviceZone zone;
  if (!FindZone(r, &zone, &error)) return Refuse(error);
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  if (!store) return StoreError("cannot open the appointment store");
  pim::DayWindow window;
  if (r.window) window = {(int64_t)r.from, (int64_t)r.to};
  const std::vector<pim::AppointmentRecord> appointments = ical::ReadAppointments(*store, window);

  // A file is written beside its final name and renamed when complete, so
  // a failed export leaves no half calendar.
  const bool toFile = r.path != "-";
  std::string temporary = r.path + ".XXXXXX";
  int fd = 1;
  // mkostemp replaces the X's in place, so temporary then holds the real name for the rename or
  // unlink below. For standard output fd stays 1 and no file is made.
  if (toFile && (fd = mkostemp(temporary.data(), O_CLOEXEC)) < 0)
    return StoreError(("cannot write " + r.path + ": " + std::strerror(errno)).c_str());
  auto write = [fd](std::string_view piece) {
    // write may take only part of a piece, so the loop goes on from where it stopped.
    for (size_t at = 0; at < piece.size();) {
      const ssize_t n = ::write(fd, piece.data() + at, piece.size() - at);
      if (n <= 0) return false;
      at += (size_t)n;
    }
    return true;
  };
  bool ok = ical::WriteCalendar(appointments, zone, write, ProgressLine("exporting: appointments"));
  if (toFile) {
    // The mask can be read only by setting it, hence the second call to put it back. mkostemp
    // creates the file for its owner alone; fchmod gives it the usual mode, such as 0644 under a
    // mask of 022.
    const mode_t mask = umask(0);
    umask(mask);
    ok = ok && fchmod(fd, 0666 & ~mask) == 0 && fsync(fd) == 0;
    // close stands first so that it runs even after a failure, and the rename happens only if
    // every step before it succeeded.
    ok = close(fd) == 0 && ok && rename(temporary.c_str(), r.path.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
  }
  if (!ok) return StoreError(("cannot write " + r.path).c_str());
  // This goes to stderr because stdout may be carrying the calendar.
  std::fprintf(stderr, "exported %zu appointments\n", appointments.size());
  return 0;
}
