// Dialogs in process: the modal loop and its owner, the dialog manager's
// keys, stylus clicks on buttons, colours from the dialog procedure, items.
#include <gtest/gtest.h>

#include "platform/base/device.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/display/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "tests/platform/shell/shell_test_util.h"

namespace {

// The radio ids must stay consecutive (20, 21, 22), because TestProc loops from kRadio1 to kRadio3
// and CheckRadioButton takes the ids as a range.
enum { kCheck = 10, kRadio1 = 20, kRadio2, kRadio3, kApply = 30, kLabel = 40, kNumber = 50 };

// Item order is also the Tab order: Check, One, OK, Apply, Cancel. WS_GROUP on One opens the radio
// group and WS_GROUP on OK closes it, so the arrow keys stay among the three radio buttons. Moving
// an item or its group flag changes the results expected by the key cases.
const DialogItemTemplate kItems[] = {
    {u"STATIC", u"Label", kLabel, SS_LEFT | WS_VISIBLE, 0, 8, 4, 150, 14},
    {u"BUTTON", u"Check", kCheck, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, 8, 20, 100, 16},
    {u"BUTTON", u"One", kRadio1, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 8, 40, 60, 16},
    {u"BUTTON", u"Two", kRadio2, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 8, 58, 60, 16},
    {u"BUTTON", u"Three", kRadio3, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 8, 76, 60, 16},
    {u"BUTTON", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 8, 100, 50, 20},
    {u"BUTTON", u"Apply", kApply, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 62, 100, 50, 20},
    {u"BUTTON", u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 116, 100, 50, 20},
    {u"STATIC", u"", kNumber, SS_LEFT | WS_VISIBLE, 0, 120, 22, 40, 14},
};
// The last number is the item count and must match the length of kItems.
const DialogTemplate kTemplate = {WS_POPUP | WS_VISIBLE, 0, 10, 10, 180, 130, u"Test", kItems, 9};

// Shared between the tests and TestProc. The owner and the two brushes are set by a test before it
// opens a dialog; the other fields are filled in by TestProc for the test to check.
struct Seen {
  HWND owner = nullptr;
  // Starts as TRUE so that the modal check fails if WM_INITDIALOG never arrives.
  BOOL ownerEnabledInside = TRUE;
  LPARAM initParam = 0;
  UINT checked = 0;
  int radio = 0;
  int clicks = 0;
  HBRUSH staticBrush = nullptr;
  HBRUSH dialogBrush = nullptr;
} seen;

// Returns nonzero for a message it handled. The colour messages are different: there the return
// value is itself the brush, and zero leaves the default colours.
INT_PTR TestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      seen.initParam = lParam;
      // Sampled this early to prove that the owner is already disabled when the dialog
      // initialises, not only once its loop is running.
      seen.ownerEnabledInside = seen.owner ? IsWindowEnabled(seen.owner) : TRUE;
      return TRUE;
    case WM_CTLCOLORSTATIC:
      if (seen.staticBrush && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kLabel) {
        // The text background gets the same red as the brush, otherwise the cells behind the
        // letters would keep another colour.
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
        return reinterpret_cast<INT_PTR>(seen.staticBrush);
      }
      return FALSE;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(seen.dialogBrush);
    case WM_APP + 5:  // an ordinary message answers through DWL_MSGRESULT
      SetWindowLongW(dialog, DWL_MSGRESULT, 1234);
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      seen.clicks++;
      // Clicks on the check box and the radio buttons are counted but leave the dialog open; any
      // other button goes on to end it.
      if (LOWORD(wParam) == kCheck || (LOWORD(wParam) >= kRadio1 && LOWORD(wParam) <= kRadio3)) return TRUE;
      // The button states are read while the dialog's controls still exist. Cancel takes this path
      // as well, so the key cases can check the states after either result.
      seen.checked = IsDlgButtonChecked(dialog, kCheck);
      for (int id = kRadio1; id <= kRadio3; id++)
        if (IsDlgButtonChecked(dialog, id)) seen.radio = id;
      EndDialog(dialog, LOWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

class Dialogs : public OwnedByWindowTest {
 protected:
  void SetUp() override {
    seen = Seen();
    OwnedByWindowTest::SetUp();
    seen.owner = owner;
  }
};

struct KeyCase {
  const char* name;
  std::vector<int> keys;  // VK codes; a negative code is Shift+key
  INT_PTR result;
  UINT checked;
  int radio;
};

// DialogBoxIndirectParamW blocks until the dialog ends, so the keys are queued as steps first and
// run from inside its modal loop. In the arrow case focus starts on Check, Tab moves to One, two
// Downs select Two and then Three, and Enter presses the default OK, giving IDOK with radio 22.
TEST_F(Dialogs, ModalKeysPickTheRightButton) {
  const KeyCase cases[] = {
      {"escape cancels", {VK_ESCAPE}, IDCANCEL, 0, 0},
      {"enter presses the default button", {VK_RETURN}, IDOK, 0, 0},
      {"space toggles the focused check box", {VK_SPACE, VK_RETURN}, IDOK, 1, 0},
      {"arrows move within the radio group and select", {VK_TAB, VK_DOWN, VK_DOWN, VK_RETURN}, IDOK, 0, kRadio3},
      {"up from the first radio wraps to the last", {VK_TAB, VK_UP, VK_RETURN}, IDOK, 0, kRadio3},
      {"tab reaches a push button, enter presses it", {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, kApply, 0, 0},
      {"shift+tab wraps backwards", {-VK_TAB, VK_RETURN}, IDCANCEL, 0, 0},
      {"space presses a focused push button", {VK_TAB, VK_TAB, VK_TAB, VK_SPACE}, kApply, 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    seen = Seen();
    seen.owner = owner;
    StepDriver driver;
    std::vector<std::function<void()>> steps;
    for (int key : c.keys)
      steps.push_back([key] {
        // Shift is not released after the key, so in the shift+tab case Return is also pressed
        // with Shift down. Going back from Check wraps to Cancel, and Return then presses that
        // focused button instead of the default OK.
        if (key < 0) SetKeyDown(VK_SHIFT, true);
        Key(key < 0 ? -key : key);
      });
    steps.push_back([] { SetKeyDown(VK_SHIFT, false); });
    driver.Start(steps);
    INT_PTR result = DialogBoxIndirectParamW(nullptr, &kTemplate, owner, TestProc, 77);
    // The dialog may end before the releasing step has run, so Shift is released here too and
    // cannot leak into the next case.
    SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seen.checked, c.checked);
    EXPECT_EQ(seen.radio, c.radio);
    EXPECT_EQ(seen.initParam, 77);
    EXPECT_FALSE(seen.ownerEnabledInside);  // modal: the owner is disabled while it runs
    EXPECT_TRUE(IsWindowEnabled(owner));    // and re-enabled and re-activated after
    EXPECT_EQ(GetActiveWindow(), owner);
    Pump();
  }
}

TEST_F(Dialogs, DefaultIdAndDialogWithoutButtons) {
  StepDriver driver;
  HWND dialog = nullptr;
  driver.Start({[&] {
                  // The blocked call never hands out the dialog's handle, so the step picks it up
                  // as the active window.
                  dialog = GetActiveWindow();
                  EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDOK);
                  SendMessageW(dialog, DM_SETDEFID, kApply, 0);
                  // Changing the default id must also swap the styles of the two buttons, so that
                  // only the new default is drawn as one.
                  EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, kApply), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
                  EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
                },
                [] { Key(VK_RETURN); }});
  // Focus is still on the check box, which does not take Enter itself, so the key goes to the new
  // default Apply.
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kTemplate, owner, TestProc, 0), kApply);

  // Restyling the buttons moves the default too.
  driver.Start({[&] {
                  dialog = GetActiveWindow();
                  // OK loses the default style before Cancel gains it, so there is never more than
                  // one default button.
                  SendDlgItemMessageW(dialog, IDOK, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
                  SendDlgItemMessageW(dialog, IDCANCEL, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
                },
                [] { Key(VK_RETURN); }});
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kTemplate, owner, TestProc, 0), IDCANCEL);

  // A missing template fails and leaves the owner usable.
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCE(4242), owner, TestProc, 0), -1);
  // The failed call must not leave the owner disabled, as no dialog exists whose end would enable
  // it again.
  EXPECT_TRUE(IsWindowEnabled(owner));
}

INT_PTR EndsAtOnce(HWND dialog, UINT message, WPARAM, LPARAM) {
  // The dialog ends before its modal loop has started, so the call must notice this and return 42
  // instead of waiting for input.
  if (message == WM_INITDIALOG) EndDialog(dialog, 42);
  return FALSE;
}

TEST_F(Dialogs, EndedDuringInitAndNestedModals) {
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kTemplate, owner, EndsAtOnce, 0), 42);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);

  // A message box over a dialog disables the dialog, not just the main window,
  // and gives it back afterwards.
  HWND outer = nullptr;
  int boxResult = 0;
  BOOL outerEnabledAfter = FALSE, ownerEnabledMeanwhile = TRUE;
  // Two drivers are needed because the first one's step blocks inside MessageBoxW; the inner one
  // supplies the key that closes the box. The order is: dialog opens, box opens, Return picks Yes,
  // the box returns, and then Escape cancels the dialog.
  StepDriver driver, inner;
  driver.Start({[&] {
                  outer = GetActiveWindow();
                  inner.Start({[&] {
                    // True if either window is enabled, so the later EXPECT_FALSE proves that both
                    // were disabled while the box was up.
                    ownerEnabledMeanwhile = IsWindowEnabled(owner) || IsWindowEnabled(outer);
                    Key(VK_RETURN);
                  }});
                  boxResult = MessageBoxW(outer, u"Sure?", u"Question", MB_YESNO);
                  // Recorded inside the step, because the outer dialog is gone by the time the
                  // checks below run.
                  outerEnabledAfter = IsWindowEnabled(outer) && GetActiveWindow() == outer;
                },
                [] { Key(VK_ESCAPE); }});
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kTemplate, owner, TestProc, 0), IDCANCEL);
  EXPECT_EQ(boxResult, IDYES);
  EXPECT_FALSE(ownerEnabledMeanwhile);
  EXPECT_TRUE(outerEnabledAfter);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

// Pumps before returning so that the dialog is painted and its pixels can be read. The caller
// destroys the dialog.
HWND OpenModeless(HWND owner) {
  HWND dialog = CreateDialogIndirectParamW(nullptr, &kTemplate, owner, TestProc, 0);
  EXPECT_TRUE(dialog);
  Pump();
  return dialog;
}

TEST_F(Dialogs, ClickCountsOnlyOnReleaseInside) {
  HWND dialog = OpenModeless(owner);
  HWND check = GetDlgItem(dialog, kCheck);
  RECT r;
  GetWindowRect(check, &r);
  Tap(CentreOf(check));
  Pump();
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(seen.clicks, 1);
  // Pressed inside, released outside: no click, no change.
  InjectStylus(kStylusDown, r.left + 3, r.top + 3);
  // The release point lies 30 pixels beyond the bottom right corner. Only the press was inside, so
  // both the check state and the click count must stay as the tap left them.
  InjectStylus(kStylusMove, r.right + 30, r.bottom + 30);
  InjectStylus(kStylusUp, r.right + 30, r.bottom + 30);
  Pump();
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(seen.clicks, 1);
  // Auto radio buttons clear the others of their group.
  Tap(CentreOf(GetDlgItem(dialog, kRadio2)));
  Pump();
  Tap(CentreOf(GetDlgItem(dialog, kRadio3)));
  Pump();
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio3), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 1u);  // another group
  // A disabled button ignores the stylus.
  EnableWindow(check, FALSE);
  // The box was checked before it was disabled, so a tap that got through would toggle it to 0.
  Tap(CentreOf(check));
  Pump();
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 1u);
  DestroyWindow(dialog);
}

TEST_F(Dialogs, ColoursComeFromTheDialogProcedure) {
  // Both brushes must exist before the dialog opens, since OpenModeless already paints it.
  // RGB(255, 0, 0) reads back from the screen as 0xFF0000, with red in the high byte, which is the
  // reverse of the GDI colour value.
  seen.staticBrush = CreateSolidBrush(RGB(255, 0, 0));
  seen.dialogBrush = CreateSolidBrush(RGB(0, 0, 255));
  HWND dialog = OpenModeless(owner);
  RECT label, window;
  GetWindowRect(GetDlgItem(dialog, kLabel), &label);
  GetWindowRect(dialog, &window);
  EXPECT_EQ(ScreenPixel(label.right - 2, label.bottom - 2), 0xFF0000u);  // past the text
  EXPECT_EQ(ScreenPixel(window.right - 3, window.bottom - 3), 0x0000FFu);
  DestroyWindow(dialog);
  Pump();
  // The brushes go last, because the dialog procedure hands them out whenever the dialog is
  // painted.
  DeleteObject(seen.staticBrush);
  DeleteObject(seen.dialogBrush);
}

TEST_F(Dialogs, ItemTextsNumbersAndChecks) {
  HWND dialog = OpenModeless(owner);
  struct IntCase {
    const WCHAR* text;
    BOOL isSigned;
    BOOL ok;
    UINT value;
  };
  // The whole text must be a number, apart from spaces around it: 12abc gives 0 and not 12. The
  // limits are tested at their edges: 4294967295 is the largest unsigned value and 4294967296 is
  // one too many, while 2147483648 is one above the largest signed value. A negative result is
  // returned as its unsigned bit pattern.
  const IntCase cases[] = {
      {u"42", FALSE, TRUE, 42},         {u" -17 ", TRUE, TRUE, static_cast<UINT>(-17)},
      {u"-17", FALSE, FALSE, 0},        {u"12abc", FALSE, FALSE, 0},
      {u"", FALSE, FALSE, 0},           {u"4294967295", FALSE, TRUE, 4294967295u},
      {u"4294967296", FALSE, FALSE, 0}, {u"2147483648", TRUE, FALSE, 0},
  };
  for (const IntCase& c : cases) {
    ASSERT_TRUE(SetDlgItemTextW(dialog, kNumber, c.text));
    // Starts as neither TRUE nor FALSE, so a call that forgets to write the flag fails the check.
    BOOL ok = -1;
    EXPECT_EQ(GetDlgItemInt(dialog, kNumber, &ok, c.isSigned), c.value) << WideToUtf8(c.text);
    EXPECT_EQ(ok, c.ok) << WideToUtf8(c.text);
  }
  SetDlgItemInt(dialog, kNumber, static_cast<UINT>(-5), TRUE);
  WCHAR text[8];
  // The size of 8 includes the terminating zero, but the returned length does not, so -5 gives 2.
  EXPECT_EQ(GetDlgItemTextW(dialog, kNumber, text, 8), 2u);
  EXPECT_EQ(std::u16string(text), u"-5");
  // The buffer still holds -5 here, so the next check shows that a missing item empties it instead
  // of leaving old text.
  EXPECT_EQ(GetDlgItemTextW(dialog, 999, text, 8), 0u);
  EXPECT_EQ(text[0], 0);

  CheckRadioButton(dialog, kRadio1, kRadio3, kRadio2);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 1u);
  CheckRadioButton(dialog, kRadio1, kRadio3, kRadio1);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio1), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 0u);
  CheckDlgButton(dialog, kCheck, BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessageW(dialog, kCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(seen.clicks, 0);  // setting a state is not a click
  // Unlike setting the state, BM_CLICK acts as a real click: it toggles the box from 1 to 0 and
  // notifies the dialog, which raises the count to 1.
  SendDlgItemMessageW(dialog, kCheck, BM_CLICK, 0, 0);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 0u);
  EXPECT_EQ(seen.clicks, 1);
  DestroyWindow(dialog);
}

const DialogItemTemplate kPictureItems[] = {
    {u"BUTTON", u"", 60, BS_OWNERDRAW | WS_VISIBLE, 0, 0, 0, 40, 20},
    {u"STATIC", u"", 61, SS_BITMAP | WS_VISIBLE, 0, 50, 0, 40, 20},
};
const DialogTemplate kPictures = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 40, u"", kPictureItems, 2};

// Paints the owner-drawn button in one flat colour, green while pressed and red otherwise, so a
// single pixel tells its state. Other messages get FALSE, except WM_INITDIALOG.
INT_PTR PictureProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DRAWITEM) return message == WM_INITDIALOG;
  const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  HBRUSH brush = CreateSolidBrush((item->itemState & ODS_SELECTED) ? RGB(0, 255, 0) : RGB(255, 0, 0));
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  return TRUE;
}

TEST_F(Dialogs, OwnerDrawnButtonAndBitmapStatic) {
  HWND dialog = CreateDialogIndirectParamW(nullptr, &kPictures, owner, PictureProc, 0);
  ASSERT_TRUE(dialog);
  // Created without initial bits, so its contents are undefined until the fill below.
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all = {0, 0, 8, 8};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &all, blue);
  // A bitmap should not stay selected in a device context while a control uses it, and the context
  // must not be deleted with it still selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(blue);
  SendDlgItemMessageW(dialog, 61, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  Pump();
  POINT button = CentreOf(GetDlgItem(dialog, 60));
  RECT picture;
  GetWindowRect(GetDlgItem(dialog, 61), &picture);
  EXPECT_EQ(ScreenPixel(button.x, button.y), 0xFF0000u);
  EXPECT_EQ(ScreenPixel(picture.left + 2, picture.top + 2), 0x0000FFu);
  // The static is 40 pixels wide and the bitmap 8, so x = 20 is inside the control but shows its
  // background: the picture is neither stretched nor tiled.
  EXPECT_EQ(ScreenPixel(picture.left + 20, picture.top + 2), 0xFFFFFFu);  // past the bitmap
  InjectStylus(kStylusDown, button.x, button.y);  // pressed: drawn selected
  // Pumping while the stylus is still down lets the pressed state reach the screen before it is
  // read.
  Pump();
  EXPECT_EQ(ScreenPixel(button.x, button.y), 0x00FF00u);
  InjectStylus(kStylusUp, button.x, button.y);
  Pump();
  EXPECT_EQ(ScreenPixel(button.x, button.y), 0xFF0000u);
  DestroyWindow(dialog);
  Pump();
  DeleteObject(bitmap);
}

TEST_F(Dialogs, TemplatePixelsDoubleAt192DpiAndResultsGoThroughMsgResult) {
  struct Case {
    int dpi;
    RECT check;  // the check box's client-relative rectangle
  };
  // At 192 dpi the factor is 192 / 96 = 2. The check box at 8, 20 with size 100 by 16 has its
  // right edge at (8 + 100) * 2 = 216 and its bottom at (20 + 16) * 2 = 72.
  for (const Case& c : {Case{96, {8, 20, 108, 36}}, Case{192, {16, 40, 216, 72}}}) {
    // Set before the dialog is created, because the template is scaled at that point.
    Device().dpi = c.dpi;
    HWND dialog = OpenModeless(owner);
    RECT r;
    GetWindowRect(GetDlgItem(dialog, kCheck), &r);
    POINT origin = {0, 0};
    // Subtracting the client origin removes the dialog's own position and any frame from the
    // comparison.
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(r.left - origin.x, c.check.left);
    EXPECT_EQ(r.top - origin.y, c.check.top);
    EXPECT_EQ(r.right - origin.x, c.check.right);
    EXPECT_EQ(r.bottom - origin.y, c.check.bottom);
    // TestProc itself returns TRUE for this message; the sender must get the stored 1234 instead.
    EXPECT_EQ(SendMessageW(dialog, WM_APP + 5, 0, 0), 1234);
    DestroyWindow(dialog);
    Pump();
  }
  Device().dpi = 96;
}

}  // namespace
