// The colour selector end to end, opened by a small program as the Category
// page opens it: the slider at the initial colour's lightness, the result
// of a swatch, of the slider and of the number boxes, every way of
// cancelling, and the mode stored the moment it changes.
#include <gtest/gtest.h>

#include <string>

#include "resources/sheet_resources.h"
#include "tests/support/program_run.h"

namespace {

using nlohmann::json;

class Selector {
 public:
  explicit Selector(const TempDevice& device) : app_(TestApp("color_selector_app"), device) {}
  ~Selector() {
    app_.Send("quit");
    const ProgramResult r = app_.Finish();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
  }
  void Send(const std::string& lines) { app_.Send(lines + "\nidle"); }
  json Dump() { return app_.Dump(); }
  // The selector window, or null when it is closed.
  json Window() {
    const json dump = Dump();
    const json* w = FindDumpWindow(dump, "#32770", "Color Selector");
    return w ? *w : json();
  }
  json Control(int id) {
    const json w = Window();
    if (!w.is_null())
      for (const json& c : w["children"])
        if (c.value("id", 0) == id) return c;
    ADD_FAILURE() << "no control " << id;
    return json::object();
  }
  static std::string Center(const json& rect) {
    return std::to_string((rect[0].get<int>() + rect[2].get<int>()) / 2) + " " +
           std::to_string((rect[1].get<int>() + rect[3].get<int>()) / 2);
  }
  void Tap(int id) { Send("tap " + Center(Control(id)["rect"])); }
  // Replaces a number box's text as a user does: tap, erase, type.
  void Type(int id, const std::string& text) {
    const json box = Control(id);
    Tap(id);
    std::string keys = "key end";
    for (size_t i = 0; i < box.value("text", "").size(); i++) keys += "\nkey backspace";
    Send(keys);
    if (!text.empty()) Send("type " + text);
  }
  int Result() { return Dump()["app"]["result"]; }
  // A stored setting, read by regtool once the program has handled every
  // line sent so far (Send does not wait for the program).
  std::string Setting(const TempDevice& device, const std::string& name) {
    Dump();
    return RunTool({RegtoolPath(), "--device", device.path(), "get", "HKCR\\Mistraven\\Tamberlinovex", name}).out;
  }

 private:
  RunningProgram app_;
};

TEST(ColorSelector, OpensAtTheLightnessAndOkReturnsTheSlidersColour) {
  TempDevice device;
  Selector s(device);
  s.Send("command 1");  // 0x808080
  ASSERT_FALSE(s.Window().is_null());
  EXPECT_EQ(s.Control(IDC_COLOR_SLIDER)["pos"], 120);
  EXPECT_FALSE(s.Control(IDC_COLOR_RED)["visible"]) << "the palette first";
  EXPECT_TRUE(s.Control(kPaletteSwatchIds[0])["visible"]);
  s.Tap(IDC_COLOR_SLIDER);
  s.Send("key home");
  s.Tap(IDC_SELECTOR_OK);
  EXPECT_TRUE(s.Window().is_null());
  EXPECT_EQ(s.Result(), 0x000000);
}

TEST(ColorSelector, EveryWayOfCancellingReturnsTheInitialColour) {
  TempDevice device;
  Selector s(device);
  for (const std::string way : {"cancel", "escape", "enter"}) {
    SCOPED_TRACE(way);
    s.Send("command 2");  // 0x336699
    s.Tap(IDC_COLOR_SLIDER);
    s.Send("key end");
    EXPECT_EQ(s.Control(IDC_COLOR_SLIDER)["pos"], 240);
    if (way == "cancel") s.Tap(IDC_SELECTOR_CANCEL);
    else s.Send("key " + way);
    EXPECT_TRUE(s.Window().is_null());
    EXPECT_EQ(s.Result(), 0x336699);
  }
  EXPECT_EQ(s.Dump()["app"]["closed"], 3);
}

TEST(ColorSelector, ASwatchGivesItsColourThroughTheSlider) {
  TempDevice device;
  Selector s(device);
  s.Send("command 1");
  s.Tap(kPaletteSwatchIds[7]);  // 0x0000FF: lightness 0.5
  EXPECT_EQ(s.Control(IDC_COLOR_SLIDER)["pos"], 120);
  s.Tap(IDC_SELECTOR_OK);
  EXPECT_EQ(s.Result(), 0x0000FF);
  s.Send("command 1");
  s.Tap(kPaletteSwatchIds[0]);  // 0x80FCF8: the slider's truncation shows
  s.Tap(IDC_SELECTOR_OK);
  EXPECT_NE(s.Result(), 0x808080);
  EXPECT_LE(std::abs((s.Result() & 0xFF) - 0xF8), 2);
}

TEST(ColorSelector, NumberBoxesAndTheModeStoredAtOnce) {
  TempDevice device;
  Selector s(device);
  s.Send("command 2");  // 0x336699: red 0x99, green 0x66, blue 0x33
  s.Tap(IDC_COLOR_MODE);
  EXPECT_EQ(s.Setting(device, "colorpickerselectionmode"), "0\n") << "written before the selector closes";
  EXPECT_TRUE(s.Control(IDC_COLOR_RED)["visible"]);
  EXPECT_FALSE(s.Control(kPaletteSwatchIds[23])["visible"]);
  EXPECT_EQ(s.Control(IDC_COLOR_GREEN)["text"], "102");
  s.Type(IDC_COLOR_RED, "300");
  EXPECT_EQ(s.Control(IDC_COLOR_RED)["text"], "300");
  s.Type(IDC_COLOR_GREEN, "");
  EXPECT_EQ(s.Control(IDC_COLOR_GREEN)["text"], "0");
  s.Tap(IDC_SELECTOR_OK);
  EXPECT_EQ(s.Result(), 0x3300FF);
  // The next selector opens with the number boxes.
  s.Send("command 1");
  EXPECT_TRUE(s.Control(IDC_COLOR_BLUE)["visible"]);
  EXPECT_EQ(s.Control(IDC_COLOR_BLUE)["text"], "128");
  s.Tap(IDC_COLOR_MODE);
  EXPECT_EQ(s.Setting(device, "colorpickerselectionmode"), "1\n");
  s.Tap(IDC_SELECTOR_CANCEL);
}

}  // namespace
