// The recurrence wizard end to end: the editor's form driven as in
// editor_support.h, with the wizard (dialog 147) found and tapped through
// the dump, and the stored series compared with an independent expansion.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/editor_support.h"

namespace wizard_e2e {

using namespace editor_e2e;

// Controls of dialog 147.
enum : int {
  kWizardOk = 1000, kWizardCancel = 1029, kBack = 1092, kForward = 1042, kDone = 1045,
  kTimesHeading = 1140, kWizardStart = 1016, kWizardEnd = 1018, kKindList = 1046,
  kDailyEvery = 1701, kDailyInterval = 1031, kDailyWeekdays = 1702,
  kWeeklyInterval = 1032, kMon = 1607, kTue = 1608, kWed = 1609, kThu = 1610, kFri = 1611, kSat = 1613, kSun = 1600,
  kMonthlyDay = 1703, kMonthlyDayList = 1033, kMonthlyDayInterval = 1034, kMonthlyNth = 1704,
  kMonthlyInstance = 1035, kMonthlyWeekdayKind = 1036, kMonthlyNthInterval = 1037,
  kYearlyDate = 1705, kYearlyMonth = 1038, kYearlyDay = 1039, kYearlyNth = 1706, kYearlyInstance = 1040,
  kYearlyWeekdayKind = 1041, kYearlyNthMonth = 1043,
  kRangeStart = 1101, kRangeEnd = 1102, kNoEnd = 1707, kEndByDate = 1708, kEndByCount = 1709, kCount = 1044,
};
// The kind list's entries, and the weekday-kind lists' first entries.
enum : int { kDaily = 0, kWeekly = 1, kMonthly = 2, kYearly = 3 };
enum : int { kAnyDay = 0, kAnyWeekday = 1, kWeekendDay = 2, kSundayEntry = 3 };

class WizardRun : public EditorRun {
 public:
  using EditorRun::EditorRun;

  // The wizard of the last dump (the dialog holding 1140), or null.
  json Wizard() const { return DialogWith(kTimesHeading); }
  // A control of the wizard, or null.
  json W(int id) const {
    const json* wizard = DialogHolding(kTimesHeading);
    const json* item = wizard ? ItemIn(*wizard, id) : nullptr;
    return item ? *item : json(nullptr);
  }
  bool WVisible(int id) const { return !W(id).is_null() && W(id).value("visible", false); }
  bool WEnabled(int id) const { return !W(id).is_null() && W(id).value("enabled", false); }
  bool Checked(int id) const { return !W(id).is_null() && W(id).value("checked", json(false)) == json(true); }
  std::string WText(int id) const { return W(id).is_null() ? "<none>" : W(id).value("text", ""); }
  json WizardState() const { return EditorState().value("wizard", json()); }

  void WTap(int id, int dx = 0) {
    const json item = W(id);
    ASSERT_FALSE(item.is_null()) << "no wizard control " << id;
    Send(TapLine(item["rect"], dx));
    Dump();
  }

  // The form's occurs field, its "<Edit pattern...>" entry.
  void OpenWizard() {
    Tap(kOccurs);
    TapListEntry(4);
    ASSERT_FALSE(Wizard().is_null()) << "no wizard";
  }
  void Forward() { WTap(kForward); }
  void Back() { WTap(kBack); }
  void Done() { WTap(kDone); }
  void OkIcon() { WTap(kWizardOk); }
  void CancelIcon() { WTap(kWizardCancel); }
  // Forward until the step.
  void GoTo(int step) {
    for (int i = 0; i < 3 && WizardState().value("step", -1) < step; i++) Forward();
    ASSERT_EQ(WizardState().value("step", -1), step);
  }

  // Drops the list by its arrow and taps the entry.
  void Choose(int combo, int entry) {
    WTap(combo, -4);
    TapListEntry(entry);
  }
  void Kind(int kind) { Choose(kKindList, kind); }
  // Clears an editable combo, types into it and leaves it; the wizard does
  // not move meanwhile, so the keys follow the tap unseen.
  void Type(int combo, const std::string& text) {
    const json item = W(combo);
    ASSERT_FALSE(item.is_null()) << "no wizard control " << combo;
    std::string keys = TapLine(item["rect"], 6) + "\nkey end" + Backspaces(item.value("text", ""));
    if (!text.empty()) keys += "\ntype " + text;
    Send(keys);
    LeaveField();
  }
  // A tap on the wizard's own background, just above the navigation buttons.
  void LeaveField() {
    const json r = Wizard()["rect"];
    const json nav = W(kBack)["rect"];
    Send("tap " + std::to_string(r[0].get<int>() + 2) + " " + std::to_string(nav[1].get<int>() - 3));
    Dump();
  }
  // Sets a date picker of the wizard by its fields: the day and the
  // two-digit year typed, the month stepped with the direction pad. The
  // fields are looked up again after each change that may move them.
  void SetDate(int picker, const std::string& iso) {
    const int month = std::stoi(iso.substr(5, 2));
    auto field = [&](char letter) {
      // The format's letter runs, quoted literals left out, are the fields in
      // order; the day is a run of one or two "d" ("ddd" is the weekday).
      const std::string format = W(picker)["format"];
      int index = -1;
      bool quoted = false;
      for (size_t i = 0; i < format.size(); i++) {
        if (format[i] == '\'') quoted = !quoted;
        if (quoted || !std::isalpha((unsigned char)format[i]) || (i > 0 && format[i - 1] == format[i])) continue;
        index++;
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == format[i]) run++;
        if (format[i] == letter && (letter != 'd' || run <= 2)) return W(picker)["fields"][index]["rect"];
      }
      ADD_FAILURE() << "no field " << letter << " in " << format;
      return json::array({0, 0, 0, 0});
    };
    // Day 1 first: every month has it while the year and month change.
    Send(TapLine(field('d')) + "\ntype 01\n" + TapLine(field('y')) + "\ntype " + iso.substr(2, 2));
    Dump();
    const int shown = std::stoi(W(picker)["date"].get<std::string>().substr(5, 2));
    std::string keys = TapLine(field('M'));
    for (int m = shown; m != month; m += month > shown ? 1 : -1) keys += month > shown ? "\nkey up" : "\nkey down";
    Send(keys);
    Dump();
    Send(TapLine(field('d')) + "\ntype " + iso.substr(8, 2));
    LeaveField();
    ASSERT_EQ(W(picker)["date"], iso);
  }
};

// The start of each occurrence of every subject, from `pimtool list`.
inline std::map<std::string, std::vector<std::string>> StartsBySubject(const TempDevice& device,
                                                                       const std::string& from,
                                                                       const std::string& to) {
  std::map<std::string, std::vector<std::string>> starts;
  for (const std::string& line : List(device, from, to)) {
    const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
    if (c == std::string::npos) continue;
    starts[line.substr(c + 1)].push_back(line.substr(a + 1, b - a - 1));
  }
  return starts;
}

}  // namespace wizard_e2e
