// The notes an ink editor holds: the typed text with its caret and
// selection, the written strokes, and the block they travel in. A loaded
// block is kept byte for byte until the notes change, so notes the control
// cannot read, or has not touched, go back to the store exactly as they came.
// Pure: no window.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/edit_text.h"
#include "platform/ink/ink_block.h"

class InkNotes {
 public:
  const EditText& Text() const { return text_; }
  // For caret and selection moves and for edits; after an edit, Changed().
  EditText& Edit() { return text_; }
  const std::vector<InkStroke>& Strokes() const { return strokes_; }

  void AddStroke(InkStroke stroke);
  // Replaces the typed text (caret at the start); the strokes stay.
  void SetText(std::u16string_view text);
  // The text or strokes changed: the block is made afresh.
  void Changed() { blockValid_ = false; }

  // Takes a block (none: empty notes). FALSE when it is not one this
  // control reads: the notes are then empty and the bytes are kept as the block.
  bool Load(const void* data, size_t size);
  void Clear();

  // The bytes to store: none for empty notes.
  const std::string& Block();

 private:
  EditText text_;
  std::vector<InkStroke> strokes_;
  std::string block_;
  bool blockValid_ = true;
};
