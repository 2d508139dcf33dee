// DrawTextW: prefix marks, line breaks, word wrapping, ellipsis, alignment.
#include <string>
#include <vector>

#include "platform/base/error.h"
#include "platform/gdi/text.h"

namespace {

struct Line {
  std::u16string text;
  int underline = -1;  // index of the character marked by '&', or -1
  int width = 0;
};

// The text as shown: "&x" becomes x (remembered for underlining), "&&" a
// single '&'.
std::u16string StripPrefixes(const WCHAR* text, int count, UINT format, std::vector<int>* marks) {
  // Marks are indexes into the stripped text, not the input: "a&bc" becomes "abc" with mark 1.
  std::u16string out;
  out.reserve(size_t(count));
  for (int i = 0; i < count; i++) {
    if (text[i] == u'&' && !(format & DT_NOPREFIX)) {
      // A lone '&' at the very end is dropped. Otherwise the step moves to the character after it,
      // so in "&&" the second is output as plain text and never read as a new prefix.
      if (++i >= count) break;
      if (text[i] != u'&' && !(format & DT_HIDEPREFIX)) marks->push_back(int(out.size()));
    }
    out.push_back(text[i]);
  }
  return out;
}

// Splits one text into lines using advances measured once for the whole of it. The text and marks
// are held by reference, so both must outlive the layout and stay unchanged.
class Layout {
 public:
  Layout(FontFace* face, const std::u16string& text, const std::vector<int>& marks)
      : text_(text), marks_(marks) {
    advances_.resize(text.size());
    MeasureRun(face, text.data(), int(text.size()), advances_.data());
  }

  void AddLine(size_t begin, size_t end) {
    Line line;
    line.text = text_.substr(begin, end - begin);
    for (size_t i = begin; i < end; i++) line.width += advances_[i];
    // When several marks fall into one line, the last one wins.
    for (int m : marks_)
      if (size_t(m) >= begin && size_t(m) < end) line.underline = int(size_t(m) - begin);
    lines.push_back(std::move(line));
  }

  // Greedy wrapping of text_[begin, end) at spaces; a word wider than the
  // whole width is cut between characters so that no line overflows.
  void Wrap(size_t begin, size_t end, int width) {
    // An empty paragraph still yields a line, so blank lines keep their height.
    if (begin == end) {
      AddLine(begin, end);
      return;
    }
    while (begin < end) {
      int w = 0;
      size_t k = begin;
      while (k < end && w + advances_[k] <= width) w += advances_[k++];
      if (k == end) {
        AddLine(begin, end);
        return;
      }
      size_t cut = k;  // first character that does not fit
      // Searches back from the first character that does not fit. With advances of 10 and width
      // 40, "ab cd" stops at 'd' (4), finds the space at 2 and gives "ab", then "cd".
      size_t space = k;
      while (space > begin && text_[space] != u' ') space--;
      size_t lineEnd, next;
      if (text_[space] == u' ' && space > begin) {
        lineEnd = space;
        next = space;
      } else if (text_[cut] == u' ') {
        lineEnd = cut;
        next = cut;
      } else {
        // No space to break at. At least one character is taken even if it is wider than the
        // width, otherwise the loop would never advance.
        lineEnd = next = std::max(cut, begin + 1);
      }
      while (lineEnd > begin && text_[lineEnd - 1] == u' ') lineEnd--;
      AddLine(begin, lineEnd);
      while (next < end && text_[next] == u' ') next++;
      begin = next;
    }
  }

  std::vector<Line> lines;

 private:
  const std::u16string& text_;
  const std::vector<int>& marks_;
  std::vector<int> advances_;
};

// Cuts a line to fit width, ending it with "...".
void Ellipsize(FontFace* face, Line* line, int width) {
  // Characters are removed until the dots fit too. With ten characters of 10, dots of 12 and width
  // 50, three remain and the width becomes 42. If even the dots are too wide, they alone remain.
  if (line->width <= width) return;
  static const WCHAR kDots[] = u"...";
  int dots = MeasureRun(face, kDots, 3, nullptr);
  std::vector<int> advances(line->text.size());
  MeasureRun(face, line->text.data(), int(line->text.size()), advances.data());
  size_t keep = line->text.size();
  int w = line->width;
  while (keep > 0 && w + dots > width) w -= advances[--keep];
  line->text.resize(keep);
  line->text += kDots;
  line->width = w + dots;
  // The marked character was cut off, so nothing is left to underline.
  if (line->underline >= int(keep)) line->underline = -1;
}

}  // namespace

int DrawTextW(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format) {
  DcRef d(dc);
  // A null text is accepted only with count 0; with -1 it would be read in search of the
  // terminator.
  if (!d || !rect || (!text && count != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (count < 0) {
    count = 0;
    while (text[count]) count++;
  }
  FontFace* face = DcFace(*d);
  FontMetrics m = DcMetrics(*d);
  int lineHeight = m.height;
  int width = rect->right - rect->left;

  std::vector<int> marks;
  std::u16string shown = StripPrefixes(text, count, format, &marks);
  bool single = format & DT_SINGLELINE;
  if (single) {
    // Line breaks do not break a single line; they are not shown either.
    for (WCHAR& c : shown)
      if (c == u'\r' || c == u'\n') c = u' ';
  }
  // Earlier replacements are one for one, so the marks still point at the right characters.
  Layout layout(face, shown, marks);
  if (single) {
    layout.AddLine(0, shown.size());
  } else {
    size_t begin = 0;
    for (;;) {
      size_t end = begin;
      while (end < shown.size() && shown[end] != u'\n' && shown[end] != u'\r') end++;
      if (format & DT_WORDBREAK) layout.Wrap(begin, end, width);
      else layout.AddLine(begin, end);
      if (end == shown.size()) break;
      // A CR LF pair counts as one break, so "a\r\nb" gives two lines and "a\n\nb" three.
      begin = end + (shown[end] == u'\r' && end + 1 < shown.size() && shown[end + 1] == u'\n' ? 2 : 1);
      if (begin == shown.size()) break;  // a final line break adds no empty line
    }
  }
  std::vector<Line>& lines = layout.lines;
  // Done before measuring, so that DT_CALCRECT reports the shortened widths.
  if (format & DT_END_ELLIPSIS)
    for (Line& line : lines) Ellipsize(face, &line, width);

  int textHeight = int(lines.size()) * lineHeight;
  // Only right and bottom change and nothing is drawn. Wrapping has already used the width passed
  // in.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }

  int top = rect->top;
  // In a rectangle 40 high, a line of 16 starts 12 below the top. The value returned at the end is
  // then 28, the distance from the rectangle's top to the line's bottom.
  if (single && (format & DT_VCENTER)) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;

  Canvas canvas = d->MakeCanvas();
  std::vector<RECT> clipped;
  if (!(format & DT_NOCLIP)) canvas = canvas.Restrict(canvas.ToTarget(*rect), &clipped);
  DcState& s = d->state;
  uint32_t ink = canvas.Pixel(s.textColor);
  int y = top;
  for (const Line& line : lines) {
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (width - line.width) / 2;
    else if (format & DT_RIGHT) x = rect->right - line.width;
    RECT cell = canvas.ToTarget(RECT{x, y, x + line.width, y + lineHeight});
    // Only the line's own cell is filled, not the rest of the rectangle.
    if (s.bkMode == OPAQUE) canvas.Fill(cell, canvas.Pixel(s.bkColor));
    int baseline = cell.top + m.ascent;
    PaintRun(canvas, face, s.font->logFont, cell.left, baseline, line.text.data(),
             int(line.text.size()), nullptr, ink);
    if (line.underline >= 0) {
      std::vector<int> advances(line.text.size());
      MeasureRun(face, line.text.data(), int(line.text.size()), advances.data());
      int ux = cell.left;
      // The underline starts after the advances of the characters before the marked one, and is as
      // wide as that character's advance.
      for (int i = 0; i < line.underline; i++) ux += advances[size_t(i)];
      int uy = baseline + m.underlinePosition;
      canvas.Fill(RECT{ux, uy, ux + advances[size_t(line.underline)], uy + 1}, ink);
    }
    y += lineHeight;
  }
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top + lineHeight - rect->top;
  return textHeight;
}
