/*
 * Turns a key name into a virtual-key code by trying a table of words, then single letters and
 * digits, then function keys, with 0 for no match. The words match in lower case only, while
 * letters and the f of a function key may be in either case.
 */
#include "platform/host/key_names.h"

#include <cstdlib>

#include "platform/user/input.h"

int KeyNameToVirtualKey(const std::string& name) {
  static const struct {
    const char* name;
    int key;
  } named[] = {{"left", VK_LEFT},     {"right", VK_RIGHT},   {"up", VK_UP},
               {"down", VK_DOWN},     {"enter", VK_RETURN},  {"action", VK_RETURN},
               {"escape", VK_ESCAPE}, {"tab", VK_TAB},       {"backspace", VK_BACK},
               {"delete", VK_DELETE}, {"space", VK_SPACE},   {"home", VK_HOME},
               {"end", VK_END}};
  for (const auto& n : named)
    if (name == n.name) return n.key;
  // The virtual-key code of a letter is its upper-case ASCII code, so "b" gives 'B' (0x42).
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 'a' + 'A';
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'f' || name[0] == 'F')) {
    int n = std::atoi(name.c_str() + 1);
    // atoi stops at the first character that is not a digit and would read "f1x" as 1, so the rest
    // of the name is checked as well. "f12" gives VK_F1 + 11.
    if (n >= 1 && n <= 12 && name.find_first_not_of("0123456789", 1) == std::string::npos)
      return VK_F1 + n - 1;
  }
  return 0;
}
