// The colour scheme: 38 colour items in five groups, addressed by index,
// stored as the registry values "itemcolor" + n. The renderer thread reads
// the colours, so each is a whole-word atomic.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/base/types.h"

constexpr int kItemColorCount = 38;
constexpr int kItemColorGroupCount = 5;
constexpr int kAllItemColorGroups = 1000;
constexpr int kItemColorNameChars = 40;

extern std::atomic<int32_t> itemColors[kItemColorCount];
extern const WCHAR itemColorNames[kItemColorCount][kItemColorNameChars];
extern const COLORREF kDefaultItemColors[kItemColorCount];
extern const WCHAR* const kItemColorGroupNames[kItemColorGroupCount];
extern const int kItemColorGroupSizes[kItemColorGroupCount];  // 14, 9, 9, 4, 2

// Index of the group's first item.
int FirstItemOfGroup(int group);
// The group's items (all 38 for kAllItemColorGroups) to their defaults.
void resetItemColors(int group);
// Defaults, then every stored "itemcolor%d".
void loadItemColors();

void rgbToHsl(COLORREF color, double* hue, double* saturation, double* lightness);
COLORREF hslToRgb(double hue, double saturation, double lightness);
