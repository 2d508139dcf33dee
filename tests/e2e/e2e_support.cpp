#include "tests/e2e/e2e_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <unistd.h>

bool SetSetting(const TempDevice& device, const std::string& name, int value) {
  std::string tool = std::string(TBX_BINARY_DIR) + "/regtool";
  std::string number = std::to_string(value);
  pid_t pid = fork();
  if (pid == 0) {
    execl(tool.c_str(), tool.c_str(), "--device", device.path().c_str(), "set",
          "HKCR\\Mistraven\\Tamberlinovex", name.c_str(), "--dword", number.c_str(), (char*)nullptr);
    _exit(127);
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<nlohmann::json> AllWindows(const nlohmann::json& dump) {
  std::vector<nlohmann::json> all;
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

std::vector<std::string> DialogMessages(const nlohmann::json& dump) {
  std::vector<std::string> texts;
  for (const nlohmann::json& w : AllWindows(dump)) {
    if (w.value("class", "") != "#32770" || !w.contains("children")) continue;
    for (const nlohmann::json& c : w["children"])
      if (c.value("id", 0) == 1013) texts.push_back(w.value("text", "") + ": " + c.value("text", ""));
  }
  return texts;
}

std::string Pimtool(const TempDevice& device, const std::string& arguments) {
  std::string command = "'" + PimtoolPath() + "' --device '" + device.path() + "' " + arguments;
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char chunk[4096];
  while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}
