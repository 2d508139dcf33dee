// regtool: reads and changes the registry of a device folder from the desktop.
//   regtool [--device DIR] list KEY
//   regtool [--device DIR] get KEY NAME
//   regtool [--device DIR] set KEY NAME --dword N | --sz TEXT
//   regtool [--device DIR] delete KEY [NAME]
// KEY is a hive (HKCR, HKCU, HKLM or their long names) and a path, as in
// HKCR\Mistraven\Tamberlinovex. Exit codes: 0 done, 1 not found or failed,
// 2 bad input.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

namespace {

const char kUsage[] =
    "usage: regtool [--device DIR] list KEY\n"
    "       regtool [--device DIR] get KEY NAME\n"
    "       regtool [--device DIR] set KEY NAME --dword N | --sz TEXT\n"
    "       regtool [--device DIR] delete KEY [NAME]\n"
    "KEY: HKCR|HKCU|HKLM followed by \\path, e.g. HKCR\\Mistraven\\Tamberlinovex\n";

// What --help adds to the usage.
const char kHelp[] =
    "Shows and changes the registry of a device folder (DIR/system.db; default\n"
    "~/.local/share/tamberlinovex), where the program keeps its settings under\n"
    "HKCR\\Mistraven\\Tamberlinovex. Exit codes: 0 done, 1 not found, 2 bad input.\n";

// Prints the usage after the message, unlike Failed, which reports an operation that was tried and
// did not succeed.
int BadInput(const std::string& message) {
  std::fprintf(stderr, "regtool: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Codes without a wording here are printed as numbers.
int Failed(const std::string& what, LONG error) {
  const char* reason = error == ERROR_FILE_NOT_FOUND ? "not found"
                     : error == ERROR_ACCESS_DENIED  ? "access denied"
                     : error == ERROR_DISK_FULL      ? "disk full"
                     : error == ERROR_BADDB          ? "the registry file is damaged"
                                                     : nullptr;
  if (reason) {
    std::fprintf(stderr, "regtool: %s: %s\n", what.c_str(), reason);
  } else {
    std::fprintf(stderr, "regtool: %s: error %ld\n", what.c_str(), (long)error);
  }
  return 1;
}

// Splits "HKCR\path" into a root and the path below it.
bool ParseKey(const std::string& text, HKEY* root, std::u16string* path) {
  // Without a backslash slash is npos, so the whole text is the hive and the path stays empty,
  // meaning the root itself. Only the hive is upper-cased: "hkcu\Foo" gives HKEY_CURRENT_USER and
  // "Foo".
  size_t slash = text.find('\\');
  std::string hive = text.substr(0, slash);
  for (char& c : hive) c = (char)std::toupper((unsigned char)c);
  if (hive == "HKCR" || hive == "HKEY_CLASSES_ROOT") {
    *root = HKEY_CLASSES_ROOT;
  } else if (hive == "HKCU" || hive == "HKEY_CURRENT_USER") {
    *root = HKEY_CURRENT_USER;
  } else if (hive == "HKLM" || hive == "HKEY_LOCAL_MACHINE") {
    *root = HKEY_LOCAL_MACHINE;
  } else {
    return false;
  }
  *path = slash == std::string::npos ? std::u16string() : Utf8ToWide(text.substr(slash + 1));
  return true;
}

// Base 0 lets strtoll read 0x10 as 16 and 010 as 8. Negative numbers down to INT32_MIN are stored
// as their 32-bit pattern, so -1 becomes 4294967295.
bool ParseDword(const std::string& text, DWORD* value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long number = std::strtoll(text.c_str(), &end, 0);
  // errno catches numbers too large for long long, and *end catches trailing text such as "12x".
  if (errno || *end || number < INT32_MIN || number > (long long)UINT32_MAX) return false;
  *value = (DWORD)number;
  return true;
}

std::string TypeName(DWORD type) {
  switch (type) {
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    default: return "type " + std::to_string(type);
  }
}

// One value as text: a DWORD in decimal, a text without its terminator,
// anything else as hex bytes.
std::string ValueText(DWORD type, const std::vector<BYTE>& data) {
  // A DWORD of any other size than 4 bytes, like a text with an odd byte count below, falls
  // through to the hex form.
  if (type == REG_DWORD && data.size() == 4) {
    DWORD number;
    std::memcpy(&number, data.data(), 4);
    return std::to_string(number);
  }
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && data.size() % 2 == 0) {
    std::u16string text((const char16_t*)data.data(), data.size() / 2);
    while (!text.empty() && text.back() == 0) text.pop_back();
    return WideToUtf8(text);
  }
  std::string hex;
  char byte[4];
  for (BYTE b : data) {
    // The space goes before each byte but the first, giving "01 ff". The buffer just holds a
    // space, two digits and the terminator.
    std::snprintf(byte, sizeof(byte), hex.empty() ? "%02x" : " %02x", b);
    hex += byte;
  }
  return hex;
}

// The first call, with no buffer, asks only for the size; the second fetches the bytes. The last
// resize cuts data to the size the second call reported. An empty name reads the key's default
// value.
LONG ReadValue(HKEY key, const WCHAR* name, DWORD* type, std::vector<BYTE>* data) {
  DWORD size = 0;
  LONG error = RegQueryValueExW(key, name, nullptr, type, nullptr, &size);
  if (error != ERROR_SUCCESS) return error;
  data->resize(size);
  error = RegQueryValueExW(key, name, nullptr, type, data->data(), &size);
  data->resize(size);
  return error;
}

// Prints subkeys first, each with a trailing backslash, then values as name, type and text
// separated by tabs. An error ends the listing with exit code 1, after whatever was already
// printed.
int List(HKEY key) {
  std::vector<WCHAR> name(REG_MAX_VALUE_NAME + 1);
  for (DWORD i = 0;; i++) {
    // chars is both the buffer's capacity going in and the name's length coming out, so it must be
    // set afresh on each round.
    DWORD chars = (DWORD)name.size();
    LONG error = RegEnumKeyExW(key, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr);
    if (error == ERROR_NO_MORE_ITEMS) break;
    if (error != ERROR_SUCCESS) return Failed("list", error);
    std::printf("%s\\\n", WideToUtf8(name.data()).c_str());
  }
  for (DWORD i = 0;; i++) {
    DWORD chars = (DWORD)name.size(), type = 0;
    LONG error = RegEnumValueW(key, i, name.data(), &chars, nullptr, &type, nullptr, nullptr);
    if (error == ERROR_NO_MORE_ITEMS) break;
    std::vector<BYTE> data;
    // The enumeration gives only the name and type; the bytes are read by that name.
    if (error == ERROR_SUCCESS) error = ReadValue(key, name.data(), &type, &data);
    if (error != ERROR_SUCCESS) return Failed("list", error);
    std::string shown = name[0] ? WideToUtf8(name.data()) : "(default)";
    std::printf("%s\t%s\t%s\n", shown.c_str(), TypeName(type).c_str(), ValueText(type, data).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::printf("%s%s", kUsage, kHelp);
    return 0;
  }
  std::string folder = DefaultDeviceFolder();
  if (args.size() >= 2 && args[0] == "--device") {
    folder = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return BadInput("no command");
  struct stat info;
  if (folder.empty() || stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return BadInput("no device folder " + folder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Device().folder = folder;

  const std::string command = args[0];
  const size_t count = args.size();
  if (command != "list" && command != "get" && command != "set" && command != "delete")
    return BadInput("unknown command " + command);
  bool countOk = command == "list" ? count == 2 : command == "get" ? count == 3
               : command == "set" ? count == 5 : count == 2 || count == 3;
  if (!countOk) return BadInput("wrong arguments for " + command);
  HKEY root = nullptr;
  std::u16string path;
  if (!ParseKey(args[1], &root, &path)) return BadInput("bad key " + args[1]);
  std::u16string name = args.size() > 2 ? Utf8ToWide(args[2]) : std::u16string();

  if (command == "set") {
    std::vector<BYTE> data;
    DWORD type = 0;
    if (args[3] == "--dword") {
      DWORD number = 0;
      if (!ParseDword(args[4], &number)) return BadInput("bad number " + args[4]);
      type = REG_DWORD;
      data.assign((const BYTE*)&number, (const BYTE*)&number + 4);
    } else if (args[3] == "--sz") {
      std::u16string text = Utf8ToWide(args[4]);
      type = REG_SZ;
      data.assign((const BYTE*)text.c_str(), (const BYTE*)text.c_str() + (text.size() + 1) * 2);
    } else {
      return BadInput("set needs --dword N or --sz TEXT");
    }
    HKEY key = nullptr;
    LONG error = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (error == ERROR_SUCCESS) error = RegSetValueExW(key, name.c_str(), 0, type, data.data(), (DWORD)data.size());
    if (error == ERROR_SUCCESS) error = RegFlushKey(key);
    if (key) RegCloseKey(key);
    return error == ERROR_SUCCESS ? 0 : Failed("set " + args[1] + " " + args[2], error);
  }

  if (command == "delete" && args.size() == 2) {
    if (path.empty()) return BadInput("a whole hive cannot be deleted");
    LONG error = RegDeleteKeyW(root, path.c_str());
    return error == ERROR_SUCCESS ? 0 : Failed("delete " + args[1], error);
  }

  HKEY key = nullptr;
  LONG error = RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS, &key);
  if (error != ERROR_SUCCESS) return Failed(args[1], error);
  int result = 0;
  if (command == "list") {
    result = List(key);
  } else if (command == "get") {
    DWORD type = 0;
    std::vector<BYTE> data;
    error = ReadValue(key, name.c_str(), &type, &data);
    if (error == ERROR_SUCCESS) {
      std::printf("%s\n", ValueText(type, data).c_str());
    } else {
      result = Failed(args[1] + " " + args[2], error);
    }
  } else {
    error = RegDeleteValueW(key, name.c_str());
    if (error != ERROR_SUCCESS) result = Failed("delete " + args[1] + " " + args[2], error);
  }
  RegCloseKey(key);
  return result;
}
