// In-process tests of the app's floors: a headless device with the
// program's resources and the control classes, set up once per test program.
#pragma once
#include "platform/controls/controls.h"
#include "resources/dialog_resources.h"
#include "tests/platform/user/window_test_util.h"

inline void UseProgramDevice() {
  static bool once = [] {
    UseHeadlessDevice();
    RegisterProgramResources();
    RegisterControlClasses();
    return true;
  }();
  (void)once;
}
