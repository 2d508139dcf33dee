// The Profiles page end to end: profiles saved with the selected device
// labels and selected again, replaced, refused names, the active profile
// deleted, and the profile menu rebuilt when the sheet closes.
#include "tests/e2e/settings_sheet_support.h"

namespace {

using nlohmann::json;

// The device's labels, in the calendar folder's order.
void AddLabels(const TempDevice& device) {
  // The order matters: the tests name labels by their index in this list, 0 for Work, 1 for Home
  // and 2 for Travel. Empty output from pimtool counts as success.
  for (const char* label : {"Work", "Home", "Travel"}) ASSERT_EQ(Pimtool(device, std::string("categories add ") + label), "");
}

// A running count, so callers take a reading first and compare the difference.
int Beeps(SettingsSession& s) { return FindWindowIn(s.Dump(), "HHTaskBar")["beeps"]; }

// Picks the combo's entry of that name.
void ChooseProfile(SettingsSession& s, const std::string& name) {
  // The combo is sorted by name, so an entry's index shifts as profiles are added or deleted; it
  // is looked up afresh each time. With Late and Office stored, Office is index 1.
  const json items = s.Control(kProfiles, IDC_PROFILE_NAME)["items"];
  const auto at = std::find(items.begin(), items.end(), json(name));
  // Returns before an index past the end could be turned into key presses.
  ASSERT_NE(at, items.end()) << name;
  s.Choose(kProfiles, IDC_PROFILE_NAME, (int)(at - items.begin()));
}

// Clear has to come before the taps, because a tap toggles an entry: a label still selected from
// the profile shown would be switched off. The name is typed first and must survive Clear, since
// Apply stores the selection under it.
void SaveProfile(SettingsSession& s, const std::string& name, std::vector<int> labels) {
  s.SetText(kProfiles, IDC_PROFILE_NAME, name);
  s.Tap(kProfiles, IDC_PROFILE_CLEAR);
  for (int i : labels) s.TapEntry(kProfiles, IDC_PROFILE_LABELS, i);
  s.Tap(kProfiles, IDC_PROFILE_APPLY);
}

// The profile menu's entries after the sheet closed: "text" or "text*" when checked.
std::vector<std::string> ProfileMenu(SettingsSession& s) {
  // The loop walks this copy, so the dumps taken later do not disturb it. The menu is a window of
  // its own and shows up only in a new dump after the tap.
  json dump = s.Dump();
  for (const json& w : dump["windows"])
    if (w.value("class", "") == "menu_worker")
      for (const json& b : w["buttons"])
        if (b.value("id", 0) == 40031) s.Send("tap " + Center(b["rect"]));
  std::vector<std::string> entries;
  const json menu = FindWindowIn(s.Dump(), "#32768");
  for (const json& item : menu.value("items", json::array()))
    if (!item.value("separator", false))
      entries.push_back(item.value("text", "") + (item.value("checked", false) ? "*" : ""));
  // Closes the menu without choosing anything, so the active profile stays as it was.
  s.Send("key escape");
  return entries;
}

TEST(ProfilesPageE2E, AProfileHoldsExactlyTheLabelsSelectedWhenItWasLastApplied) {
  TempDevice device;
  AddLabels(device);
  {
    SettingsSession s(device);
    s.Open();
    s.ShowPage(kProfiles);
    EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_LABELS)["items"], json({"Work", "Home", "Travel"}));
    EXPECT_TRUE(s.Control(kProfiles, IDC_PROFILE_NAME)["items"].empty());
    const int beeps = Beeps(s);
    SaveProfile(s, "Office", {0, 2});
    EXPECT_EQ(Beeps(s), beeps + 1);
    SaveProfile(s, "Late", {1});
    // Office was saved first, yet Late is listed first: the combo sorts its entries.
    EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_NAME)["items"], json({"Late", "Office"}));
    ChooseProfile(s, "Office");
    EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_LABELS)["selected"], json({0, 2}));
    ChooseProfile(s, "Late");
    EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_LABELS)["selected"], json({1}));
    // Office again with one label only.
    ChooseProfile(s, "Office");
    // Choosing Office has selected 0 and 2 again. Without Clear, the tap on 0 would switch it off
    // and leave only 2.
    SaveProfile(s, "Office", {0});
    // Applying an existing name replaces that profile and adds no second entry.
    EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_NAME)["items"], json({"Late", "Office"}));
    s.Ok();
    std::vector<std::string> menu = ProfileMenu(s);
    // The first entry must be "Все" and stays out of the sort; the order of the profiles after it
    // is not what this test checks.
    std::sort(menu.begin() + 1, menu.end());
    EXPECT_EQ(menu, std::vector<std::string>({"Все*", "Late", "Office"}));
    EXPECT_EQ(s.Quit(), 0);
  }
  // The first session has quit by now, so the selection read here can only come from what was
  // stored. The device is no longer new, hence no first-start note to close.
  SettingsSession s(device, {}, false);
  s.Open();
  s.ShowPage(kProfiles);
  ChooseProfile(s, "Office");
  EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_LABELS)["selected"], json({0}));
}

TEST(ProfilesPageE2E, AnEmptyNameAndAllAreRefusedButLowerCaseAllIsAName) {
  TempDevice device;
  AddLabels(device);
  SettingsSession s(device);
  s.Open();
  s.ShowPage(kProfiles);
  const int beeps = Beeps(s);
  const struct {
    const char* name;
    const char* message;
  } refused[] = {{"   ", "Error: Must enter a profile name!"},
                 {"All", "Error: Profile name cannot be \"All\"! Please use a different name."}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    SaveProfile(s, r.name, {0});
    // Exactly one dialog is expected, given as its caption, a colon and its text. Enter closes it,
    // and the focus must be back in the name field for another try.
    EXPECT_EQ(s.Messages(), std::vector<std::string>({r.message}));
    s.Send("key enter");
    EXPECT_TRUE(s.Messages().empty());
    EXPECT_TRUE(SettingsSession::HasFocus(s.Control(kProfiles, IDC_PROFILE_NAME)));
  }
  // The beep marks a stored profile, so two refusals leave the count unchanged.
  EXPECT_EQ(Beeps(s), beeps);
  // The surrounding spaces are trimmed before the name is stored, and the comparison with the
  // reserved "All" heeds case.
  SaveProfile(s, "  all  ", {0});
  EXPECT_TRUE(s.Messages().empty());
  EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_NAME)["items"], json({"all"}));
  EXPECT_EQ(Beeps(s), beeps + 1);
  s.Ok();
  EXPECT_EQ(ProfileMenu(s), std::vector<std::string>({"Все*", "all"}));
}

// Deleting the active profile makes "All" active at once; the menu shows it
// when the sheet closes, by OK or by cancel (the deletion is stored at once).
TEST(ProfilesPageE2E, DeletingTheActiveProfileMakesAllActive) {
  // Each way of closing the sheet gets its own device, because the deletion would otherwise carry
  // over.
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "cancel");
    TempDevice device;
    AddLabels(device);
    SettingsSession s(device);
    s.Open();
    s.ShowPage(kProfiles);
    SaveProfile(s, "Work", {0});
    SaveProfile(s, "Trips", {2});
    s.Ok();
    s.Send("command 60001");  // "Work", the first stored
    // The registry is read by a separate tool, so the program must have carried out the command
    // first; the dump waits for that.
    s.Dump();                  // handled
    EXPECT_EQ(RegistryValues(device)["activeprofilename"], "Work");
    // The menu keeps the order of storing, Work before Trips, unlike the sorted combo.
    EXPECT_EQ(ProfileMenu(s), std::vector<std::string>({"Все", "Work*", "Trips"}));

    s.Open();
    s.ShowPage(kProfiles);
    ChooseProfile(s, "Work");
    s.Tap(kProfiles, IDC_PROFILE_DELETE);
    // The remaining profile moves into the name field and its own label, Travel, becomes the
    // selection.
    EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_NAME)["items"], json({"Trips"}));
    EXPECT_EQ(SettingsSession::TextOf(s.Control(kProfiles, IDC_PROFILE_NAME)), "Trips");
    s.Dump();
    EXPECT_EQ(s.Control(kProfiles, IDC_PROFILE_LABELS)["selected"], json({2}));
    // The profile shown on the page and the active one are separate: the page shows Trips while
    // "All" is active. This is read with the sheet still open, so the value does not depend on OK.
    EXPECT_EQ(RegistryValues(device)["activeprofilename"], "All");
    if (ok) s.Ok();
    else s.Cancel();
    EXPECT_EQ(ProfileMenu(s), std::vector<std::string>({"Все*", "Trips"}));
    EXPECT_EQ(s.Quit(), 0);
  }
}

}  // namespace
