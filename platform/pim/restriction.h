// Restriction texts of the item collections, parsed into a small tree and
// evaluated in the store; the window they imply bounds the index lookups.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pim {

enum class PropertyType { Date, Number, Text };

// The properties one folder's items offer to restrictions and sorting.
struct PropertyInfo {
  const char16_t* name;
  int id;
  PropertyType type;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

struct Condition {
  int property = 0;
  PropertyType type = PropertyType::Number;
  CompareOp op = CompareOp::Eq;
  bool byDay = false;  // a "<serial" value: the property's whole day is compared
  double number = 0;
  std::u16string text;
};

struct RestrictionNode {
  enum Kind { Leaf, And, Or } kind = Leaf;
  Condition condition;
  std::unique_ptr<RestrictionNode> left, right;
};

// Longest text accepted; restrictions are short machine-built phrases.
constexpr size_t kMaxRestrictionLength = 1024;

// nullptr for a text that is not a restriction over these properties.
std::unique_ptr<RestrictionNode> ParseRestriction(const std::u16string& text,
                                                  const PropertyInfo* properties, int count);
// The property of "[Name]" (brackets optional), or nullptr.
const PropertyInfo* FindProperty(const std::u16string& name, const PropertyInfo* properties,
                                 int count);

// What an item offers to evaluation.
class PropertySource {
 public:
  virtual double Number(int property) const = 0;
  virtual std::u16string Text(int property) const = 0;

 protected:
  ~PropertySource() = default;
};

bool Matches(const RestrictionNode& node, const PropertySource& item);

// Bounds every matching item meets: its end day >= lo and its start day
// <= hi. Both may hold with lo > hi (an item running across the days
// between). Start and End are the property ids of the folder's items.
struct DayWindow {
  int64_t lo = INT64_MIN / 2;
  int64_t hi = INT64_MAX / 2;
};
DayWindow WindowOf(const RestrictionNode& node, int startProperty, int endProperty);

}  // namespace pim
