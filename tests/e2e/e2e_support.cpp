#include "tests/e2e/e2e_support.h"

#include <cstdlib>

long Add(const TempDevice& device, const std::string& subject, const std::string& start, const std::string& end,
         const std::string& more) {
  const std::string out =
      Pimtool(device, "add --subject '" + subject + "' --start '" + start + "' --end '" + end + "' " + more);
  return out.empty() ? 0 : std::stol(out);
}

std::vector<std::string> List(const TempDevice& device, const std::string& from, const std::string& to) {
  std::vector<std::string> lines;
  const std::string out = Pimtool(device, "list --from " + from + " --to " + to);
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    lines.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

bool SetSetting(const TempDevice& device, const std::string& name, int value) {
  return RunTool({RegtoolPath(), "--device", device.path(), "set", "HKCR\\Mistraven\\Tamberlinovex", name,
                  "--dword", std::to_string(value)})
             .exitCode == 0;
}

std::vector<nlohmann::json> AllWindows(const nlohmann::json& dump) {
  std::vector<nlohmann::json> all;
  // Siblings are pushed in reverse so that they come off in dump order, a parent ahead of its
  // children: A with children B and C, then D, gives A, B, C, D. Each entry still holds its own
  // "children".
  std::vector<nlohmann::json> stack;
  if (dump.contains("windows")) {
    for (auto it = dump["windows"].rbegin(); it != dump["windows"].rend(); ++it) stack.push_back(*it);
  } else if (!dump.is_null()) {
    stack.push_back(dump);
  }
  while (!stack.empty()) {
    nlohmann::json w = stack.back();
    stack.pop_back();
    if (w.contains("children"))
      for (auto it = w["children"].rbegin(); it != w["children"].rend(); ++it) stack.push_back(*it);
    all.push_back(std::move(w));
  }
  return all;
}

nlohmann::json FindWindowIn(const nlohmann::json& dump, const std::string& cls, const std::string& text) {
  for (const nlohmann::json& w : AllWindows(dump))
    if (w.value("class", "") == cls && (text.empty() || w.value("text", "") == text)) return w;
  return nullptr;
}

nlohmann::json DayList(const nlohmann::json& dump) {
  for (const nlohmann::json& w : AllWindows(dump))
    if (w.value("class", "") == "SysListView32" && w.value("id", 0) == 222) return w;
  return nullptr;
}

namespace {

// "caption: text" of each dialog whose text is the item of that number.
std::vector<std::string> MessagesOfItem(const nlohmann::json& dump, int textItem) {
  std::vector<std::string> texts;
  for (const nlohmann::json& w : AllWindows(dump)) {
    if (w.value("class", "") != "#32770" || !w.contains("children")) continue;
    for (const nlohmann::json& c : w["children"])
      if (c.value("id", 0) == textItem) texts.push_back(w.value("text", "") + ": " + c.value("text", ""));
  }
  return texts;
}

}  // namespace

std::vector<std::string> DialogMessages(const nlohmann::json& dump) { return MessagesOfItem(dump, 1013); }

// The platform's message box has its text in item 0xFFFF.
std::vector<std::string> PlatformMessages(const nlohmann::json& dump) { return MessagesOfItem(dump, 0xFFFF); }

bool Post(const TempDevice& device, const std::string& message) {
  setenv("TBX_POST_MESSAGES", message.c_str(), 1);
  const ProgramResult posted = RunProgram(TestApp("commands_poster_app"), "", device);
  unsetenv("TBX_POST_MESSAGES");
  return posted.exitCode == 0;
}

std::string Pimtool(const TempDevice& device, const std::string& arguments) {
  // The shell splits the arguments, so callers quote values with spaces themselves. The exit code
  // is not looked at.
  std::string out =
      RunTool({"/bin/sh", "-c", "'" + PimtoolPath() + "' --device '" + device.path() + "' " + arguments}).out;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::vector<uint32_t> ReadPixels(RunningProgram& program, const std::vector<std::pair<int, int>>& points) {
  std::string lines = "idle";
  for (const auto& [x, y] : points) lines += "\npixel " + std::to_string(x) + " " + std::to_string(y);
  program.Send(lines);
  std::vector<uint32_t> colours;
  while (colours.size() < points.size()) {
    const std::string line = program.ReadLine();
    // An empty line ends the reading early, so the result can be shorter than points.
    if (line.empty()) break;
    if (line[0] == '#') colours.push_back((uint32_t)std::stoul(line.substr(1), nullptr, 16));
  }
  return colours;
}
