// Posts the private messages named in TBX_POST_MESSAGES (hexadecimal,
// comma-separated) to the running Tamberlinovex of the same device folder,
// as any other program on the handheld may. Exit code 1 when none runs.
#include <cstdlib>
#include <string>

#include "platform/user/user.h"

int WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  HWND main = FindWindowW(u"Tamberlinovex", u"Tamberlinovex");
  if (!main) return 1;
  const char* list = std::getenv("TBX_POST_MESSAGES");
  std::string messages = list ? list : "";
  size_t at = 0;
  while (at < messages.size()) {
    size_t end = messages.find(',', at);
    if (end == std::string::npos) end = messages.size();
    const UINT message = (UINT)std::stoul(messages.substr(at, end - at), nullptr, 16);
    if (!PostMessageW(main, message, 0, 0)) return 2;
    at = end + 1;
  }
  return 0;
}
