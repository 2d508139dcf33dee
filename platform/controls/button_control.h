// The push-button behaviour shared by buttons, statics with SS_NOTIFY and
// the menu bar: a press-and-release machine kept apart from any look, and
// the parent's colour answer (device-internal).
#pragma once
#include "platform/base/types.h"

// A click counts only when the stylus (or the key) is released while still
// over the control; sliding off and releasing cancels it.
class PressTracker {
 public:
  void Press() { down_ = inside_ = true; }
  // Returns true when the pushed look changed.
  bool Move(bool inside) {
    if (!down_ || inside == inside_) return false;
    inside_ = inside;
    return true;
  }
  // True when the release completes a click.
  bool Release() {
    bool click = down_ && inside_;
    Cancel();
    return click;
  }
  void Cancel() { down_ = inside_ = false; }
  bool Down() const { return down_; }
  bool Pushed() const { return down_ && inside_; }

 private:
  bool down_ = false;
  bool inside_ = false;
};

// Asks the control's parent for its colours (WM_CTLCOLORBTN, WM_CTLCOLORSTATIC,
// ...) on `dc`; when the parent gives no brush, black on the window colour.
HBRUSH ControlColors(HWND control, HDC dc, UINT message);
// The font the control was given with WM_SETFONT, or the dialog font.
HFONT ControlFont(HFONT font);
