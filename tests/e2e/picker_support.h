// The categories and attendees picker end to end: the editor's form driven
// as in editor_support.h, with the picker (dialog 142) found and tapped
// through the dump.
#pragma once
#include <string>
#include <vector>

#include "tests/e2e/editor_support.h"

namespace picker_e2e {

using namespace editor_e2e;

// Controls of dialog 142 and the two fields of the form that open it.
enum : int {
  kPickerOk = 1000, kPickerCancel = 1029, kTickAll = 1816, kUntickAll = 1817, kAddDeleteIcon = 1818,
  kAlphabetIcon = 1090, kRows = 1089, kLabelEdit = 1046, kAdd = 1042, kDelete = 1043,
  kCategoriesField = 1116, kAttendeesField = 1117,
};

class PickerRun : public EditorRun {
 public:
  using EditorRun::EditorRun;

  // The picker of the last dump (the dialog holding the rows), or null.
  json Picker() const { return DialogWith(kRows); }
  json P(int id) const {
    const json* picker = DialogHolding(kRows);
    const json* item = picker ? ItemIn(*picker, id) : nullptr;
    return item ? *item : json(nullptr);
  }
  bool PVisible(int id) const { return !P(id).is_null() && P(id).value("visible", false); }
  bool PEnabled(int id) const { return !P(id).is_null() && P(id).value("enabled", false); }
  json PickerState() const { return EditorState().value("picker", json()); }

  // Column 1 of every row: the labels, or the contacts' file-as names.
  std::vector<std::string> Rows(int column = 1) const {
    std::vector<std::string> out;
    const json list = P(kRows);
    if (list.is_null()) return out;
    for (const json& row : list["rows"]) out.push_back(row[column]);
    return out;
  }
  std::vector<std::string> Ticked(int column = 1) const {
    std::vector<std::string> out;
    const json list = P(kRows);
    if (list.is_null()) return out;
    for (const json& row : list["selected"]) out.push_back(list["rows"][row.get<int>()][column]);
    return out;
  }
  int Top() const { return P(kRows).value("top", -1); }

  void TapAt(int x, int y) {
    Send("tap " + std::to_string(x) + " " + std::to_string(y));
    Dump();
  }
  void PTap(int id) {
    const json item = P(id);
    ASSERT_FALSE(item.is_null()) << "no picker control " << id;
    const json& r = item["rect"];
    TapAt((r[0].get<int>() + r[2].get<int>()) / 2, (r[1].get<int>() + r[3].get<int>()) / 2);
  }
  // Taps the row, scrolling it into view with the list's own scroll first.
  void TapRow(int row) {
    const json list = P(kRows);
    ASSERT_FALSE(list.is_null());
    const int top = list["top"], height = list["rowHeight"];
    ASSERT_GE(row, top) << "row " << row << " is above the list's top";
    const int y = list["rect"][1].get<int>() + list["headerHeight"].get<int>() + (row - top) * height + height / 2;
    TapAt(list["rect"][0].get<int>() + 40, y);
  }
  // Taps the alphabet bar's cell at its middle.
  void TapCell(int cell) {
    const json bar = PickerState()["alphabetBar"];
    const json dialog = Picker()["rect"];
    const int w = (dialog[2].get<int>() - dialog[0].get<int>()) / 9;
    const int y = dialog[1].get<int>() + (bar[1].get<int>() + bar[3].get<int>()) / 2;
    TapAt(dialog[0].get<int>() + cell * (w + 1) + w / 2, y);
  }

  // Opens the picker from the form's field and lets its first second pass.
  void OpenPicker(int field) {
    Dump();
    EditorRun::Tap(field);
    ASSERT_FALSE(Picker().is_null()) << "no picker";
    Send("wait 1000");
    Dump();
  }
  // Types into the label edit of the add/delete bar.
  void TypeLabel(const std::string& text) {
    PTap(kLabelEdit);
    Send("key end");
    for (int i = 0; i < 30; i++) Send("key backspace");
    Send("type " + text);
    Dump();
  }
  void PickerOk() { PTap(kPickerOk); }
};

}  // namespace picker_e2e
