// The picker's rules without its window: the category list it shows, the
// alphabet bar's cells and letters, and the comma-joined results.
#include "editor/picker_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/local_heap.h"
#include "platform/base/wstr.h"

namespace {

std::vector<std::string> Build(const std::vector<const char16_t*>& device, const char16_t* categories) {
  std::vector<CategoryLabel> labels(device.size() + 1);
  for (size_t i = 0; i < device.size(); i++) WStrCopy(labels[i], kCategoryLabelChars, device[i]);
  int32_t count = 0;
  CategoryLabel* list = BuildCategoryList(labels.data(), (int32_t)device.size(), categories, &count);
  std::vector<std::string> out;
  for (int32_t i = 0; i < count; i++) out.push_back(WideToUtf8(list[i]));
  delete[] list;
  return out;
}

TEST(PickerRules, TheCategoryListIsTheDevicesThenTheAppointmentsOwnWithoutCopies) {
  EXPECT_EQ(Build({u"B", u"H"}, u"H, Trip"), (std::vector<std::string>{"B", "H", "Trip"}));
  EXPECT_EQ(Build({u"B", u"B"}, nullptr), (std::vector<std::string>{"B"}));
  EXPECT_EQ(Build({}, u" A ,,\nb\n A label of thirty-five characters."),
            (std::vector<std::string>{"A", "b", "A label of thirty-five charac"}));
  EXPECT_EQ(Build({u"Work"}, u"work"), (std::vector<std::string>{"Work", "work"}));  // exact copies only
  EXPECT_TRUE(Build({}, u"").empty());
}

TEST(PickerRules, AlphabetCellsAndLetters) {
  // Cells 26 wide every 27 pixels (240 / 9): the gap counts to the cell before it.
  const std::pair<int, int> cells[] = {{-1, -1}, {0, 0}, {26, 0}, {27, 1}, {215, 7}, {216, 8}, {242, 8}, {243, -1}};
  for (const auto& [x, cell] : cells) EXPECT_EQ(AlphabetCellAt(x, 26), cell) << x;

  // The same cell moves on through its three letters; another starts at its first.
  const struct {
    int cell;
    char letter;
  } taps[] = {{0, '#'}, {0, 'a'}, {0, 'b'}, {0, '#'}, {8, 'x'}, {8, 'y'}, {1, 'c'}, {8, 'x'}};
  int last = -1, index = 0;
  for (const auto& t : taps) {
    EXPECT_EQ(ChooseAlphabetLetter(t.cell, last, &index), t.letter);
    last = t.cell;
  }

  const struct {
    const char16_t* text;
    char16_t letter;
    bool starts;
  } words[] = {{u"apple", u'a', true}, {u"Apple", u'a', true}, {u"banana", u'a', false}, {u"9 Lives", u'#', true},
               {u"(x)", u'#', true},   {u"Zulu", u'#', false},  {u"Ёлка", u'#', false},   {u"Émile", u'#', false},
               {u"", u'#', false},     {u"", u'a', false}};
  for (const auto& w : words) EXPECT_EQ(StartsWithLetter(w.text, w.letter), w.starts) << WideToUtf8(w.text);
}

TEST(PickerRules, ResultsAreJoinedWithCommas) {
  WCHAR* text = nullptr;
  for (const char16_t* piece : {u"Holiday", u"Trip Plan", u"B"}) ASSERT_TRUE(AppendJoined(&text, piece));
  EXPECT_EQ(WideToUtf8(text), "Holiday,Trip Plan,B");
  LocalFree(text);
}

}  // namespace
