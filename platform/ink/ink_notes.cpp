/*
 * Keeps text, strokes and their stored block in step: changes only mark the block stale, and
 * Block() encodes it again when asked.
 */
#include "platform/ink/ink_notes.h"

void InkNotes::AddStroke(InkStroke stroke) {
  if (stroke.empty()) return;
  strokes_.push_back(std::move(stroke));
  Changed();
}

void InkNotes::SetText(std::u16string_view text) {
  text_.SetText(text);
  Changed();
}

bool InkNotes::Load(const void* data, size_t size) {
  if (!data) size = 0;
  InkContent content;
  const bool read = DecodeInkBlock(data, size, &content);
  text_.SetText(content.text);
  strokes_ = std::move(content.strokes);
  // The bytes are kept even when decoding failed, and marked valid, so Block() returns them
  // instead of encoding the empty notes.
  block_.assign(size ? (const char*)data : "", size);
  blockValid_ = true;
  return read || size == 0;
}

void InkNotes::Clear() { Load(nullptr, 0); }

const std::string& InkNotes::Block() {
  if (!blockValid_) {
    if (text_.Text().empty() && strokes_.empty()) block_.clear();
    else block_ = EncodeInkBlock(InkContent{text_.Text(), strokes_});
    blockValid_ = true;
  }
  return block_;
}
