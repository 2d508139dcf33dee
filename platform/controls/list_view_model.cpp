#include "platform/controls/list_view_model.h"

#include <algorithm>

#include "platform/controls/controls.h"

int ListViewModel::InsertColumn(int index, ListViewColumn column) {
  if (index < 0) return -1;
  index = std::min(index, ColumnCount());
  columns_.insert(columns_.begin() + index, std::move(column));
  // A row too short to reach index needs no new cell: its missing cells already read as empty.
  for (ListViewRow& row : rows_)
    if ((int)row.cells.size() > index) row.cells.insert(row.cells.begin() + index, std::u16string());
  return index;
}

bool ListViewModel::DeleteColumn(int column) {
  if (!ValidColumn(column)) return false;
  columns_.erase(columns_.begin() + column);
  for (ListViewRow& row : rows_)
    if ((int)row.cells.size() > column) row.cells.erase(row.cells.begin() + column);
  return true;
}

int ListViewModel::InsertRow(int index, ListViewRow row) {
  if (index < 0) return -1;
  index = std::min(index, RowCount());
  rows_.insert(rows_.begin() + index, std::move(row));
  return index;
}

void ListViewModel::DeleteAllRows() {
  for (ListViewRow& row : rows_) spare_.push_back(std::move(row));
  rows_.clear();
}

ListViewRow ListViewModel::SpareRow() {
  if (spare_.empty()) return ListViewRow();
  ListViewRow row = std::move(spare_.back());
  spare_.pop_back();
  for (std::u16string& cell : row.cells) cell.clear();
  row.lParam = 0;
  row.state = 0;
  return row;
}

bool ListViewModel::DeleteRow(int row) {
  if (!ValidRow(row)) return false;
  rows_.erase(rows_.begin() + row);
  return true;
}

const std::u16string& ListViewModel::Text(int row, int column) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::u16string empty;
  if (!ValidRow(row) || column < 0 || column >= (int)rows_[row].cells.size()) return empty;
  return rows_[row].cells[column];
}

bool ListViewModel::SetText(int row, int column, std::u16string_view text) {
  // Column 0 always exists as the item's own label, even before a column is added.
  if (!ValidRow(row) || column < 0 || (column > 0 && column >= ColumnCount())) return false;
  std::vector<std::u16string>& cells = rows_[row].cells;
  // Grows the row only on demand; writing column 3 of a one-cell row leaves cells 1 and 2 empty.
  if ((int)cells.size() <= column) cells.resize(column + 1);
  cells[column].assign(text);
  return true;
}

int ListViewModel::NextRow(int start, UINT flags) const {
  // These LVNI_* bits have the same values as their LVIS_* counterparts, so they compare directly
  // with state. With none set, want is 0 and every row matches.
  const UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED | LVNI_CUT | LVNI_DROPHILITED);
  auto matches = [&](int r) { return (rows_[r].state & want) == want; };
  if (flags & LVNI_ABOVE) {
    for (int r = std::min(start, RowCount()) - 1; r >= 0; r--)
      if (matches(r)) return r;
    return -1;
  }
  for (int r = std::max(start + 1, 0); r < RowCount(); r++)
    if (matches(r)) return r;
  return -1;
}

int ListViewModel::ColumnLeft(int column) const {
  int x = 0;
  for (int c = 0; c < column && c < ColumnCount(); c++) x += columns_[c].width;
  return x;
}

int ListViewModel::TotalWidth() const { return ColumnLeft(ColumnCount()); }

RECT ListViewModel::RowRect(const ListViewLayout& layout, int row) const {
  // Rows scrolled off above the first shown one get a top smaller than headerHeight.
  const int top = layout.headerHeight + (row - layout.top) * layout.rowHeight;
  return RECT{0, top, std::max(TotalWidth(), 0), top + layout.rowHeight};
}

RECT ListViewModel::CellRect(const ListViewLayout& layout, int row, int column) const {
  RECT r = RowRect(layout, row);
  if (column < ColumnCount()) {
    r.left = ColumnLeft(column);
    r.right = r.left + columns_[column].width;
  }
  return r;
}

ListViewModel::Hit ListViewModel::HitTest(const ListViewLayout& layout, POINT pt) const {
  if (pt.y < layout.headerHeight) return {-1, -1, (UINT)LVHT_ABOVE};
  if (pt.x < 0) return {-1, -1, (UINT)LVHT_TOLEFT};
  // With header 20, row height 16 and top 3, y 55 gives 3 + 35 / 16 = row 5.
  const int row = layout.top + (pt.y - layout.headerHeight) / std::max(1, layout.rowHeight);
  if (row >= RowCount()) return {-1, -1, (UINT)(pt.y >= layout.height ? LVHT_BELOW : LVHT_NOWHERE)};
  if (pt.x >= TotalWidth()) return {-1, -1, (UINT)LVHT_NOWHERE};
  int column = 0;
  while (column + 1 < ColumnCount() && pt.x >= ColumnLeft(column + 1)) column++;
  return {row, column, (UINT)LVHT_ONITEMLABEL};
}

int ListViewRowsPerPage(const ListViewLayout& layout) {
  const int space = layout.height - layout.headerHeight;
  if (space <= 0) return 0;
  return std::max(1, space / std::max(1, layout.rowHeight));
}

int ListViewMaxTop(const ListViewLayout& layout, int rowCount) {
  // Height 100, header 20 and row height 18 fit 4 rows, so 10 rows give 6.
  return std::max(0, rowCount - ListViewRowsPerPage(layout));
}
