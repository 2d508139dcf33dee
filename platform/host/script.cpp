#include "platform/host/script.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/wstr.h"
#include "platform/display/screen.h"
#include "platform/host/key_names.h"
#include "platform/host/options.h"
#include "platform/user/automation.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// For type the text is in rest and args stays empty; for other commands it is the reverse. An
// empty command marks a blank or comment line.
struct Line {
  int number;
  std::string command;
  std::vector<std::string> args;
  std::string rest;  // everything after the command word (for type)
};

class Runner {
 public:
  explicit Runner(std::string* error) : error_(error) {}

  // Returns false so that a command can set the error and stop the script in one return statement.
  bool Fail(const Line& line, const std::string& message) {
    *error_ = "line " + std::to_string(line.number) + ": " + message;
    return false;
  }

  bool Idle(const Line& line) {
    if (WaitForIdle(kIdleTimeoutMs)) return true;
    return Fail(line, "the program stayed busy");
  }

  bool Point(const Line& line, int* x, int* y) {
    int vx, vy;
    if (line.args.size() != 2 || !ParseInt(line.args[0], 0, 100000, &vx) ||
        !ParseInt(line.args[1], 0, 100000, &vy))
      return Fail(line, line.command + " needs X Y");
    // Coordinates start at 0, so on a screen 240 wide the last valid x is 239. The size is asked
    // for at every call, as rotate can come between two commands. *x and *y are set only once both
    // values have passed.
    if (vx >= ScreenWidth() || vy >= ScreenHeight())
      return Fail(line, "point " + line.args[0] + " " + line.args[1] + " is off the screen");
    *x = vx;
    *y = vy;
    return true;
  }

  // Injects the actions in order at one point, waiting for idle after each, so the program has
  // handled a press before its release arrives.
  bool Stylus(const Line& line, std::initializer_list<StylusAction> actions) {
    int x, y;
    if (!Point(line, &x, &y)) return false;
    for (StylusAction a : actions) {
      InjectStylus(a, x, y);
      if (!Idle(line)) return false;
    }
    return true;
  }

  bool Key(const Line& line, std::initializer_list<bool> presses) {
    // 0 stands both for a wrong number of arguments and for a name KeyNameToVirtualKey does not
    // know, so one check covers the two.
    int vk = line.args.size() == 1 ? KeyNameToVirtualKey(line.args[0]) : 0;
    if (!vk) return Fail(line, "unknown key" + (line.args.empty() ? std::string() : " " + line.args[0]));
    for (bool down : presses) {
      InjectKey(vk, down);
      if (!Idle(line)) return false;
    }
    return true;
  }

  bool Output(const Line& line, const std::string& text, const std::string& file) {
    if (file.empty()) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      // Output to a pipe is normally buffered; the flush lets a reader of the pipe see the result
      // before the next command runs.
      std::fflush(stdout);
      return true;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the stream, so a write that fails only then, as on a full disk, still shows
    // in the test below.
    out.close();
    if (!out) return Fail(line, "cannot write " + file);
    return true;
  }

  // FALSE stops the script (error set); quit sets *quit.
  bool Run(const Line& line, bool* quit) {
    const std::string& c = line.command;
    const auto& a = line.args;
    if (!Idle(line)) return false;
    if (c == "tap") return Stylus(line, {kStylusDown, kStylusUp});
    if (c == "down") return Stylus(line, {kStylusDown});
    if (c == "move") return Stylus(line, {kStylusMove});
    if (c == "up") return Stylus(line, {kStylusUp});
    if (c == "dbltap") return Stylus(line, {kStylusDown, kStylusUp, kStylusDown, kStylusUp});
    if (c == "key") return Key(line, {true, false});
    if (c == "keydown") return Key(line, {true});
    if (c == "keyup") return Key(line, {false});
    if (c == "type") {
      if (line.rest.empty()) return Fail(line, "type needs TEXT");
      for (WCHAR ch : Utf8ToWide(line.rest)) {
        InjectChar(ch);
        if (!Idle(line)) return false;
      }
      return true;
    }
    if (c == "wait") {
      int ms;
      if (a.size() != 1 || !ParseInt(a[0], 0, 100000000, &ms)) return Fail(line, "wait needs MS");
      if (!AdvanceTime((DWORD)ms, kIdleTimeoutMs)) return Fail(line, "the program stayed busy");
      return true;
    }
    if (c == "idle") return a.empty() ? true : Fail(line, "idle takes nothing");
    if (c == "command") {
      int id;
      if (a.size() != 1 || !ParseInt(a[0], 0, 65535, &id)) return Fail(line, "command needs N");
      HWND main = MainWindow();
      if (!main) return Fail(line, "there is no main window");
      PostMessageW(main, WM_COMMAND, (WPARAM)id, 0);
      return Idle(line);
    }
    if (c == "rotate") {
      if (!a.empty()) return Fail(line, "rotate takes nothing");
      RotateScreenAndNotify();
      return Idle(line);
    }
    if (c == "clock") {
      SYSTEMTIME t;
      if (a.size() != 1 || !ParseClock(a[0], &t)) return Fail(line, "clock needs YYYY-MM-DDTHH:MM");
      SetLocalTime(&t);
      return true;
    }
    if (c == "snap") {
      if (a.size() != 1) return Fail(line, "snap needs FILE.png");
      if (!SaveScreenPng(a[0])) return Fail(line, "cannot write " + a[0]);
      return true;
    }
    if (c == "pixel") {
      int x, y;
      if (!Point(line, &x, &y)) return false;
      char text[16];
      std::snprintf(text, sizeof text, "#%06X\n", ScreenPixel(x, y));
      return Output(line, text, "");
    }
    if (c == "dump") {
      if (a.size() > 1) return Fail(line, "dump takes at most FILE");
      return Output(line, DumpReport() + "\n", a.empty() ? "" : a[0]);
    }
    if (c == "quit") {
      if (!a.empty()) return Fail(line, "quit takes nothing");
      *quit = true;  // the host closes the main window
      return true;
    }
    return Fail(line, "unknown command " + c);
  }

 private:
  std::string* error_;
};

// Splits a line into words; '#' begins a comment (for type, only at the start).
Line Split(int number, const std::string& text) {
  Line line{number, "", {}, ""};
  size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string::npos || text[start] == '#') return line;
  size_t end = text.find_first_of(" \t\r", start);
  line.command = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // Just one separator is dropped after the command word, so type keeps further spaces: "type"
  // followed by two spaces and "hi" types " hi".
  std::string tail = end == std::string::npos ? "" : text.substr(end + 1);
  // getline removes the '\n' only, so a file with CRLF line ends leaves a '\r' that type would
  // otherwise send to the program.
  if (!tail.empty() && tail.back() == '\r') tail.pop_back();
  if (line.command == "type") {
    line.rest = tail;
    return line;
  }
  // The cut falls at the first '#', even inside a word: "snap a#1.png" is left with the argument
  // "a".
  size_t hash = tail.find('#');
  if (hash != std::string::npos) tail = tail.substr(0, hash);
  std::istringstream words(tail);
  std::string word;
  while (words >> word) line.args.push_back(word);
  return line;
}

}  // namespace

ScriptResult RunScript(std::istream& input, std::string* error) {
  Runner runner(error);
  std::string text;
  int number = 0;
  while (std::getline(input, text)) {
    // The number goes up before blank and comment lines are skipped, so an error names the line as
    // counted in the file.
    Line line = Split(++number, text);
    if (line.command.empty()) continue;
    bool quit = false;
    if (!runner.Run(line, &quit)) return kScriptFailed;
    if (quit) return kScriptQuit;
  }
  return kScriptEnded;
}
