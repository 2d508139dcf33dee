/*
 * Keeps an edit control's text as UTF-16 units, with the selection held as two offsets, anchor_
 * and caret_, that are equal when nothing is selected. Backspace and Delete stretch an empty
 * selection over the neighbouring character and let ReplaceSel cut it, so edits and the length
 * limit meet in one place. The free functions hold no state: LayoutEditLines turns text into line
 * records, and EditLineOf and EditPosAtX look positions up in them, so the lines must be laid out
 * again after the text changes.
 */
#include "platform/controls/edit_text.h"

#include <algorithm>

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsBreak(char16_t c) { return c == u'\n' || c == u'\r'; }

}  // namespace

void EditText::SetText(std::u16string_view text) {
  text_.assign(text);
  // The old offsets could lie past the end of the new text, where ReplaceSel would then start.
  anchor_ = caret_ = 0;
}

int EditText::Clamp(int pos) const {
  return std::clamp(pos, 0, (int)text_.size());
}

void EditText::SetSel(int start, int end) {
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  const int size = (int)text_.size();
  if (end < 0 || end > size) end = size;
  // start may exceed end: SetSel(5, 2) leaves the anchor at 5 and the caret at 2, and SelStart and
  // SelEnd put them in order.
  anchor_ = Clamp(start);
  caret_ = Clamp(end);
}

void EditText::MoveCaret(int pos, bool extend) {
  caret_ = Clamp(pos);
  if (!extend) anchor_ = caret_;
}

bool EditText::ReplaceSel(std::u16string_view insert) {
  const int start = SelStart();
  const int removed = SelEnd() - start;
  // The selected text makes room for the new: limit 10, 8 characters and 3 selected give 10 - (8 -
  // 3) = 5. SetText ignores the limit, so the difference can be negative and is raised to 0.
  const int room = std::max(0, limit_ - ((int)text_.size() - removed));
  std::u16string_view cut = insert.substr(0, std::min((int)insert.size(), room));
  // Keep a surrogate pair whole when the limit falls inside it.
  if (!cut.empty() && cut.size() < insert.size() && cut.back() >= 0xD800 && cut.back() < 0xDC00)
    cut.remove_suffix(1);
  if (removed == 0 && cut.empty()) return false;
  text_.replace(start, removed, cut);
  anchor_ = caret_ = start + (int)cut.size();
  return true;
}

bool EditText::Backspace() {
  if (!HasSelection()) {
    if (caret_ == 0) return false;
    int from = caret_ - 1;
    // CR LF goes as one: in "a\r\nb" with the caret at 3, from is 2 and then drops to 1.
    if (from > 0 && text_[from] == u'\n' && text_[from - 1] == u'\r') from--;
    anchor_ = from;
  }
  return ReplaceSel(u"");
}

bool EditText::Delete() {
  if (!HasSelection()) {
    const int size = (int)text_.size();
    if (caret_ >= size) return false;
    int to = caret_ + 1;
    if (to < size && text_[caret_] == u'\r' && text_[to] == u'\n') to++;
    anchor_ = to;
  }
  return ReplaceSel(u"");
}

int EditText::PrevWord(int pos) const {
  pos = Clamp(pos);
  while (pos > 0 && (IsSpace(text_[pos - 1]) || IsBreak(text_[pos - 1]))) pos--;
  while (pos > 0 && !IsSpace(text_[pos - 1]) && !IsBreak(text_[pos - 1])) pos--;
  return pos;
}

// Leaves the current word first and then the blanks, so from 0 in "one two" it returns 4. PrevWord
// does the reverse, and both stop at the start of a word or an end of the text.
int EditText::NextWord(int pos) const {
  const int size = (int)text_.size();
  pos = Clamp(pos);
  while (pos < size && !IsSpace(text_[pos]) && !IsBreak(text_[pos])) pos++;
  while (pos < size && (IsSpace(text_[pos]) || IsBreak(text_[pos]))) pos++;
  return pos;
}

std::vector<EditLine> LayoutEditLines(std::u16string_view text, int width, const MeasureText& measure) {
  std::vector<EditLine> lines;
  const int size = (int)text.size();
  int start = 0;
  while (true) {
    // The hard line: start .. hardEnd, then the break characters.
    int hardEnd = start;
    while (hardEnd < size && !IsBreak(text[hardEnd])) hardEnd++;
    int next = hardEnd;
    if (next < size) next += (text[next] == u'\r' && next + 1 < size && text[next + 1] == u'\n') ? 2 : 1;

    int lineStart = start;
    while (width > 0 && lineStart < hardEnd &&
           measure(text.data() + lineStart, hardEnd - lineStart) > width) {
      // The longest prefix that fits, by binary search on the measured width.
      int lo = lineStart + 1, hi = hardEnd;
      // lo begins at one character, taken even when it is too wide, so each wrapped line moves on.
      // mid rounds up, or lo = mid would repeat forever once hi is lo + 1.
      while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (measure(text.data() + lineStart, mid - lineStart) <= width) lo = mid; else hi = mid - 1;
      }
      // Break after the last space within the fitting part, when there is one.
      int brk = lo;
      while (brk > lineStart && !IsSpace(text[brk])) brk--;
      int shownEnd, following;
      // Spaces at the break are neither shown nor carried over: "hello world" with 8 characters
      // fitting breaks at the space and gives {0, 5, 6}, then {6, 11, 11}.
      if (brk > lineStart) {
        shownEnd = brk;
        while (shownEnd > lineStart && IsSpace(text[shownEnd - 1])) shownEnd--;
        following = brk;
        while (following < hardEnd && IsSpace(text[following])) following++;
      } else {
        shownEnd = following = lo;
      }
      lines.push_back({lineStart, shownEnd, following});
      lineStart = following;
    }
    lines.push_back({lineStart, hardEnd, next});
    // Text that ends in a break goes round once more and gets an empty last line; empty text gives
    // {0, 0, 0}.
    if (hardEnd >= size) break;
    start = next;
  }
  return lines;
}

int EditLineOf(const std::vector<EditLine>& lines, int pos) {
  // Comparing with next, not end, leaves a break and swallowed spaces to the line before them.
  for (int i = 0; i < (int)lines.size(); i++)
    if (pos < lines[i].next || i + 1 == (int)lines.size()) return i;
  return 0;
}

int EditPosAtX(std::u16string_view text, const EditLine& line, int x, const MeasureText& measure) {
  int best = line.start;
  int bestDistance = x < 0 ? -x : x;
  for (int pos = line.start + 1; pos <= line.end; pos++) {
    const int w = measure(text.data() + line.start, pos - line.start);
    const int distance = w > x ? w - x : x - w;
    // A tie keeps the earlier position: widths 10 and 20 with x 15 give the first.
    if (distance < bestDistance) {
      best = pos;
      bestDistance = distance;
    }
    if (w > x) break;
  }
  return best;
}

int EditStepChar(std::u16string_view t, int pos, int delta) {
  const int size = (int)t.size();
  int next = std::clamp(pos + delta, 0, size);
  if (next > 0 && next < size) {
    const char16_t before = t[next - 1], at = t[next];
    const bool pair = (before == u'\r' && at == u'\n') || (before >= 0xD800 && before < 0xDC00 && at >= 0xDC00 && at < 0xE000);
    // Landing inside a pair moves one further the same way: in "a\r\nb", 1 goes to 3 and 3 goes
    // back to 1.
    if (pair) next += delta > 0 ? 1 : -1;
  }
  return next;
}
