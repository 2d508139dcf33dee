// The system colour scheme: the handheld's light default look.
#include <array>

#include "platform/base/error.h"
#include "platform/gdi/objects.h"

namespace {

// Ties the table size to the highest index; a colour added beyond COLOR_STATICTEXT has to change
// this too.
constexpr int kColorCount = COLOR_STATICTEXT + 1;

// Entries are found by position, so their order must match the COLOR_ constants. A missing entry
// at the end would compile and read as 0, which is black.
constexpr std::array<COLORREF, kColorCount> kColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(224, 224, 224),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(255, 255, 255),  // COLOR_STATIC
    RGB(0, 0, 0),        // COLOR_STATICTEXT
};

// Clears the flag bits so that flagged and plain indices reach the same entry.
int Index(int index) { return index & ~SYS_COLOR_INDEX_FLAG; }

}  // namespace

DWORD GetSysColor(int index) {
  int i = Index(index);
  // An unknown index returns 0, the same value as black entries such as COLOR_WINDOWTEXT, and sets
  // no error.
  return i >= 0 && i < kColorCount ? kColors[size_t(i)] : 0;
}

HBRUSH GetSysColorBrush(int index) {
  int i = Index(index);
  if (i < 0 || i >= kColorCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The brushes are made once, on the first call with a valid index, and static initialisation
  // keeps concurrent first calls from making them twice. Later calls return the same shared
  // handles.
  static const std::array<HBRUSH, kColorCount> brushes = [] {
    std::array<HBRUSH, kColorCount> b{};
    for (int k = 0; k < kColorCount; k++) {
      auto brush = std::make_shared<BrushObject>();
      brush->color = kColors[size_t(k)];
      brush->stock = true;
      b[size_t(k)] = static_cast<HBRUSH>(GdiInsert(brush));
    }
    return b;
  }();
  return brushes[size_t(i)];
}
