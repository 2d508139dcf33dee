/*
 * Checks that the two ink libraries load, that either can be made to fail loading through
 * SetModuleAbsent, and that InitInkX registers the window classes only while both can be loaded.
 * Registrations outlast a call, so the failing cases run before the first successful InitInkX, and
 * each test clears the absence switches it set.
 */
#include "platform/ink/ink_modules.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/base/module.h"
#include "platform/ink/ink.h"
#include "platform/user/user.h"

namespace {

const WCHAR* const kInkModules[] = {u"richink.dll", u"inkx.dll"};

TEST(InkModules, BothLoadByDefaultAndEitherCanBeMadeAbsent) {
  RegisterInkModules();
  for (const WCHAR* name : kInkModules) {
    HMODULE module = LoadLibraryW(name);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(FreeLibrary(module));
  }
  // A handheld path finds the module by its file name.
  HMODULE byPath = LoadLibraryW(u"\\Windows\\INKX.DLL");
  ASSERT_NE(byPath, nullptr);
  // The module found by path, in capitals, must be the real library, so one of its exports is
  // looked up too.
  EXPECT_NE(GetProcAddressW(byPath, u"InitInkX"), nullptr);
  FreeLibrary(byPath);

  SetModuleAbsent(u"inkx.dll", TRUE);
  EXPECT_EQ(LoadLibraryW(u"inkx.dll"), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
  HMODULE richInk = LoadLibraryW(u"richink.dll");
  EXPECT_NE(richInk, nullptr);
  FreeLibrary(richInk);
  SetModuleAbsent(u"inkx.dll", FALSE);
  HMODULE back = LoadLibraryW(u"inkx.dll");
  EXPECT_NE(back, nullptr);
  FreeLibrary(back);
}

bool Registered(const WCHAR* cls) {
  WNDCLASSW info;
  return GetClassInfoW(nullptr, cls, &info) != FALSE;
}

TEST(InkModules, InitialisationRegistersTheControlsOnlyWithTheirLibraries) {
  RegisterInkModules();
  SetModuleAbsent(u"inkx.dll", TRUE);
  EXPECT_FALSE(InitInkX());
  EXPECT_FALSE(Registered(WC_INKX));
  SetModuleAbsent(u"inkx.dll", FALSE);
  // With inkx.dll back, only the missing richink.dll can make the next call fail.
  SetModuleAbsent(u"richink.dll", TRUE);
  EXPECT_FALSE(InitInkX());  // the control holds a RichInk editor
  EXPECT_FALSE(Registered(WC_INKX));
  EXPECT_FALSE(Registered(WC_RICHINK));
  SetModuleAbsent(u"richink.dll", FALSE);
  EXPECT_TRUE(InitInkX());
  EXPECT_TRUE(Registered(WC_INKX));
  EXPECT_TRUE(Registered(WC_RICHINK));
  EXPECT_TRUE(InitInkX());  // again: nothing changes
}

}  // namespace
