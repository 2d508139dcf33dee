#include "platform/host/options.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/civil_date.h"

namespace {

const char* const kHostUsage =
    "usage: PROGRAM [--device DIR] [--screen WxH] [--dpi 96|192] [--locale TAG]\n"
    "               [--clock YYYY-MM-DDTHH:MM] [--headless] [--script FILE|-]\n"
    "               [--os 3|4.20|5] [--without-module NAME]...\n";

const char* const kHostOptionsHelp =
    "  --device DIR           the device folder (default ~/.local/share/tamberlinovex), made if missing\n"
    "  --screen WxH           the screen in pixels (default 240x320)\n"
    "  --dpi 96|192           the screen's resolution (default 96)\n"
    "  --locale TAG           the handheld's locale, e.g. en-US, de-DE, ru-RU (default en-US)\n"
    "  --clock YYYY-MM-DDTHH:MM  the handheld's time at start (default the host's)\n"
    "  --headless             no window: time moves only with the script's wait\n"
    "  --script FILE|-        run a script of commands (tap X Y, key NAME, snap FILE.png, dump, quit, ...)\n"
    "  --os 3|4.20|5          the platform generation the program sees (default 5)\n"
    "  --without-module NAME  make a built-in library such as inkx.dll fail to load\n"
    "  --help                 print this and exit\n";

}  // namespace

std::string HostUsage(const char* program, bool withOptions) {
  std::string name = program ? program : "tamberlinovex";
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  std::string usage = kHostUsage;
  usage.replace(usage.find("PROGRAM"), 7, name);
  return withOptions ? usage + kHostOptionsHelp : usage;
}

bool ParseInt(const std::string& text, int low, int high, int* out) {
  // Nine digits make at most 999999999, which fits an int, so atoi below cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  // Only digits pass, so signs and spaces are refused: "-5" and " 5" both fail, and *out keeps its
  // old value.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  int value = std::atoi(text.c_str());
  if (value < low || value > high) return false;
  *out = value;
  return true;
}

bool ParseClock(const std::string& text, SYSTEMTIME* time) {
  // The fixed length and separators are checked first, so the substr positions below exist. In
  // "2024-02-29T08:30" the month starts at 5, the day at 8, the hour at 11 and the minute at 14.
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
    return false;
  int y, mo, d, h, mi;
  if (!ParseInt(text.substr(0, 4), 1601, 9999, &y) || !ParseInt(text.substr(5, 2), 1, 12, &mo) ||
      !ParseInt(text.substr(8, 2), 1, 31, &d) || !ParseInt(text.substr(11, 2), 0, 23, &h) ||
      !ParseInt(text.substr(14, 2), 0, 59, &mi))
    return false;
  // The ranges above allow day 31 in every month; this turns away dates such as 2023-02-30.
  if (!civil::IsValidDate(y, mo, d)) return false;
  *time = SYSTEMTIME{(WORD)y, (WORD)mo, 0, (WORD)d, (WORD)h, (WORD)mi, 0, 0};
  return true;
}

bool ParseHostOptions(int argc, char** argv, HostOptions* o, std::string* error) {
  for (int i = 1; i < argc; i++) {
    std::string name = argv[i];
    if (name == "--headless") {
      o->headless = true;
      continue;
    }
    if (name == "--help" || name == "-h") {
      o->help = true;
      continue;
    }
    bool known = name == "--device" || name == "--screen" || name == "--dpi" || name == "--locale" ||
                 name == "--clock" || name == "--script" || name == "--os" ||
                 name == "--without-module";
    if (!known) {
      *error = "unknown option " + name;
      return false;
    }
    if (i + 1 >= argc) {
      *error = name + " needs a value";
      return false;
    }
    std::string value = argv[++i];
    bool ok = true;
    if (name == "--device") {
      ok = !value.empty();
      o->device = value;
    } else if (name == "--screen") {
      size_t x = value.find('x');
      ok = x != std::string::npos && ParseInt(value.substr(0, x), 1, 4096, &o->width) &&
           ParseInt(value.substr(x + 1), 1, 4096, &o->height);
    } else if (name == "--dpi") {
      ok = value == "96" || value == "192";
      o->dpi = std::atoi(value.c_str());
    } else if (name == "--locale") {
      ok = !value.empty() && value.size() < 64;
      o->locale = value;
    } else if (name == "--clock") {
      ok = ParseClock(value, &o->clock);
      o->hasClock = ok;
    } else if (name == "--script") {
      ok = !value.empty();
      o->script = value;
    } else if (name == "--os") {
      if (value == "3") o->osMajor = 3, o->osMinor = 0;
      else if (value == "4.20") o->osMajor = 4, o->osMinor = 20;
      else if (value == "5") o->osMajor = 5, o->osMinor = 0;
      else ok = false;
    } else if (name == "--without-module") {
      ok = !value.empty();
      o->withoutModules.push_back(value);
    }
    if (!ok) {
      *error = "bad value for " + name + ": " + value;
      return false;
    }
  }
  return true;
}
