// The text of an edit control: the characters, the caret and selection,
// the length limit, and the line layout (hard breaks and word wrap).
// Pure: measuring is passed in, so it tests without a window.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Width in pixels of a run of characters.
using MeasureText = std::function<int(const char16_t* text, int count)>;

struct EditLine {
  int start;  // first character
  int end;    // one past the last shown character (a break is not shown)
  int next;   // where the following line starts
};

class EditText {
 public:
  static constexpr int kDefaultLimit = 30000;

  const std::u16string& Text() const { return text_; }
  // Replaces the whole text (the limit does not apply) and puts the caret at 0.
  void SetText(std::u16string_view text);

  int Limit() const { return limit_; }
  // 0 restores the default.
  void SetLimit(int limit) { limit_ = limit > 0 ? limit : kDefaultLimit; }

  int Anchor() const { return anchor_; }
  int Caret() const { return caret_; }
  int SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }
  // EM_SETSEL: start -1 removes the selection (caret stays); end -1 means the end.
  void SetSel(int start, int end);
  // Moves the caret; extend keeps the anchor (shift+arrow, stylus drag).
  void MoveCaret(int pos, bool extend);

  // Replaces the selection; what would pass the limit is cut. Returns TRUE
  // when the text changed.
  bool ReplaceSel(std::u16string_view insert);
  bool Backspace();
  bool Delete();

  // Word boundaries, for Ctrl+arrows and double taps.
  int PrevWord(int pos) const;
  int NextWord(int pos) const;

 private:
  int Clamp(int pos) const;
  std::u16string text_;
  int anchor_ = 0;
  int caret_ = 0;
  int limit_ = kDefaultLimit;
};

// Splits text into lines at "\r\n", "\n" or "\r"; with width > 0 also wraps
// at spaces (a word wider than the line is broken by characters). Always at
// least one line.
std::vector<EditLine> LayoutEditLines(std::u16string_view text, int width, const MeasureText& measure);
// The line holding the character position (the end of a line belongs to it).
int EditLineOf(const std::vector<EditLine>& lines, int pos);
// The character position in the line nearest to x pixels from its start.
int EditPosAtX(std::u16string_view text, const EditLine& line, int x, const MeasureText& measure);
// The position one character before (delta -1) or after (+1) pos, stepping
// over a CR LF pair and a surrogate pair as one character.
int EditStepChar(std::u16string_view text, int pos, int delta);
