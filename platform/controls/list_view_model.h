// The content of a report-mode list view — columns, rows of cell texts,
// item parameters and states — and its geometry: row and cell rectangles,
// hit tests, rows per page. Pure, so it tests without a window.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

struct ListViewColumn {
  std::u16string text;
  int width = 0;
  int fmt = 0;  // LVCFMT_*
};

struct ListViewRow {
  std::vector<std::u16string> cells;  // one per column; missing cells are empty
  LPARAM lParam = 0;
  UINT state = 0;                     // LVIS_*
};

// Where things are, in client coordinates.
struct ListViewLayout {
  int headerHeight = 0;  // 0 without a header
  int rowHeight = 1;
  int top = 0;           // first shown row
  int width = 0;         // client width without the scroll bar
  int height = 0;        // client height
};

class ListViewModel {
 public:
  int ColumnCount() const { return (int)columns_.size(); }
  int RowCount() const { return (int)rows_.size(); }
  bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
  bool ValidColumn(int column) const { return column >= 0 && column < ColumnCount(); }
  const ListViewColumn& Column(int column) const { return columns_[column]; }
  ListViewColumn& Column(int column) { return columns_[column]; }
  const ListViewRow& Row(int row) const { return rows_[row]; }
  ListViewRow& Row(int row) { return rows_[row]; }

  // index past the end appends; returns the index or -1.
  int InsertColumn(int index, ListViewColumn column);
  bool DeleteColumn(int column);
  int InsertRow(int index, ListViewRow row);
  bool DeleteRow(int row);
  // Empties the list, keeping its rows for SpareRow.
  void DeleteAllRows();
  // A row to fill and insert: one of those the list had before it was last
  // emptied (texts cleared, their room kept), or a new one. A list emptied and
  // filled again allocates little.
  ListViewRow SpareRow();

  const std::u16string& Text(int row, int column) const;
  bool SetText(int row, int column, std::u16string_view text);

  // LVM_GETNEXTITEM: the first row after `start` (-1: from the first) whose
  // state has every LVIS_* bit that flags names (LVNI_ABOVE/BELOW search up or down).
  int NextRow(int start, UINT flags) const;

  // Cell and row rectangles; code is LVIR_*. Column 0's LVIR_BOUNDS cell is the whole row.
  RECT RowRect(const ListViewLayout& layout, int row) const;
  RECT CellRect(const ListViewLayout& layout, int row, int column) const;
  int ColumnLeft(int column) const;
  int TotalWidth() const;
  // Row and column under a client point: row -1 with flags LVHT_NOWHERE,
  // LVHT_ABOVE or LVHT_BELOW when none; column -1 right of the last column.
  struct Hit {
    int row;
    int column;
    UINT flags;
  };
  Hit HitTest(const ListViewLayout& layout, POINT pt) const;

 private:
  std::vector<ListViewColumn> columns_;
  std::vector<ListViewRow> rows_;
  std::vector<ListViewRow> spare_;
};

// Whole rows that fit below the header (at least 1 when any space is left).
int ListViewRowsPerPage(const ListViewLayout& layout);
// The largest first row that still fills the page.
int ListViewMaxTop(const ListViewLayout& layout, int rowCount);
