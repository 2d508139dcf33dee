// pimtool: the desktop companion that fills and reads a device's
// appointment store. Exit codes: 0 done, 1 the store failed, 2 bad input
// (nothing touched).

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/device.h"
#include "tools/pimtool/pimtool_categories.h"
#include "tools/pimtool/pimtool_commands.h"
#include "tools/pimtool/pimtool_ical.h"
#include "tools/pimtool/pimtool_sync.h"

namespace {

const char kUsage[] =
    "usage: pimtool [--device DIR] [--os 3|4.20|5] COMMAND\n"
    "  add --file FILE|-    (one appointment a line, written as the options of add)\n"
    "  add --subject T --start \"YYYY-MM-DD HH:MM\" --end \"YYYY-MM-DD HH:MM\" [--all-day]\n"
    "      [--location T] [--categories \"A, B\"] [--body T] [--reminder MIN] [--busy 0-3] [--private]\n"
    "      [--recur daily|weekly|monthly|monthnth|yearly|yearnth [--interval N] [--days Sun,Mon,...]\n"
    "       [--day-of-month N] [--instance 1-5] [--month N] [--until YYYY-MM-DD | --count N]]\n"
    "      [--attendees \"Name <address>; Name <address>\"]\n"
    "  list --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "  show OID\n"
    "  delete OID\n"
    "  contacts add --file-as T [--first T] [--middle T] [--last T] [--company T] [--email A]\n"
    "               [--email2 A] [--email3 A] [--categories \"A, B\"]\n"
    "  contacts list\n"
    "  categories list | add LABEL | remove LABEL\n"
    "  import FILE.ics|- [--tz ZONE]\n"
    "  export [--from YYYY-MM-DD --to YYYY-MM-DD] [--tz ZONE] [FILE|-]\n"
    "  sync --url URL [--user NAME [--password-file FILE]]   (else the password on standard input)\n";

// What --help adds to the usage.
const char kHelp[] =
    "Fills and reads the appointment store of a device folder (DIR/pim.db; default\n"
    "~/.local/share/tamberlinovex), also while the program runs there.\n"
    "Exit codes: 0 done, 1 the store could not do it, 2 bad input.\n";

// Returns the exit code for bad input, so main can report and leave in one statement.
int Usage(const std::string& error) {
  std::fprintf(stderr, "pimtool: %s\n%s", error.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::printf("%s%s", kUsage, kHelp);
    return 0;
  }
  std::string folder = DefaultDeviceFolder();
  // The platform generation decides where the device keeps its category labels.
  DWORD osMajor = 5, osMinor = 0;
  while (args.size() >= 2 && (args[0] == "--device" || args[0] == "--os")) {
    if (args[0] == "--device") folder = args[1];
    else if (args[1] == "3") osMajor = 3, osMinor = 0;
    else if (args[1] == "4.20") osMajor = 4, osMinor = 20;
    else if (args[1] == "5") osMajor = 5, osMinor = 0;
    else return Usage("bad value for --os: " + args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return Usage("no command");
  const std::string command = args[0];
  args.erase(args.begin());

  std::string error;
  std::vector<AddRequest> add;
  ListRequest list;
  long oid = 0;
  ContactRequest contact;
  CategoryRequest category;
  CalendarRequest calendar;
  SyncRequest sync;
  bool ok = false;
  if (command == "add") ok = CheckAdd(args, &add, &error);
  else if (command == "list") ok = CheckList(args, &list, &error);
  else if (command == "show") ok = CheckShow(args, &oid, &error);
  else if (command == "delete") ok = CheckDelete(args, &oid, &error);
  else if (command == "contacts") ok = CheckContacts(args, &contact, &error);
  else if (command == "categories") ok = CheckCategories(args, &category, &error);
  else if (command == "import") ok = CheckImport(args, &calendar, &error);
  else if (command == "export") ok = CheckExport(args, &calendar, &error);
  else if (command == "sync") ok = CheckSync(args, &sync, &error);
  else error = "unknown command " + command;
  if (!ok) return Usage(error);

  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string problem = folder.empty() ? "does not exist" : DeviceFolderProblem(folder);
  if (!problem.empty()) {
    std::fprintf(stderr, "pimtool: device folder %s %s\n", folder.c_str(), problem.c_str());
    return 2;
  }
  Device().folder = folder;
  Device().osMajor = osMajor;
  Device().osMinor = osMinor;

  if (command == "add") return RunAdd(add);
  if (command == "list") return RunList(list);
  if (command == "show") return RunShow(oid);
  if (command == "delete") return RunDelete(oid);
  if (command == "contacts") return RunContacts(contact);
  if (command == "import") return RunImport(calendar);
  if (command == "export") return RunExport(calendar);
  if (command == "sync") return RunSync(sync);
  return RunCategories(category);
}
