// The entries of a list box (and of a combo box's list): texts, item data,
// selection, the caret entry and the first shown entry. Pure, so it tests
// without a window.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

class ListItems {
 public:
  struct Item {
    std::u16string text;
    LPARAM data = 0;
    bool selected = false;
  };

  int Count() const { return (int)items_.size(); }
  const Item& At(int index) const { return items_[index]; }
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  // Sorted lists place the text by case-insensitive order (after equal
  // texts); others append. Returns the index.
  int Add(std::u16string_view text, bool sorted);
  // index -1 appends. Returns the index, or -1 when index is out of range.
  int Insert(int index, std::u16string_view text);
  // Returns the remaining count, or -1.
  int Remove(int index);
  void Clear();

  // Searches after `after` (-1: from the start), wrapping round; -1 when none.
  int FindPrefix(int after, std::u16string_view prefix) const;
  int FindExact(int after, std::u16string_view text) const;

  // Single selection: -1 clears it.
  int CurSel() const { return curSel_; }
  void SetCurSel(int index);
  // Multiple selection.
  bool SetSelected(int index, bool selected);  // index -1: every entry
  int SelectedCount() const;
  std::vector<int> SelectedIndexes() const;

  int CaretIndex() const { return caret_; }
  void SetCaretIndex(int index) { caret_ = Valid(index) ? index : -1; }
  int Anchor() const { return anchor_; }
  void SetAnchor(int index) { anchor_ = index; }
  // Extended selection: selects exactly anchor..index.
  void SelectRange(int from, int to);

  int TopIndex() const { return top_; }
  // Keeps the top within what `visible` rows can show.
  void SetTopIndex(int index, int visible);
  // Scrolls the least so that index is shown.
  void EnsureVisible(int index, int visible);
  void SetData(int index, LPARAM data) { items_[index].data = data; }

 private:
  int Find(int after, std::u16string_view text, bool prefix) const;
  void ShiftAfterInsert(int index);
  std::vector<Item> items_;
  int curSel_ = -1;
  int caret_ = -1;
  int anchor_ = -1;
  int top_ = 0;
};

// Case-insensitive (ASCII, Latin-1, Cyrillic) comparison of two texts.
int CompareTextNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);
