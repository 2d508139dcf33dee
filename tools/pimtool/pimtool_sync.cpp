#include "tools/pimtool/pimtool_sync.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/caldav/caldav.h"
#include "tools/pimtool/pimtool_options.h"
#include "tools/pimtool/pimtool_session.h"

namespace {

// Syncs of more events than this show their progress.
constexpr size_t kProgressFrom = 1000;
constexpr size_t kMaxPassword = 4096;

int Refuse(const std::string& message) {
  std::fprintf(stderr, "pimtool: %s\n", message.c_str());
  return 2;
}

// The first line of the file, or of standard input (typed without echo at a
// terminal). The password is never an argument, so no process list shows it.
bool ReadPassword(const SyncRequest& r, std::string* password, std::string* error) {
  if (!r.passwordFile.empty()) {
    std::ifstream file(r.passwordFile);
    if (!file) return *error = "cannot read the password file " + r.passwordFile, false;
    std::getline(file, *password);
  } else {
    termios saved{};
    const bool terminal = isatty(0) && tcgetattr(0, &saved) == 0;
    if (terminal) {
      std::fprintf(stderr, "password for %s: ", r.user.c_str());
      termios quiet = saved;
      quiet.c_lflag &= ~(tcflag_t)ECHO;
      tcsetattr(0, TCSANOW, &quiet);
    }
    for (int c; (c = std::getchar()) != EOF && c != '\n' && password->size() <= kMaxPassword;)
      password->push_back((char)c);
    if (terminal) {
      tcsetattr(0, TCSANOW, &saved);
      std::fputc('\n', stderr);
    }
  }
  if (!password->empty() && password->back() == '\r') password->pop_back();
  if (password->size() > kMaxPassword) return *error = "the password is longer than 4096 bytes", false;
  if (password->empty()) return *error = "no password given", false;
  return true;
}

}  // namespace

bool CheckSync(const std::vector<std::string>& args, SyncRequest* r, std::string* error) {
  ParsedOptions o;
  if (!ParseOptions(args, {"url", "user", "password-file"}, {}, &o, error)) return false;
  if (!o.words.empty()) return *error = "unexpected argument " + o.words[0], false;
  if (!o.values.count("url")) return *error = "sync needs --url (the calendar collection)", false;
  r->url = o.values["url"];
  r->user = o.values["user"];
  r->passwordFile = o.values["password-file"];
  if (!r->passwordFile.empty() && r->user.empty()) return *error = "--password-file needs --user", false;
  return true;
}

int RunSync(const SyncRequest& r) {
  std::string error;
  ical::DeviceZone zone;
  if (!ical::FindDeviceZone("", &zone, &error)) return Refuse(error);
  caldav::Account account{r.url, r.user, ""};
  if (!r.user.empty() && !ReadPassword(r, &account.password, &error)) return Refuse(error);
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  if (!store) return StoreError("cannot open the appointment store");
  caldav::SyncReport report;
  auto progress = [](const char* what, size_t done, size_t total) {
    if (total < kProgressFrom || (done % 500 != 0 && done != total)) return;
    std::fprintf(stderr, "\r%s: events %zu of %zu", what, done, total);
    if (done == total) std::fputc('\n', stderr);
  };
  const caldav::SyncResult result = caldav::Sync(*store, account, zone, &report, &error, progress);
  if (result == caldav::SyncResult::kRefused) return Refuse(Printable(error) + " (nothing changed on this device)");
  if (result == caldav::SyncResult::kStoreFailed) {
    std::fprintf(stderr, "pimtool: %s\n", error.c_str());
    return 1;
  }
  std::printf("sent %zu, received %zu, deleted here %zu, deleted on the server %zu, conflicts %zu\n", report.sent,
              report.received, report.deletedHere, report.deletedThere, report.conflicts.size());
  for (const ical::ReportLine& l : report.conflicts)
    std::printf("conflict\t%s\t%s\n", Printable(l.uid).c_str(), Printable(l.text).c_str());
  for (const ical::ReportLine& l : report.notes)
    std::printf("note\t%s\t%s\n", Printable(l.uid).c_str(), Printable(l.text).c_str());
  std::fprintf(stderr, "%zu requests\n", report.requests);
  return 0;
}
