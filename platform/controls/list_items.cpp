/*
 * Stores list entries in a vector and keeps the indexes that point into it (curSel_, caret_,
 * anchor_, top_) in step as entries come and go. Add finds a place and hands over to Insert, which
 * shifts these indexes, while Remove pulls them back or sets them to -1. Single selection goes
 * through SetCurSel, and multiple selection through the entries' own flags, which curSel_ does not
 * follow. The number of visible rows is not stored, so the scrolling methods take it from the
 * caller.
 */
#include "platform/controls/list_items.h"

#include <algorithm>

#include "platform/base/wstr.h"

int CompareTextNoCase(std::u16string_view a, std::u16string_view b) {
  // The copies add the terminating zero that WStrCmpI needs; a view need not have one.
  return WStrCmpI(std::u16string(a).c_str(), std::u16string(b).c_str());
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (prefix.size() > text.size()) return false;
  return CompareTextNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

int ListItems::Add(std::u16string_view text, bool sorted) {
  int index = Count();
  if (sorted) {
    // Binary search, so the entries must already be in this order; an item inserted elsewhere by
    // index can upset it. Adding "b" to a, b, c gives 2, after its equal.
    auto it = std::upper_bound(items_.begin(), items_.end(), text, [](std::u16string_view t, const Item& item) {
      return CompareTextNoCase(t, item.text) < 0;
    });
    index = (int)(it - items_.begin());
  }
  return Insert(index, text);
}

void ListItems::ShiftAfterInsert(int index) {
  // An index at or after the new entry moves with its text: 2 becomes 3 after inserting at 2. -1
  // stays, because index is never negative here.
  if (curSel_ >= index) curSel_++;
  if (caret_ >= index) caret_++;
  if (anchor_ >= index) anchor_++;
}

int ListItems::Insert(int index, std::u16string_view text) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  Item item;
  item.text.assign(text);
  items_.insert(items_.begin() + index, std::move(item));
  ShiftAfterInsert(index);
  return index;
}

int ListItems::Remove(int index) {
  if (!Valid(index)) return -1;
  items_.erase(items_.begin() + index);
  auto fix = [&](int& i) {
    if (i == index) i = -1;
    else if (i > index) i--;
  };
  fix(curSel_);
  fix(caret_);
  fix(anchor_);
  // Only keeps the top on an existing entry; fitting it to the window takes SetTopIndex with the
  // row count.
  top_ = std::max(0, std::min(top_, Count() - 1));
  return Count();
}

void ListItems::Clear() {
  items_.clear();
  curSel_ = caret_ = anchor_ = -1;
  top_ = 0;
}

int ListItems::Find(int after, std::u16string_view text, bool prefix) const {
  const int n = Count();
  if (n == 0) return -1;
  if (after < -1 || after >= n) after = -1;
  for (int k = 1; k <= n; k++) {
    // With 3 entries and after = 1 the order is 2, 0, 1, so the starting entry itself is tried
    // last; after = -1 starts at 0.
    const int i = (after + k) % n;
    const std::u16string& t = items_[i].text;
    if (prefix ? StartsWithNoCase(t, text) : CompareTextNoCase(t, text) == 0) return i;
  }
  return -1;
}

int ListItems::FindPrefix(int after, std::u16string_view prefix) const { return Find(after, prefix, true); }
int ListItems::FindExact(int after, std::u16string_view text) const { return Find(after, text, false); }

void ListItems::SetCurSel(int index) {
  // Only the old current entry is unmarked, which suffices while selection goes through this
  // method alone. Clearing leaves caret_ and anchor_ as they are.
  if (curSel_ >= 0) items_[curSel_].selected = false;
  curSel_ = Valid(index) ? index : -1;
  if (curSel_ >= 0) {
    items_[curSel_].selected = true;
    caret_ = anchor_ = curSel_;
  }
}

bool ListItems::SetSelected(int index, bool selected) {
  if (index == -1) {
    for (Item& item : items_) item.selected = selected;
    return true;
  }
  if (!Valid(index)) return false;
  items_[index].selected = selected;
  return true;
}

int ListItems::SelectedCount() const {
  return (int)std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; });
}

std::vector<int> ListItems::SelectedIndexes() const {
  std::vector<int> out;
  for (int i = 0; i < Count(); i++)
    if (items_[i].selected) out.push_back(i);
  return out;
}

void ListItems::SelectRange(int from, int to) {
  if (from > to) std::swap(from, to);
  for (int i = 0; i < Count(); i++) items_[i].selected = i >= from && i <= to;
}

void ListItems::SetTopIndex(int index, int visible) {
  // The last page stays full: 10 entries with 4 visible allow a top of at most 6.
  const int maxTop = std::max(0, Count() - std::max(1, visible));
  top_ = std::clamp(index, 0, maxTop);
}

void ListItems::EnsureVisible(int index, int visible) {
  if (!Valid(index)) return;
  visible = std::max(1, visible);
  // With top 0 and 4 visible, entry 5 gives 5 - 4 + 1 = 2, so it becomes the last row shown.
  if (index < top_) SetTopIndex(index, visible);
  else if (index >= top_ + visible) SetTopIndex(index - visible + 1, visible);
}
