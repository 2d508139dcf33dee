// The notes block: the serialized form of an ink control's notes, the bytes
// the appointment store keeps as BodyInk. Pure code, apart from any window.
//
// Layout (little-endian):
//   "TINK"                 magic
//   u16  version           1
//   u32  text length       UTF-16 code units, then the units
//   u32  stroke count      then per stroke: u32 point count (at least 1),
//                          then the points as i16 x, i16 y (page units)
//   u32  CRC-32            of every byte before it
// Decoding checks every length against the bytes that are left before it
// reads, and takes a block only when it ends exactly after its checksum, so
// every block it takes re-encodes to the same bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Page units: 1/192 inch from the page's top left (a pixel of a 192-dpi
// screen at 100 % zoom), so notes keep their size on any screen.
constexpr int kInkPageDpi = 192;

struct InkPoint {
  int16_t x = 0, y = 0;
  bool operator==(const InkPoint&) const = default;
};
using InkStroke = std::vector<InkPoint>;

struct InkContent {
  std::u16string text;  // typed text, lines broken by "\r\n"
  std::vector<InkStroke> strokes;
  bool operator==(const InkContent&) const = default;
};

constexpr uint16_t kInkBlockVersion = 1;

// The block of content (the bytes as a string, as the store keeps them).
// Strokes without points are left out.
std::string EncodeInkBlock(const InkContent& content);
// FALSE for anything that is not a whole, undamaged block of this version;
// out is then left empty.
bool DecodeInkBlock(const void* data, size_t size, InkContent* out);
