// Stores the colour TBX_CATEGORY_COLOR (0x00BBGGRR, decimal) for the
// category label TBX_CATEGORY in the device's settings volume, as the
// Category page's apply would.
#include <cstdlib>

#include "platform/base/wstr.h"
#include "platform/user/user.h"
#include "settings/category_props.h"

int WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  const char* label = std::getenv("TBX_CATEGORY");
  const char* color = std::getenv("TBX_CATEGORY_COLOR");
  if (!label || !color) return 1;
  CategoryProps props = {};
  WStrCopy(props.label, kCategoryLabelChars, Utf8ToWide(label).c_str());
  props.color = (COLORREF)std::strtoul(color, nullptr, 10);
  return saveCategoryProps(props) == 1 ? 0 : 1;
}
