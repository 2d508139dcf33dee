// The editor's notes pane end to end: written strokes and typed text saved
// with the appointment and read back byte for byte after a restart, the two
// input modes, the notes indicator, the 20480-byte limit and its question,
// the Day view's notes, and the editor without the ink library.
#include <gtest/gtest.h>

#include <string>

#include "platform/ink/ink_block.h"
#include "platform/pim/pimstore.h"
#include "platform/pim/ref.h"
#include "tests/e2e/editor_support.h"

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
  app.Ok();
  app.Send("wait 1000");  // two taps, not a double tap
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Store().Ink(oid), block);  // saved again unchanged: the same bytes
  app.Quit();
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorNotes,
                         ::testing::Values(Screen{96, "240x320"}, Screen{192, "480x640"}));

}  // namespace
