// What the settings-sheet tests share: the program kept running with the
// sheet driven as a user drives it (tabs, taps, keys, typing), the pages
// and their controls found in its dumps, and the settings read back from
// the device's registry with regtool.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/editor_resources.h"
#include "resources/sheet_resources.h"
#include "tests/e2e/month_year_probe.h"

constexpr const char* kSettingsKey = "HKCR\\Mistraven\\Tamberlinovex";

// Every value of the program's key, by name, as regtool lists it ("4", "Work").
inline std::map<std::string, std::string> RegistryValues(const TempDevice& device,
                                                         const std::string& key = kSettingsKey) {
  std::map<std::string, std::string> values;
  const std::string out = RunTool({RegtoolPath(), "--device", device.path(), "list", key}).out;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
    if (tab1 != std::string::npos && tab2 != std::string::npos) values[line.substr(0, tab1)] = line.substr(tab2 + 1);
  }
  return values;
}

inline bool SetTextSetting(const TempDevice& device, const std::string& name, const std::string& value,
                           const std::string& key = kSettingsKey) {
  return RunTool({RegtoolPath(), "--device", device.path(), "set", key, name, "--sz", value}).exitCode == 0;
}

// The lines pimtool prints for a command.
inline std::vector<std::string> PimLines(const TempDevice& device, const std::string& arguments) {
  std::vector<std::string> lines;
  const std::string out = Pimtool(device, arguments);
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    lines.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

inline std::string Center(const nlohmann::json& rect) {
  return std::to_string((rect[0].get<int>() + rect[2].get<int>()) / 2) + " " +
         std::to_string((rect[1].get<int>() + rect[3].get<int>()) / 2);
}

// Page indexes in tab order.
enum SheetPage { kDisplay, kOptions, kPretext, kProfiles, kTimes, kColor, kCategory, kIcons };
const char* const kPageTitles[] = {"Display", "Options", "Pretext", "Profiles", "Times", "Color", "Category", "Icons"};

class SettingsSession {
 public:
  // Starts the program (closing the first start's note when the device is new).
  SettingsSession(const TempDevice& device, std::vector<std::string> extra = {}, bool firstStart = true)
      : app_(AppPath(), device, Arguments(extra)) {
    app_.Send(firstStart ? kCloseFirstStartNote : "idle");
  }
  ~SettingsSession() {
    if (!finished_) Quit();
  }

  void Send(const std::string& lines) { app_.Send(lines + "\nidle"); }
  nlohmann::json Dump() {
    app_.Send("idle");
    return last_ = app_.Dump();
  }
  const nlohmann::json& Last() const { return last_; }
  int Quit() {
    finished_ = true;
    app_.Send("quit");
    ProgramResult r = app_.Finish();
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    return r.exitCode;
  }
  // The colour in the middle of a rectangle, the program kept running.
  uint32_t PixelIn(const nlohmann::json& rect) {
    const int x = (rect[0].get<int>() + rect[2].get<int>()) / 2, y = (rect[1].get<int>() + rect[3].get<int>()) / 2;
    const std::vector<uint32_t> colours = ReadPixels(app_, {{x, y}});
    return colours.empty() ? 0 : colours[0];
  }
  std::vector<uint32_t> Pixels(const std::string& pixelLines) {
    finished_ = true;
    app_.Send("idle\n" + pixelLines + "quit");
    return app_.Finish().pixels;
  }

  // The Settings command ("Опции" → Settings).
  void Open() { Send("command 40011"); }
  // The sheet: the top-level dialog titled as the program that holds the tabs
  // (the Day view carries the title too).
  nlohmann::json Sheet() {
    const nlohmann::json dump = Dump();
    for (const nlohmann::json& w : dump["windows"])
      if (w.value("class", "") == "#32770" && w.value("text", "") == "Tamberlinovex" &&
          !FindWindowIn(w, "SysTabControl32").is_null())
        return w;
    return nullptr;
  }
  nlohmann::json Tabs() { return FindWindowIn(Dump(), "SysTabControl32"); }

  // Taps a page's tab, scrolling the tab strip to it first.
  void ShowPage(int index) {
    for (int tries = 0; tries < 10; tries++) {
      const nlohmann::json tabs = Tabs();
      ASSERT_FALSE(tabs.is_null()) << "no sheet";
      if (!tabs["rects"][index].is_null()) {
        Send("tap " + Center(tabs["rects"][index]));
        return;
      }
      int first = 0;
      while (tabs["rects"][first].is_null()) first++;
      Send("tap " + Center(tabs["arrows"][index > first ? 1 : 0]));
    }
    ADD_FAILURE() << "tab " << index << " never came into view";
  }

  // A page window as the last dump has it (null when there is none).
  nlohmann::json Page(int index) {
    const nlohmann::json sheet = Sheet();
    if (sheet.is_null()) return nullptr;
    for (const nlohmann::json& c : sheet["children"])
      if (c.value("class", "") == "#32770" && c.value("text", "") == kPageTitles[index]) return c;
    return nullptr;
  }
  nlohmann::json Control(int page, int id) {
    const nlohmann::json p = Page(page);
    if (!p.is_null())
      for (const nlohmann::json& c : p["children"])
        if (c.value("id", 0) == id) return c;
    ADD_FAILURE() << "no control " << id << " on page " << kPageTitles[page];
    return nlohmann::json::object();
  }

  void Tap(int page, int id) { Send("tap " + Center(Control(page, id)["rect"])); }
  // A combo box's entry, picked as a user picks it: the list drops, and a
  // tap takes the entry when it shows, the keys reach it when it does not.
  void Choose(int page, int id, int index) {
    const nlohmann::json combo = Control(page, id);
    const nlohmann::json& r = combo["rect"];
    Send("tap " + std::to_string(r[2].get<int>() - 4) + " " + std::to_string((r[1].get<int>() + r[3].get<int>()) / 2));
    const nlohmann::json list = DroppedList();
    if (!list.is_null()) {
      const int h = list["itemHeight"], top = list["top"];
      const int shown = (list["rect"][3].get<int>() - list["rect"][1].get<int>() - 2) / h;
      if (index >= top && index < top + shown) {
        Send("tap " + std::to_string(list["rect"][0].get<int>() + 10) + " " +
             std::to_string(list["rect"][1].get<int>() + 1 + (index - top) * h + h / 2));
        return;
      }
    }
    std::string keys = "key home";
    for (int i = 0; i < index; i++) keys += "\nkey down";
    Send(keys + "\nkey enter");
  }
  // The list a combo box has dropped, or null.
  nlohmann::json DroppedList() {
    const nlohmann::json dump = Dump();
    for (const nlohmann::json& w : dump["windows"])
      if (w.value("class", "") == "LISTBOX" && w.value("visible", false)) return w;
    return nullptr;
  }
  // The text a control shows: an editable combo box's is its edit part's.
  static std::string TextOf(const nlohmann::json& control) {
    for (const nlohmann::json& c : control.value("children", nlohmann::json::array()))
      if (c.value("class", "") == "EDIT") return c.value("text", "");
    return control.value("text", "");
  }
  // Whether the control or a part of it (an editable combo box's edit) has the focus.
  static bool HasFocus(const nlohmann::json& control) {
    if (control.value("focused", false)) return true;
    for (const nlohmann::json& c : control.value("children", nlohmann::json::array()))
      if (c.value("focused", false)) return true;
    return false;
  }
  // Replaces the text of an edit box or an editable combo box.
  void SetText(int page, int id, const std::string& text) {
    const nlohmann::json control = Control(page, id);
    const nlohmann::json& r = control["rect"];
    Send("tap " + std::to_string(r[0].get<int>() + 6) + " " + std::to_string((r[1].get<int>() + r[3].get<int>()) / 2));
    std::string keys = "key end";
    for (unsigned char byte : TextOf(control))
      if ((byte & 0xC0) != 0x80) keys += "\nkey backspace";  // one per character
    Send(keys);
    if (!text.empty()) Send("type " + text);
  }
  // Taps the entry of a list box (toggling it in a multiple-selection list).
  void TapEntry(int page, int id, int index) {
    const nlohmann::json list = Control(page, id);
    const int h = list["itemHeight"];
    const int top = list["rect"][1].get<int>() + 1 + (index - list.value("top", 0)) * h + h / 2;
    Send("tap " + std::to_string(list["rect"][0].get<int>() + 20) + " " + std::to_string(top));
  }

  // "ok" in the title row and "Cancel" on the sheet's menu bar.
  void Ok() {
    const nlohmann::json bar = FindWindowIn(Dump(), "HHTaskBar");
    const int scale = bar["rect"][3].get<int>() > 30 ? 2 : 1;
    Send("tap " + std::to_string(bar["rect"][2].get<int>() - 58 * scale) + " " +
         std::to_string(bar["rect"][3].get<int>() / 2));
  }
  void Cancel() {
    const nlohmann::json dump = Dump();
    for (const nlohmann::json& w : dump["windows"])
      if (w.value("class", "") == "menu_worker" && w["buttons"][0]["text"] == "Cancel")
        Send("tap " + Center(w["buttons"][0]["rect"]));
  }
  // The open message dialogs, "caption: text" (top-level dialogs with a message).
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    const nlohmann::json dump = Dump();
    for (const nlohmann::json& w : dump["windows"])
      if (w.value("class", "") == "#32770" && w.value("text", "") != "Tamberlinovex")
        for (const std::string& text : DialogMessages(w)) texts.push_back(text);
    return texts;
  }

 private:
  static std::vector<std::string> Arguments(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--clock", "2009-03-16T09:00"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  RunningProgram app_;
  nlohmann::json last_;
  bool finished_ = false;
};

// A field of the open appointment editor (the top-level dialog with the subject box).
inline nlohmann::json EditorField(const nlohmann::json& dump, int id) {
  for (const nlohmann::json& w : dump["windows"]) {
    if (w.value("class", "") != "#32770") continue;
    bool editor = false;
    for (const nlohmann::json& c : w.value("children", nlohmann::json::array())) editor = editor || c.value("id", 0) == IDC_EDIT_SUBJECT;
    if (!editor) continue;
    for (const nlohmann::json& c : w["children"])
      if (c.value("id", 0) == id) return c;
  }
  return nullptr;
}

// The editor of a new appointment, opened and cancelled; the field read meanwhile.
inline nlohmann::json NewAppointmentField(SettingsSession& s, int id) {
  s.Send("command 40001");
  const nlohmann::json dump = s.Dump();
  const nlohmann::json field = EditorField(dump, id);
  const nlohmann::json cancel = EditorField(dump, IDC_EDITOR_CANCEL);
  if (!cancel.is_null()) s.Send("tap " + Center(cancel["rect"]));
  return field;
}

