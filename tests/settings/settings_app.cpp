// A small program for the settings' end-to-end tests: it starts as the
// application does (settings key, settings load with the real message
// dialog), lists the subject pretexts in a list box and reports the loaded
// settings in its dump section.
#include "platform/controls/controls.h"
#include "settings/pretext.h"
#include "settings/settings_record.h"
#include "tests/support/test_app.h"

namespace {

// Writes a handful of loaded settings under their field names, for a test outside the process to
// compare.
void DumpSettings(DumpWriter* writer) {
  const SettingsRecord& s = settingsRecord;
  DumpInt(writer, "timeformat", s.timeformat);
  DumpInt(writer, "dayviewheaderformat", s.dayviewheaderformat);
  DumpInt(writer, "startmode", s.startmode);
  DumpInt(writer, "customIconsLoaded", s.customIconsLoaded);
  DumpText(writer, "activeprofilename", s.activeprofilename);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  HWND main = StartTestApp(instance, u"SettingsApp", nullptr, DumpSettings);
  HWND list = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, main, (HMENU)1, instance,
                              nullptr);
  loadPreTextToLB(list, kSubjectPretextDB);
  return RunTestApp();
}
