#include "platform/ink/ink_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/ink/ink_notes.h"

namespace {

InkContent Sample() {
  return InkContent{u"Купить хлеб\r\nline two", {{{10, 20}, {30, 40}, {-5, 32767}}, {{7, 7}}}};
}

// Writes v at offset (little-endian), as the format lays out its numbers.
void PutU32At(std::string* block, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; i++) (*block)[offset + i] = (char)((v >> (8 * i)) & 0xFF);
}

// The block's CRC-32 recomputed after a deliberate change, so the decoder's
// length checks, not the checksum, are what must refuse it.
void Reseal(std::string* block) {
  const std::string body = block->substr(0, block->size() - 4);
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : body) {
    crc ^= c;
    for (int k = 0; k < 8; k++) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  PutU32At(block, block->size() - 4, crc ^ 0xFFFFFFFFu);
}

bool Decodes(const std::string& block, InkContent* out) { return DecodeInkBlock(block.data(), block.size(), out); }

TEST(InkBlock, RoundTripsTextAndStrokesExactly) {
  for (const InkContent& content : {Sample(), InkContent{}, InkContent{u"only text", {}}, InkContent{u"", {{{1, 2}}}}}) {
    const std::string block = EncodeInkBlock(content);
    ASSERT_EQ(block.substr(0, 4), "TINK");
    InkContent back;
    ASSERT_TRUE(Decodes(block, &back));
    EXPECT_EQ(back, content);
    EXPECT_EQ(EncodeInkBlock(back), block);
  }
  // magic 4, version 2, text 4 + 2 x 21, strokes 4, (4 + 3 x 4) + (4 + 4), checksum 4
  EXPECT_EQ(EncodeInkBlock(Sample()).size(), 4u + 2 + 4 + 42 + 4 + 16 + 8 + 4);
}

TEST(InkBlock, RefusesForeignDamagedAndOversizedBlocks) {
  const std::string good = EncodeInkBlock(Sample());
  std::string newer = good;
  newer[4] = 2;  // a later version
  Reseal(&newer);
  std::string hugeText = good;
  PutU32At(&hugeText, 6, 0x7FFFFFFF);
  Reseal(&hugeText);
  std::string hugeStrokes = good;
  PutU32At(&hugeStrokes, 10 + 2 * Sample().text.size(), 0xFFFFFFFF);
  Reseal(&hugeStrokes);
  std::string emptyStroke = EncodeInkBlock(InkContent{u"", {{{1, 1}}}});
  PutU32At(&emptyStroke, 14, 0);  // the stroke's point count
  Reseal(&emptyStroke);
  std::string trailing = good.substr(0, good.size() - 4) + "x";
  trailing += "0000";
  Reseal(&trailing);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"foreign bytes", "{\\rtf1 hello}"},
      {"truncated", good.substr(0, good.size() - 1)},
      {"checksum off", good.substr(0, good.size() - 1) + (char)(good.back() ^ 1)},
      {"newer version", newer},
      {"text longer than the block", hugeText},
      {"more strokes than bytes", hugeStrokes},
      {"stroke of no points", emptyStroke},
      {"bytes after the strokes", trailing},
  };
  for (const auto& c : cases) {
    InkContent out{u"stale", {{{1, 1}}}};
    EXPECT_FALSE(Decodes(c.bytes, &out)) << c.what;
    EXPECT_EQ(out, InkContent{}) << c.what;
  }
}

// Damage of every kind the store or a copy could do to a block: none may
// crash or read outside it (the sanitizers watch), every damaged block is
// refused, and whatever is taken re-encodes to exactly the same bytes.
TEST(InkBlock, SeededMutationsNeverCrashAndDamagedBlocksLoadEmpty) {
  std::mt19937 random(20240319);
  auto below = [&](size_t n) { return n ? (size_t)(random() % n) : 0; };
  for (int round = 0; round < 400; round++) {
    InkContent content;
    for (size_t i = below(40); i > 0; i--) content.text += (char16_t)(below(3) ? u'a' + below(26) : 0x400 + below(64));
    content.strokes.resize(below(6));
    for (InkStroke& s : content.strokes) {
      s.resize(1 + below(20));
      for (InkPoint& p : s) p = InkPoint{(int16_t)random(), (int16_t)random()};
    }
    const std::string good = EncodeInkBlock(content);
    InkContent out;
    ASSERT_TRUE(Decodes(good, &out));
    ASSERT_EQ(out, content);

    const std::string cut = good.substr(0, below(good.size()));
    EXPECT_FALSE(Decodes(cut, &out)) << "cut to " << cut.size();

    std::string flipped = good;
    flipped[below(flipped.size())] ^= (char)(1 + below(255));
    EXPECT_FALSE(Decodes(flipped, &out));

    // A count made too large behind a valid checksum: the length checks refuse it.
    std::string oversized = good;
    const size_t counts[] = {6, 10 + 2 * content.text.size()};
    PutU32At(&oversized, counts[below(2)], (uint32_t)random() | 0x10000000u);
    Reseal(&oversized);
    EXPECT_FALSE(Decodes(oversized, &out));

    // Random bytes behind a valid header and checksum: refused or canonical.
    std::string noise = good.substr(0, 6);
    for (size_t i = below(64); i > 0; i--) noise += (char)random();
    noise += "0000";
    Reseal(&noise);
    if (Decodes(noise, &out)) EXPECT_EQ(EncodeInkBlock(out), noise);
    else EXPECT_EQ(out, InkContent{});
  }
}

TEST(InkNotes, KeepsALoadedBlockUntilTheNotesChange) {
  const std::string foreign = "not a block of ours";
  InkNotes notes;
  EXPECT_FALSE(notes.Load(foreign.data(), foreign.size()));
  EXPECT_TRUE(notes.Text().Text().empty());
  EXPECT_TRUE(notes.Strokes().empty());
  EXPECT_EQ(notes.Block(), foreign);  // handed back exactly as it came

  notes.Edit().ReplaceSel(u"new");
  notes.Changed();
  InkContent now;
  ASSERT_TRUE(DecodeInkBlock(notes.Block().data(), notes.Block().size(), &now));
  EXPECT_EQ(now, (InkContent{u"new", {}}));

  const std::string mine = EncodeInkBlock(Sample());
  EXPECT_TRUE(notes.Load(mine.data(), mine.size()));
  EXPECT_EQ(notes.Text().Text(), Sample().text);
  EXPECT_EQ(notes.Text().Caret(), 0);
  EXPECT_EQ(notes.Block(), mine);
  notes.AddStroke({{3, 4}});
  EXPECT_EQ(notes.Strokes().size(), 3u);
  EXPECT_NE(notes.Block(), mine);

  notes.Clear();
  EXPECT_EQ(notes.Block(), "");  // empty notes have no block
  EXPECT_TRUE(notes.Load(nullptr, 0));
  notes.SetText(u"");
  EXPECT_EQ(notes.Block(), "");
}

}  // namespace
