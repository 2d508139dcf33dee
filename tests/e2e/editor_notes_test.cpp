// The editor's notes pane end to end: written strokes and typed text saved
// with the appointment and read back byte for byte after a restart, the two
// input modes, the notes indicator, the 20480-byte limit and its question,
// the Day view's notes, and the editor without the ink library.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ink/ink_block.h"
#include "platform/pim/pimstore.h"
#include "platform/pim/ref.h"
#include "tests/e2e/editor_support.h"
#include "tests/support/snapshot_png.h"

namespace {

using namespace editor_e2e;

constexpr int kNotesButton = 1042, kModeIcon = 1505, kPane = 224;

// The stored BodyInk of an appointment, through the store's own objects
// (the device folder is this process's too).
class Store {
 public:
  Store() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, (void**)app_.out());
    if (app_) app_->Logon(nullptr);
  }
  ~Store() {
    if (app_) app_->Logoff();
    app_.reset();
    CoUninitialize();
  }
  std::string Ink(long oid) {
    Ref<IAppointment> appt = Get(oid);
    if (!appt) return "<none>";
    BSTR ink = nullptr;
    appt->get_BodyInk(&ink);
    std::string bytes((const char*)(void*)ink, SysStringByteLen(ink));
    SysFreeString(ink);
    return bytes;
  }
  void PutInk(long oid, const std::string& bytes) {
    Ref<IAppointment> appt = Get(oid);
    ASSERT_TRUE(appt);
    BSTR ink = SysAllocStringByteLen(bytes.data(), (UINT)bytes.size());
    EXPECT_EQ(appt->put_BodyInk(ink), S_OK);
    SysFreeString(ink);
    EXPECT_EQ(appt->Save(), S_OK);
  }

 private:
  Ref<IAppointment> Get(long oid) {
    Ref<IDispatch> item;
    Ref<IAppointment> appt;
    if (app_ && SUCCEEDED(app_->GetItemFromOid(oid, item.out())))
      item->QueryInterface(IID_IAppointment, (void**)appt.out());
    return appt;
  }
  Ref<IPOutlookApp> app_;
};

InkContent Decoded(const std::string& block) {
  InkContent content;
  EXPECT_TRUE(DecodeInkBlock(block.data(), block.size(), &content));
  return content;
}

// The pane's window (the ink control) of the last dump, or null.
json Pane(const EditorRun& app) { return app.Item(kPane); }
json Inner(const EditorRun& app) {
  const json pane = Pane(app);
  return pane.is_null() || pane["children"].empty() ? json(nullptr) : pane["children"][0];
}
// The inner editor's configuration, as the input modes set it.
json Configuration(const EditorRun& app) {
  const json inner = Inner(app);
  json c;
  for (const char* key : {"view", "tapCaret", "pageStyle", "zoom", "selection"}) c[key] = inner[key];
  return c;
}

struct Screen {
  int dpi;
  const char* size;
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.size << " at " << s.dpi << " dpi"; }

class EditorNotes : public ::testing::TestWithParam<Screen> {
 protected:
  std::vector<std::string> Args() const { return {"--dpi", std::to_string(GetParam().dpi), "--screen", GetParam().size}; }
  // Screen pixels for a length given at 96 dpi.
  int At(int pixels) const { return pixels * GetParam().dpi / 96; }
  // A point of the pane, given at 96 dpi from its top left.
  std::string InPane(const EditorRun& app, int x, int y) const {
    const json r = Pane(app)["rect"];
    return std::to_string(r[0].get<int>() + At(x)) + " " + std::to_string(r[1].get<int>() + At(y));
  }
  TempDevice device;
};

TEST_P(EditorNotes, StrokesAndTextSurviveSaveRestartAndReopenByteForByte) {
  std::string block;
  long oid = 0;
  {
    EditorRun app(device, "2009-03-17T10:00", 0, Args());
    app.Send("command 40001");
    app.Dump();
    // A new appointment: an empty hidden pane, no indicator, mode 0.
    ASSERT_FALSE(Pane(app).is_null());
    EXPECT_FALSE(Pane(app)["visible"].get<bool>());
    EXPECT_EQ(Pane(app)["blockSize"], 0);
    EXPECT_EQ(app.EditorState()["notesIndicator"], false);
    EXPECT_FALSE(app.Visible(kModeIcon));
    const json opening = Configuration(app);

    app.Tap(kNotesButton);
    EXPECT_TRUE(Pane(app)["visible"].get<bool>());
    EXPECT_TRUE(app.Visible(kModeIcon));
    EXPECT_EQ(app.EditorState()["notesShown"], true);
    EXPECT_TRUE(app.SipOn());
    // The pane lies below the header and reaches the form's bottom.
    EXPECT_EQ(Pane(app)["rect"][3], app.Form()["rect"][3]);
    EXPECT_GT(Pane(app)["rect"][1].get<int>(), app.Item(kOk)["rect"][3].get<int>());

    app.Send("type Call Anna\nkey enter\ntype about the plan");
    std::string stroke = "down " + InPane(app, 40, 150) + "\n";
    for (int x = 60; x <= 200; x += 20) stroke += "move " + InPane(app, x, 150) + "\n";
    app.Send(stroke + "up " + InPane(app, 200, 150));
    // Mode 1 and back: the opening configuration again, caret at the start.
    app.Tap(kModeIcon);
    EXPECT_EQ(app.EditorState()["notesMode"], 1);
    EXPECT_EQ(Configuration(app)["zoom"], 150);
    EXPECT_EQ(Configuration(app)["tapCaret"], false);
    app.Tap(kModeIcon);
    EXPECT_EQ(app.EditorState()["notesMode"], 0);
    EXPECT_EQ(Configuration(app), opening);
    app.Tap(kModeIcon);  // left in mode 1: the next opening starts in mode 0

    app.Ok();  // hides the pane only
    EXPECT_FALSE(Pane(app)["visible"].get<bool>());
    EXPECT_FALSE(app.Visible(kModeIcon));
    EXPECT_FALSE(app.SipOn());
    EXPECT_EQ(app.EditorState()["notesIndicator"], true);
    EXPECT_EQ(Pane(app)["text"], "Call Anna\r\nabout the plan");
    EXPECT_EQ(Pane(app)["strokes"], 1);
    const size_t shownSize = Pane(app)["blockSize"];
    app.TypeInto(kSubject, "Planning");
    app.Ok();
    ASSERT_TRUE(app.Form().is_null());
    const std::vector<std::string> listed = List(device, "2009-03-17", "2009-03-17");
    ASSERT_EQ(listed.size(), 1u);
    oid = std::stol(listed[0]);
    block = Store().Ink(oid);
    EXPECT_EQ(block.size(), shownSize);
    const InkContent content = Decoded(block);
    EXPECT_EQ(content.text, u"Call Anna\r\nabout the plan");
    ASSERT_EQ(content.strokes.size(), 1u);
    app.Quit();
  }
  EditorRun app(device, "2009-03-17T10:00", 0, Args());
  OpenRow(app, "Planning");
  ASSERT_FALSE(app.Form().is_null());
  EXPECT_EQ(app.EditorState()["notesMode"], 0);
  EXPECT_EQ(app.EditorState()["notesIndicator"], true);
  EXPECT_EQ(Pane(app)["text"], "Call Anna\r\nabout the plan");
  EXPECT_EQ(Pane(app)["strokes"], 1);
  EXPECT_EQ(Pane(app)["blockSize"], block.size());
  app.Tap(kNotesButton);
  EXPECT_EQ(Inner(app)["selection"], json({0, 0}));
  // The stroke shows where it was drawn: ink on its line, paper beside it.
  const json r = Pane(app)["rect"];
  const int x = r[0].get<int>() + At(120), y = r[1].get<int>() + At(150);
  const std::vector<uint32_t> pixels = app.Pixels(json::array({x, y, x + 1, y + 1}));
  const std::vector<uint32_t> beside = app.Pixels(json::array({x, y + At(8), x + 1, y + At(8) + 1}));
  EXPECT_EQ(pixels, std::vector<uint32_t>{0x000000});
  EXPECT_EQ(beside, std::vector<uint32_t>{0xFFFFFF});
  app.Cancel();  // with the pane shown it only hides it
  EXPECT_FALSE(Pane(app)["visible"].get<bool>());
  ASSERT_FALSE(app.Form().is_null());
  EXPECT_EQ(Pane(app)["blockSize"], block.size());
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Store().Ink(oid), block);  // saved again unchanged: the same bytes
  app.Quit();
}

TEST_P(EditorNotes, TypedLinesSitOnTheRulesOfTheRuledPage) {
  EditorRun app(device, "2009-03-17T10:00", 0, Args());
  app.Send("command 40001");
  app.Dump();
  app.Tap(kNotesButton);
  constexpr int kLines = 6;
  std::string lines = "type HHHH";
  for (int i = 1; i < kLines; i++) lines += "\nkey enter\ntype HHHH";
  app.Send(lines);
  app.Tap(kModeIcon);
  const std::string path = device.File("ruled.png");
  app.Send("snap " + path);
  app.Dump();  // answers once the snap is written
  const Snapshot snap = ReadSnapshot(path);
  ASSERT_TRUE(snap.ok);
  const json r = Pane(app)["rect"];
  const int left = r[0].get<int>(), top = r[1].get<int>(), bottom = r[3].get<int>();
  // The rules' rows, left of the margin line; and the rows where each line's
  // letters end, in a band through the letters (the caret lies after them).
  std::vector<int> rules, baselines;
  bool inRule = false, inText = false;
  for (int y = top; y < bottom; y++) {
    const bool rule = snap.Pixel(left + 2, y) == 0xB0C8E8;
    if (rule && !inRule) rules.push_back(y);
    bool dark = false;
    for (int x = left + At(40); x < left + At(70); x++) dark = dark || (snap.Pixel(x, y) >> 16) < 0x80;
    if (inText && !dark) baselines.push_back(y);
    inRule = rule;
    inText = dark;
  }
  ASSERT_EQ(baselines.size(), (size_t)kLines);
  ASSERT_GE(rules.size(), (size_t)kLines);
  // The rules lie at the baselines, so they are as far apart as the lines.
  EXPECT_EQ(std::vector<int>(rules.begin(), rules.begin() + kLines), baselines);
  app.Quit();
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorNotes,
                         ::testing::Values(Screen{96, "240x320"}, Screen{192, "480x640"}));

// Opens the appointment from the Day view and types at the start of its notes.
void TypeIntoNotes(EditorRun& app, const std::string& subject, const std::string& text) {
  OpenRow(app, subject);
  app.Tap(kNotesButton);
  app.Send("type " + text);
  app.Ok();
  app.Send("wait 1000");  // the next tap on OK is a tap of its own
}

TEST(EditorNotesLimit, TwentyKilobytesAreSavedAndMoreAskWhatToDo) {
  TempDevice device;
  // Typed notes of n characters make a block of 18 + 2n bytes: 10231 give 20480.
  const std::string notes(10230, 'a');
  const long exact = Add(device, "exact", "2009-03-17 08:00", "2009-03-17 09:00", "--body " + notes);
  const long yes = Add(device, "yes", "2009-03-17 09:00", "2009-03-17 10:00", "--body " + notes + "b");
  const long no = Add(device, "no", "2009-03-17 10:00", "2009-03-17 11:00", "--body " + notes + "b");
  const long cancel = Add(device, "cancel", "2009-03-17 11:00", "2009-03-17 12:00", "--body " + notes + "b");
  const long foreign = Add(device, "foreign", "2009-03-17 12:00", "2009-03-17 13:00");
  const std::string foreignBlock(20481, '\x5A');  // not a block the pane reads: kept as it is
  Store().PutInk(foreign, foreignBlock);
  std::map<long, std::string> before;
  for (long oid : {yes, no, cancel}) before[oid] = Store().Ink(oid);
  ASSERT_EQ(before[yes].size(), 20480u);
  const std::string question =
      "Warning: The amount of data in the Notes section is greater than 20k and cannot be saved. Do you want to "
      "change it?";

  EditorRun app(device, "2009-03-17T07:00", 0);
  // Exactly 20480 bytes: saved without a question.
  TypeIntoNotes(app, "exact", "x");
  EXPECT_EQ(Pane(app)["blockSize"], 20480);
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Store().Ink(exact).size(), 20480u);
  EXPECT_EQ(Show(device, exact)["body"], "x" + notes);

  // 20482 bytes, Yes: back to the form with the notes as they were typed;
  // taking the character out again saves them.
  TypeIntoNotes(app, "yes", "x");
  app.Ok();
  EXPECT_EQ(app.Questions(), std::vector<std::string>{question});
  app.Answer("Yes");
  ASSERT_FALSE(app.Form().is_null());
  EXPECT_EQ(Pane(app)["blockSize"], 20482);
  app.Tap(kNotesButton);
  app.Send("key backspace");
  app.Ok();
  app.Send("wait 1000");
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Store().Ink(yes), before[yes]);

  // No: everything else is saved, the stored notes stay as they were.
  TypeIntoNotes(app, "no", "x");
  app.TypeInto(kSubject, "no changed");
  app.Ok();
  EXPECT_EQ(app.Questions(), std::vector<std::string>{question});
  app.Answer("Нет");
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Show(device, no)["subject"], "no changed");
  EXPECT_EQ(Store().Ink(no), before[no]);

  // Cancel: the editor closes and nothing is saved.
  TypeIntoNotes(app, "cancel", "x");
  app.TypeInto(kSubject, "cancel changed");
  app.Ok();
  app.Answer("Отмена");
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Show(device, cancel)["subject"], "cancel");
  EXPECT_EQ(Store().Ink(cancel), before[cancel]);

  // 20481 bytes the pane could not read: it shows no text, holds the block
  // and asks about it like any other.
  OpenRow(app, "foreign");
  EXPECT_EQ(Pane(app)["text"], "");
  EXPECT_EQ(Pane(app)["blockSize"], 20481);
  EXPECT_EQ(app.EditorState()["notesIndicator"], true);
  app.Ok();
  EXPECT_EQ(app.Questions(), std::vector<std::string>{question});
  app.Answer("Нет");
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Store().Ink(foreign), foreignBlock);
  app.Quit();
}

// Holds the stylus on the Day view's row (past the rows: on the empty
// area) and picks the context menu's item.
void DayMenu(EditorRun& app, int row, const std::string& item) {
  const json list = DayList(app.Dump());
  const int top = list["rect"][1].get<int>() + 1 + list["headerHeight"].get<int>();
  const int y = top + row * list["rowHeight"].get<int>() + list["rowHeight"].get<int>() / 2;
  app.Send("down " + std::to_string(list["rect"][0].get<int>() + 150) + " " + std::to_string(y) + "\nwait 400");
  const json menu = FindWindowIn(app.Dump(), "#32768");
  ASSERT_FALSE(menu.is_null()) << item;
  for (const json& entry : menu["items"])
    if (entry.value("text", "") == item) {
      const json& r = entry["rect"];
      app.Send("tap " + std::to_string((r[0].get<int>() + r[2].get<int>()) / 2) + " " +
               std::to_string((r[1].get<int>() + r[3].get<int>()) / 2));
      return;
    }
  ADD_FAILURE() << "no menu item " << item;
}

TEST(EditorNotesDayView, TypedNotesShowInTheDayViewAndInkTravelsWithACopy) {
  TempDevice device;
  EditorRun app(device, "2009-03-17T07:00", 0);
  app.Send("command 40001");
  app.Dump();
  app.Tap(kNotesButton);
  app.Send("type Bring the slides");
  const json r = Pane(app)["rect"];
  const int y = r[1].get<int>() + 120;
  app.Send("down 40 " + std::to_string(y) + "\nmove 120 " + std::to_string(y) + "\nup 160 " + std::to_string(y + 10));
  app.Ok();
  app.TypeInto(kSubject, "Review");
  app.Ok();
  ASSERT_TRUE(app.Form().is_null());
  const std::vector<std::string> listed = List(device, "2009-03-17", "2009-03-17");
  ASSERT_EQ(listed.size(), 1u);
  const long oid = std::stol(listed[0]);
  EXPECT_EQ(Show(device, oid)["body"], "Bring the slides");

  // Copied and pasted on the next day, the appointment keeps its ink.
  DayMenu(app, 0, "Копировать");
  app.Send("key right");
  DayMenu(app, 3, "Вставить");
  const std::vector<std::string> pasted = List(device, "2009-03-18", "2009-03-18");
  ASSERT_EQ(pasted.size(), 1u);
  const std::string ink = Store().Ink(oid);
  EXPECT_EQ(Decoded(ink).strokes.size(), 1u);
  EXPECT_EQ(Store().Ink(std::stol(pasted[0])), ink);

  // The typed text gives the row its notes icon and fills the notes bubble
  // that opens on the icon column.
  app.Send("key left");
  json list = DayList(app.Dump());
  ASSERT_EQ(list["rows"].size(), 1u);
  EXPECT_EQ(list["rows"][0][1], "n");
  const int timeWidth = app.Last()["app"]["dayColumns"][0], iconWidth = app.Last()["app"]["dayColumns"][1];
  const int rowY = list["rect"][1].get<int>() + 1 + list["headerHeight"].get<int>() + list["rowHeight"].get<int>() / 2;
  app.Send("down " + std::to_string(list["rect"][0].get<int>() + 1 + timeWidth + iconWidth / 2) + " " +
           std::to_string(rowY));
  EXPECT_EQ(app.Dump()["app"]["notesBubble"], "Bring the slides");
  app.Quit();
}

TEST(EditorNotesDayView, NoNotesShowNoIndicatorAndEmptiedNotesLeaveTheStore) {
  TempDevice device;
  Add(device, "plain", "2009-03-17 08:00", "2009-03-17 09:00");
  const long noted = Add(device, "noted", "2009-03-17 10:00", "2009-03-17 11:00", "--body old");
  EditorRun app(device, "2009-03-17T07:00", 0);
  OpenRow(app, "plain");
  EXPECT_EQ(app.EditorState()["notesIndicator"], false);
  EXPECT_EQ(Pane(app)["text"], "");
  EXPECT_EQ(Pane(app)["blockSize"], 0);
  app.Cancel();
  ASSERT_TRUE(app.Form().is_null());
  app.Send("wait 1000");
  // Typed away to nothing, the notes are stored empty and the row loses its icon.
  OpenRow(app, "noted");
  EXPECT_EQ(app.EditorState()["notesIndicator"], true);
  app.Tap(kNotesButton);
  app.Send("key end\nkey backspace\nkey backspace\nkey backspace");
  app.Ok();
  EXPECT_EQ(app.EditorState()["notesIndicator"], false);
  app.Send("wait 1000");
  app.Ok();
  ASSERT_TRUE(app.Form().is_null());
  EXPECT_EQ(Show(device, noted)["body"], "");
  EXPECT_EQ(Store().Ink(noted), "");
  EXPECT_EQ(DayList(app.Dump())["rows"][1][1], "");
  app.Quit();
}

TEST(EditorNotesWithoutInk, TheEditorWorksWithoutAPaneAndKeepsTheStoredNotes) {
  TempDevice device;
  const long oid = Add(device, "kept", "2009-03-17 08:00", "2009-03-17 09:00", "--body 'old notes'");
  EditorRun app(device, "2009-03-17T07:00", 0, {"--without-module", "inkx.dll"});
  // The start-up message said so; the first-start note followed it.
  app.Send("key enter");
  OpenRow(app, "kept");
  ASSERT_FALSE(app.Form().is_null());
  EXPECT_TRUE(Pane(app).is_null());
  app.Tap(kNotesButton);
  EXPECT_EQ(app.EditorState()["notesShown"], false);
  EXPECT_EQ(app.EditorState()["notesIndicator"], false);
  app.TypeInto(kSubject, "kept changed");
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Show(device, oid)["subject"], "kept changed");
  EXPECT_EQ(Show(device, oid)["body"], "old notes");
  app.Quit();
}

}  // namespace
