/*
 * Holds the current colour of each item and converts colours to and from hue, saturation and
 * lightness. Names, defaults and current colours are parallel tables under one index, and a group
 * is a run of neighbouring indexes whose start is summed from the sizes before it. Inserting or
 * moving an item therefore means changing the tables and the group sizes together. Loading puts
 * the defaults in first and then reads the registry over them.
 */
#include "settings/item_colors.h"

#include "platform/base/wstr.h"
#include "settings/settings_registry.h"

std::atomic<int32_t> itemColors[kItemColorCount];

// Names repeat between groups, for example "Line color" at 11 and 20, so an item is identified by
// its index and not by its name.
const WCHAR itemColorNames[kItemColorCount][kItemColorNameChars] = {
    u"Month bar background",
    u"Month bar text",
    u"Month header background",
    u"Month header text",
    u"Day header background",
    u"Day header text",
    u"Date text",
    u"Date background 1",
    u"Date background 2",
    u"Today Date background",
    u"Week number text",
    u"Line color",
    u"Off month background",
    u"Off month text",
    u"Header background",
    u"Header text",
    u"'All Day' text",
    u"Appointment text",
    u"Row color 1",
    u"Row color 2",
    u"Line color",
    u"'Location' text color",
    u"Expired appointment text",
    u"Year header background",
    u"Year header text",
    u"Month header background",
    u"Month header text",
    u"Month background 1",
    u"Month background 2",
    u"Day text",
    u"Appointment day text",
    u"Today date background",
    u"Header background",
    u"Header text",
    u"Window background",
    u"Window text",
    u"Window background",
    u"Text Color",
};

// Red is in the lowest byte: 0x39D6FF is red 0xFF, green 0xD6, blue 0x39.
const COLORREF kDefaultItemColors[kItemColorCount] = {
    0x5A5A5A, 0xFFFFFF, 0xFFFFFF, 0xAA0000, 0xB5C6DE, 0x000000, 0x000000, 0xFFFFFF, 0xCEE7E7, 0x39D6FF,
    0x0000F7, 0xAFBCBE, 0x90FFF2, 0x808080,                                                          // Month
    0xA50909, 0xFFFFFF, 0xAA0000, 0x000000, 0xEFDED6, 0xF7FFF7, 0xDEC6B5, 0x0000F7, 0x808080,        // Daily
    0xFFFFFF, 0xAA0000, 0xA50000, 0xFFFFFF, 0xFFFFFF, 0xB5E7E7, 0x000000, 0x0000FF, 0x39D6FF,        // Year
    0xA50000, 0xFFFFFF, 0xFFFFFF, 0x000000,                                                          // Popup Schedule
    0x84FFFF, 0x000000,                                                                              // Popup Notes
};

const WCHAR* const kItemColorGroupNames[kItemColorGroupCount] = {
    u"Month View", u"Daily View", u"Year View", u"Popup Schedule", u"Popup Notes",
};

// The sizes must add up to kItemColorCount (14 + 9 + 9 + 4 + 2 = 38), or a group reset would reach
// the wrong items.
const int kItemColorGroupSizes[kItemColorGroupCount] = {14, 9, 9, 4, 2};

// Group 2 starts at 14 + 9 = 23. A negative group gives 0 and one past the last gives 38, so
// callers must check the range themselves.
int FirstItemOfGroup(int group) {
  int first = 0;
  for (int g = 0; g < group && g < kItemColorGroupCount; g++) first += kItemColorGroupSizes[g];
  return first;
}

void resetItemColors(int group) {
  int first = 0;
  int end = kItemColorCount;
  if (group != kAllItemColorGroups) {
    if (group < 0 || group >= kItemColorGroupCount) return;
    first = FirstItemOfGroup(group);
    end = first + kItemColorGroupSizes[group];
  }
  for (int n = first; n < end; n++) itemColors[n] = (int32_t)kDefaultItemColors[n];
}

void loadItemColors() {
  resetItemColors(kAllItemColorGroups);
  for (int n = 0; n < kItemColorCount; n++) {
    WCHAR name[16];
    wnsprintfW(name, 16, u"itemcolor%d", n);
    getRegDword(name, &itemColors[n]);
  }
}

// All three results lie in 0 to 1. Pure blue, 0xFF0000, has max 1 and min 0: lightness 0.5,
// saturation 1, hue 4 / 6 = 0.667.
void rgbToHsl(COLORREF color, double* hue, double* saturation, double* lightness) {
  const double scale = 0.00392156862745098;  // 1/255
  double r = (color & 0xFF) * scale;
  double g = ((color >> 8) & 0xFF) * scale;
  double b = ((color >> 16) & 0xFF) * scale;
  double max = r > g ? (r > b ? r : b) : (g > b ? g : b);
  double min = r < g ? (r < b ? r : b) : (g < b ? g : b);
  double l = (max + min) * 0.5;
  double h = 0;
  double s = 0;
  // For a grey the channels are equal; hue and saturation stay 0 and the divisions by d are
  // avoided.
  if (max != min) {
    double d = max - min;
    s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
    if (r == max) {
      h = (g - b) / d;
    } else if (g == max) {
      h = 2 + (b - r) / d;
    } else {
      h = 4 + (r - g) / d;
    }
    h = h * (1.0 / 6);
    // Hue is negative when red is largest and blue exceeds green: red 1, green 0, blue 0.5 gives
    // -0.083, wrapped to 0.917.
    if (h < 0) h = h + 1;
  }
  *hue = h;
  *saturation = s;
  *lightness = l;
}

namespace {

// One channel along the hue circle: it climbs from p to q in the first sixth, stays at q up to one
// half, falls back to p by two thirds and stays there. The first two lines wrap the thirds that
// hslToRgb adds or subtracts.
double hueToChannel(double p, double q, double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (6 * h < 1) return p + (q - p) * h * 6;
  if (2 * h < 1) return q;
  if (3 * h < 2) return p + (q - p) * (2.0 / 3 - h) * 6;
  return p;
}

// 0-1 to 0-255 by truncation; out-of-range inputs stay within the byte.
unsigned ChannelByte(double value) {
  // Written as a negation so that NaN also gives 0 instead of reaching the cast.
  if (!(value > 0)) return 0;
  if (value >= 1) return 255;
  return (unsigned)(value * 255) & 0xFF;
}

}  // namespace

COLORREF hslToRgb(double hue, double saturation, double lightness) {
  double r, g, b;
  if (saturation == 0) {
    r = g = b = lightness;
  } else {
    // Hue 0, saturation 1, lightness 0.5 gives q = 1 and p = 0; red, looked up at 1/3, gets q, and
    // the result is 0x0000FF.
    double q = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    double p = 2 * lightness - q;
    r = hueToChannel(p, q, hue + 1.0 / 3);
    g = hueToChannel(p, q, hue);
    b = hueToChannel(p, q, hue - 1.0 / 3);
  }
  return ChannelByte(r) + 256 * ChannelByte(g) + 65536 * ChannelByte(b);
}
