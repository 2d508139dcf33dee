// The appointment editor end to end: the program kept running on a device
// filled by pimtool, the form found and tapped through its dump, the store
// read back with pimtool list and show.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace editor_e2e {

using nlohmann::json;

// The first window at or under root (a dump's "windows", a window's
// "children", depth first) that match accepts, found without copying the
// dump; null when none.
template <class Match>
const json* FindWindowWhere(const json& root, const Match& match) {
  if (root.contains("class") && match(root)) return &root;
  for (const char* key : {"windows", "children"})
    if (root.contains(key))
      for (const json& w : root[key])
        if (const json* found = FindWindowWhere(w, match)) return found;
  return nullptr;
}

// The script line that taps the rectangle ([l, t, r, b]) at its middle, or
// dx pixels in from its left edge (negative: from its right edge).
inline std::string TapLine(const json& r, int dx = 0) {
  const int left = r[0], top = r[1], right = r[2], bottom = r[3];
  const int x = dx == 0 ? (left + right) / 2 : dx > 0 ? left + dx : right + dx;
  return "tap " + std::to_string(x) + " " + std::to_string((top + bottom) / 2);
}

// The keys that clear a text from the end: a backspace for each UTF-16 unit.
inline std::string Backspaces(const std::string& utf8) {
  std::string keys;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) keys += c >= 0xF0 ? "\nkey backspace\nkey backspace" : "\nkey backspace";
  return keys;
}

// Every stored field of the appointment (`pimtool show`).
inline json Show(const TempDevice& device, long oid) {
  return json::parse(Pimtool(device, "show " + std::to_string(oid)), nullptr, false);
}

// The running program with the editor's controls at hand.
class EditorRun {
 public:
  // startMode 0 opens the Day view of the clock's day, 1 the Month view.
  EditorRun(const TempDevice& device, const std::string& clock, int startMode = 1,
            const std::vector<std::string>& extra = {})
      : ready_(Prepare(device, startMode)), program_(AppPath(), device, Arguments(clock, extra)) {
    program_.Send(kCloseFirstStartNote);
  }

  // The script runs each command once the program is idle, so the lines
  // need no idle between them.
  void Send(const std::string& lines) { program_.Send(lines); }
  json Dump() {
    dump_ = program_.Dump();
    return dump_;
  }
  const json& Last() const { return dump_; }

  // The editor dialog of the last dump (the dialog holding field 1052), or null.
  json Form() const { return DialogWith(1052); }
  // The dialog of the last dump that holds the control, or null.
  json DialogWith(int id) const {
    const json* dialog = DialogHolding(id);
    return dialog ? *dialog : json(nullptr);
  }
  const json* DialogHolding(int id) const {
    if (!dump_.contains("windows")) return nullptr;
    for (const json& w : dump_["windows"])
      if (w.value("class", "") == "#32770" && ItemIn(w, id)) return &w;
    return nullptr;
  }
  json Item(int id) const {
    const json* form = DialogHolding(1052);
    return form ? Item(*form, id) : json(nullptr);
  }
  static json Item(const json& root, int id) {
    const json* found = ItemIn(root, id);
    return found ? *found : json(nullptr);
  }
  static const json* ItemIn(const json& root, int id) {
    return FindWindowWhere(root, [id](const json& w) {
      return w.value("id", -1) == id && w.value("class", "") != "#32770";
    });
  }
  std::string Text(int id) const {
    json item = Item(id);
    return item.is_null() ? "<none>" : item.value("text", "");
  }
  bool Visible(int id) const {
    json item = Item(id);
    return !item.is_null() && item.value("visible", false);
  }
  bool Enabled(int id) const {
    json item = Item(id);
    return !item.is_null() && item.value("enabled", false);
  }
  json EditorState() const { return dump_["app"].value("editor", json()); }

  // Taps a control of the last dump: at its middle, or dx pixels in from
  // its left edge (negative: from its right edge).
  void Tap(int id, int dx = 0) {
    json item = Item(id);
    ASSERT_FALSE(item.is_null()) << "no control " << id;
    Send(TapLine(item["rect"], dx));
    Dump();
  }
  // Taps entry index of the open drop-down list (the visible pop-up list
  // box), first moving the list's selection with the direction pad until
  // the entry is in view.
  void TapListEntry(int index) {
    json list = DroppedList();
    ASSERT_FALSE(list.is_null()) << "no dropped list";
    for (int tries = 0; tries < 60; tries++) {
      const int top = list.value("top", 0);
      const int rows = (list["rect"][3].get<int>() - list["rect"][1].get<int>() - 2) / list["itemHeight"].get<int>();
      if (index >= top && index < top + rows) break;
      // The list keeps its selection in view, so from a selection in view
      // one run of presses onto the entry brings it in.
      const int selected = list["selected"].is_number() ? list["selected"].get<int>() : -1;
      const int presses = selected >= top && selected < top + rows ? std::abs(index - selected) : 1;
      const std::string key = index < top ? "key up" : "key down";
      std::string keys = key;
      for (int i = 1; i < presses; i++) keys += "\n" + key;
      Send(keys);
      Dump();
      list = DroppedList();
      ASSERT_FALSE(list.is_null());
    }
    const json& r = list["rect"];
    const int height = list["itemHeight"];
    const int y = r[1].get<int>() + 1 + (index - list.value("top", 0)) * height + height / 2;
    Send("tap " + std::to_string((r[0].get<int>() + r[2].get<int>()) / 2) + " " + std::to_string(y));
    Dump();
  }
  json DroppedList() const {
    const json* list = FindWindowWhere(dump_, [](const json& w) {
      return w.value("class", "") == "LISTBOX" && w.value("visible", false) && w.contains("items");
    });
    return list ? *list : json(nullptr);
  }
  // Taps the value field, clears its editing control, types into it and
  // leaves it. The control opens with what the field shows; what it holds
  // after the tap counts too, whichever is longer.
  void TypeInto(int field, const std::string& text) {
    const std::string shown = Text(field);
    Tap(field, 8);
    const std::string held = FocusedText();
    std::string keys = "key end" + Backspaces(held.size() > shown.size() ? held : shown);
    if (!text.empty()) keys += "\ntype " + text;
    Send(keys);
    LeaveField();
  }
  // The text of the control with the keyboard focus in the last dump.
  std::string FocusedText() const {
    const json* focused = FindWindowWhere(dump_, [](const json& w) { return w.value("focused", false); });
    return focused ? focused->value("text", "") : "";
  }
  // A tap on the form's own background closes any open editing control.
  void LeaveField() {
    const json form = Form();
    const json& r = form["rect"];
    Send("tap " + std::to_string(r[0].get<int>() + 2) + " " + std::to_string(r[3].get<int>() - 4));
    Dump();
  }
  void Ok() { Tap(1000); }
  void Cancel() { Tap(1029); }

  // The texts of the message dialogs and boxes over the form: "caption: text".
  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const json& w : AllWindows(dump_)) {
      if (w.value("class", "") != "#32770" || !w.value("visible", false) || !Item(w, 1052).is_null()) continue;
      for (const json& c : w.value("children", json::array()))
        if (c.value("class", "") == "STATIC" && !c.value("text", "").empty() && c.value("text", "")[0] != '#')
          texts.push_back(w.value("text", "") + ": " + c.value("text", ""));
    }
    return texts;
  }
  // Taps the button of that label in the message dialog or box over the form.
  void Answer(const std::string& label) {
    for (const json& w : AllWindows(dump_)) {
      if (w.value("class", "") != "#32770" || !Item(w, 1052).is_null()) continue;
      for (const json& c : w.value("children", json::array()))
        if (c.value("class", "") == "BUTTON" && c.value("text", "") == label && c.value("visible", false)) {
          Send(TapLine(c["rect"]));
          Dump();
          return;
        }
    }
    ADD_FAILURE() << "no button " << label;
  }
  // Taps the day in the calendar the picker dropped.
  void TapCalendarDay(const std::string& date) {
    for (const json& w : AllWindows(dump_))
      if (w.value("class", "") == "SysMonthCal32" && w.value("visible", false))
        for (const json& cell : w.value("cells", json::array()))
          if (cell.value("date", "") == date) {
            Send(TapLine(cell["rect"]));
            Dump();
            return;
          }
    ADD_FAILURE() << "no calendar cell " << date;
  }
  // Picks the date in the picker's drop-down calendar.
  void PickDate(int picker, const std::string& date) {
    Tap(picker, -4);
    TapCalendarDay(date);
  }
  // Whether the input panel is up (the taskbar reports it).
  bool SipOn() const {
    for (const json& w : AllWindows(dump_))
      if (w.contains("sip")) return w["sip"].get<bool>();
    return false;
  }
  // The colours of the screen rectangle's pixels (every step-th in each direction).
  std::vector<uint32_t> Pixels(const json& rect, int step = 1) {
    std::vector<std::pair<int, int>> points;
    for (int y = rect[1].get<int>(); y < rect[3].get<int>(); y += step)
      for (int x = rect[0].get<int>(); x < rect[2].get<int>(); x += step) points.push_back({x, y});
    return ReadPixels(program_, points);
  }
  // The texts of the open message dialogs and message boxes.
  std::vector<std::string> Messages() const { return DialogMessages(dump_); }

  ProgramResult Quit() {
    program_.Send("quit");
    ProgramResult result = program_.Finish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result;
  }

 private:
  static bool Prepare(const TempDevice& device, int startMode) {
    // The defaults the cases name: 9:00 to 10:00.
    return SetSetting(device, "startmode", startMode) && SetSetting(device, "defaultStartTimeIndex", 18) &&
           SetSetting(device, "defaultEndTimeIndex", 20);
  }
  static std::vector<std::string> Arguments(const std::string& clock, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--clock", clock};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  bool ready_;
  RunningProgram program_;
  json dump_;
};

// The indeterminate (greyed) state of each menu-bar button of the dump.
inline std::vector<bool> GreyedButtons(const json& dump) {
  std::vector<bool> greyed;
  for (const json& w : AllWindows(dump))
    if (w.contains("buttons"))
      for (const json& b : w["buttons"])
        if (b.value("kind", "") != "separator") greyed.push_back(b.value("indeterminate", false));
  return greyed;
}

// Double-taps the Day view row whose subject column holds subject.
inline void OpenRow(EditorRun& app, const std::string& subject) {
  json list = DayList(app.Dump());
  ASSERT_FALSE(list.is_null());
  int row = -1;
  // A subject longer than a row holds is known by its beginning.
  for (size_t r = 0; r < list["rows"].size() && row < 0; r++) {
    const std::string text = list["rows"][r][2];
    if (text == subject || (subject.size() > 100 && text.size() > 20 && subject.compare(0, text.size(), text) == 0))
      row = (int)r;
  }
  ASSERT_GE(row, 0) << subject;
  const int top = list["rect"][1].get<int>() + 1 + list["headerHeight"].get<int>();
  const int height = list["rowHeight"];
  const int y = top + (row - list.value("top", 0)) * height + height / 2;
  app.Send("dbltap " + std::to_string(list["rect"][0].get<int>() + 120) + " " + std::to_string(y));
  app.Dump();
}

// Answers the open prompt: 1500 this occurrence, 1501 the series.
inline void ChooseInPrompt(EditorRun& app, int radio) {
  json prompt = nullptr;
  for (const json& w : app.Last()["windows"])
    if (w.value("class", "") == "#32770" && !EditorRun::Item(w, 1501).is_null()) prompt = w;
  ASSERT_FALSE(prompt.is_null()) << "no open prompt";
  for (int id : {radio, 1000}) app.Send(TapLine(EditorRun::Item(prompt, id)["rect"]));
  app.Dump();
}

// Field and control identifiers of dialog 116.
enum : int {
  kOk = 1000, kCancel = 1029,
  kSubject = 1052, kLocation = 1110, kStartTime = 1111, kEndTime = 1112, kOccurs = 1113,
  kAmount = 1114, kUnit = 1115, kCategories = 1116, kAttendees = 1117, kStatus = 1118,
  kSubjectCombo = 1030, kLocationCombo = 1031, kStartCombo = 1045, kEndCombo = 1047,
  kStartDate = 1043, kEndDate = 1044, kAllDay = 1049, kRemind = 1050, kPrivate = 1051,
  kReminderLabel = 1071,
};

}  // namespace editor_e2e
