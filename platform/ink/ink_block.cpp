/*
 * Turns ink notes into a self-checking byte string and back. Encoding appends the fields in order
 * and ends with a checksum over what it has written. Decoding works from the outside in: size and
 * magic first, then the checksum at the tail, and only then version, text and strokes, through a
 * Reader that shrinks as it goes. A failure at any step leaves the caller's content empty, so
 * half-read notes never get out.
 */
#include "platform/ink/ink_block.h"

#include <array>

namespace {

constexpr char kMagic[4] = {'T', 'I', 'N', 'K'};
// magic, version, text length, stroke count, checksum
constexpr size_t kSmallestBlock = 4 + 2 + 4 + 4 + 4;

// The table is built once, on the first call, with an entry for each byte value, so an input byte
// costs one lookup instead of eight bit steps.
uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t c = i;
      for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; i++) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutU16(std::string* out, uint16_t v) {
  out->push_back((char)(v & 0xFF));
  out->push_back((char)(v >> 8));
}

void PutU32(std::string* out, uint32_t v) {
  PutU16(out, (uint16_t)(v & 0xFFFF));
  PutU16(out, (uint16_t)(v >> 16));
}

// Reads forward through the bytes; every read first checks what is left.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
  size_t Left() const { return left_; }
  bool U16(uint16_t* v) {
    if (left_ < 2) return false;
    *v = (uint16_t)(p_[0] | (p_[1] << 8));
    p_ += 2;
    left_ -= 2;
    return true;
  }
  bool U32(uint32_t* v) {
    uint16_t low, high;
    if (left_ < 4 || !U16(&low) || !U16(&high)) return false;
    *v = low | ((uint32_t)high << 16);
    return true;
  }

 private:
  const uint8_t* p_;
  size_t left_;
};

bool Parse(Reader& r, InkContent* out) {
  uint32_t textLength;
  // Dividing what is left, rather than doubling the length, cannot overflow: with 10 bytes left a
  // length of 5 passes and 6 fails, before resize allocates anything.
  if (!r.U32(&textLength) || textLength > r.Left() / 2) return false;
  out->text.resize(textLength);
  for (char16_t& c : out->text) {
    uint16_t unit;
    if (!r.U16(&unit)) return false;
    c = (char16_t)unit;
  }
  uint32_t strokeCount;
  // A stroke takes at least its count and one point.
  if (!r.U32(&strokeCount) || strokeCount > r.Left() / 8) return false;
  out->strokes.resize(strokeCount);
  for (InkStroke& stroke : out->strokes) {
    uint32_t pointCount;
    // A stroke of no points is refused because the encoder never writes one, and the editor's
    // StrokeBounds reads the first point unchecked.
    if (!r.U32(&pointCount) || pointCount == 0 || pointCount > r.Left() / 4) return false;
    stroke.resize(pointCount);
    for (InkPoint& point : stroke) {
      uint16_t x, y;
      if (!r.U16(&x) || !r.U16(&y)) return false;
      point.x = (int16_t)x;
      point.y = (int16_t)y;
    }
  }
  return r.Left() == 0;
}

}  // namespace

std::string EncodeInkBlock(const InkContent& content) {
  std::string out(kMagic, sizeof kMagic);
  PutU16(&out, kInkBlockVersion);
  PutU32(&out, (uint32_t)content.text.size());
  for (char16_t c : content.text) PutU16(&out, (uint16_t)c);
  // Counts just the strokes that the loop below writes; counting empty ones too would make Parse
  // look for strokes that are not there.
  uint32_t strokes = 0;
  for (const InkStroke& s : content.strokes) strokes += s.empty() ? 0 : 1;
  PutU32(&out, strokes);
  for (const InkStroke& s : content.strokes) {
    if (s.empty()) continue;
    PutU32(&out, (uint32_t)s.size());
    for (const InkPoint& p : s) {
      PutU16(&out, (uint16_t)p.x);
      PutU16(&out, (uint16_t)p.y);
    }
  }
  PutU32(&out, Crc32((const uint8_t*)out.data(), out.size()));
  return out;
}

bool DecodeInkBlock(const void* data, size_t size, InkContent* out) {
  *out = InkContent{};
  if (!data || size < kSmallestBlock) return false;
  const uint8_t* bytes = (const uint8_t*)data;
  for (size_t i = 0; i < sizeof kMagic; i++)
    if (bytes[i] != (uint8_t)kMagic[i]) return false;
  // The last four bytes are the checksum, so the smallest block, 18 bytes, has a body of 14.
  const size_t body = size - 4;
  Reader tail(bytes + body, 4);
  uint32_t crc = 0;
  if (!tail.U32(&crc) || crc != Crc32(bytes, body)) return false;
  Reader r(bytes + sizeof kMagic, body - sizeof kMagic);
  uint16_t version;
  if (!r.U16(&version) || version != kInkBlockVersion || !Parse(r, out)) {
    *out = InkContent{};
    return false;
  }
  return true;
}
