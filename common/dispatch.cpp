/*
 * Looks a message up by linear search, so with duplicate rows only the first runs, and its result
 * passes through unchanged.
 */
#include "common/dispatch.h"

LRESULT Dispatch(std::span<const MessageRow> table, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 WNDPROC otherwise) {
  for (const MessageRow& row : table)
    if (row.message == message) return row.handler(window, message, wParam, lParam);
  return otherwise ? otherwise(window, message, wParam, lParam) : 0;
}
