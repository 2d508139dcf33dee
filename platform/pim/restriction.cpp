/*
 * Turns a restriction text into a tree of And, Or and Leaf nodes, tests single items against that
 * tree and derives a range of days from it. ParseRestriction drives a recursive descent over one
 * shared position: Or calls And, And calls Primary, and Primary either descends into parentheses
 * or reads one comparison. A failure at any depth comes back as nullptr, so a caller gets a whole
 * tree or none. Matches and WindowOf walk the finished tree and rely on And and Or nodes having
 * two children, which Join gives them.
 */
#include "platform/pim/restriction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pim {
namespace {

// Keeps a reference to the text, so the text must outlive the parser. pos_ never passes the end of
// the text, and only Number moves it back.
class Parser {
 public:
  Parser(const std::u16string& text, const PropertyInfo* properties, int count)
      : s_(text), props_(properties), count_(count) {}

  std::unique_ptr<RestrictionNode> Parse() {
    auto node = Or(0);
    SkipSpace();
    // Leftover text is a failure: in "[Start] > 5 x" the x matches no keyword, ends the loops and
    // is caught here.
    if (!node || pos_ != s_.size()) return nullptr;
    return node;
  }

 private:
  // Only parentheses add depth: 32 nested ones parse and a 33rd fails, which bounds the recursion
  // through Or, And and Primary.
  static constexpr int kMaxDepth = 32;

  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == u' ' || s_[pos_] == u'\t')) pos_++;
  }

  // A keyword must stand alone: "AND" but not "ANDX".
  bool Keyword(const char16_t* word) {
    SkipSpace();
    size_t n = std::char_traits<char16_t>::length(word);
    if (s_.size() - pos_ < n) return false;
    for (size_t i = 0; i < n; i++) {
      char16_t c = s_[pos_ + i];
      if (c >= u'a' && c <= u'z') c = (char16_t)(c - 32);
      if (c != word[i]) return false;
    }
    // The end of the text also counts as standing alone; the operand missing after it then makes
    // Primary fail.
    if (pos_ + n < s_.size()) {
      char16_t next = s_[pos_ + n];
      if (next != u' ' && next != u'\t' && next != u'[' && next != u'(') return false;
    }
    pos_ += n;
    return true;
  }

  static std::unique_ptr<RestrictionNode> Join(RestrictionNode::Kind kind,
                                               std::unique_ptr<RestrictionNode> a,
                                               std::unique_ptr<RestrictionNode> b) {
    auto node = std::make_unique<RestrictionNode>();
    node->kind = kind;
    node->left = std::move(a);
    node->right = std::move(b);
    return node;
  }

  // Groups to the left, so a OR b OR c becomes (a OR b) OR c. Taking its operands from And makes
  // AND bind tighter: a OR b AND c is a OR (b AND c).
  std::unique_ptr<RestrictionNode> Or(int depth) {
    auto left = And(depth);
    while (left && Keyword(u"OR")) {
      auto right = And(depth);
      if (!right) return nullptr;
      left = Join(RestrictionNode::Or, std::move(left), std::move(right));
    }
    return left;
  }

  std::unique_ptr<RestrictionNode> And(int depth) {
    auto left = Primary(depth);
    while (left && Keyword(u"AND")) {
      auto right = Primary(depth);
      if (!right) return nullptr;
      left = Join(RestrictionNode::And, std::move(left), std::move(right));
    }
    return left;
  }

  std::unique_ptr<RestrictionNode> Primary(int depth) {
    SkipSpace();
    if (pos_ < s_.size() && s_[pos_] == u'(') {
      if (depth >= kMaxDepth) return nullptr;
      pos_++;
      auto inner = Or(depth + 1);
      SkipSpace();
      if (!inner || pos_ >= s_.size() || s_[pos_] != u')') return nullptr;
      pos_++;
      return inner;
    }
    auto node = std::make_unique<RestrictionNode>();
    if (!Comparison(&node->condition)) return nullptr;
    return node;
  }

  bool Comparison(Condition* c) {
    SkipSpace();
    if (pos_ >= s_.size() || s_[pos_] != u'[') return false;
    size_t close = s_.find(u']', pos_);
    if (close == std::u16string::npos) return false;
    // The name is passed with its brackets, which FindProperty strips.
    const PropertyInfo* p = FindProperty(s_.substr(pos_, close - pos_ + 1), props_, count_);
    if (!p) return false;
    pos_ = close + 1;
    c->property = p->id;
    c->type = p->type;
    if (!Operator(&c->op)) return false;
    SkipSpace();
    if (pos_ >= s_.size()) return false;
    // Quoted values go with text properties and unquoted ones with the rest; a mismatch fails here
    // instead of being converted.
    if (s_[pos_] == u'"') return p->type == PropertyType::Text && Quoted(&c->text);
    if (p->type == PropertyType::Text) return false;
    // The operator is already consumed, so this "<" belongs to the value, as in "[Start] >= <100".
    if (s_[pos_] == u'<') {
      if (p->type != PropertyType::Date) return false;
      pos_++;
      SkipSpace();
      c->byDay = true;
    }
    return Number(&c->number);
  }

  bool Operator(CompareOp* op) {
    SkipSpace();
    struct Spelling {
      const char16_t* text;
      CompareOp op;
    };
    // The two-character spellings must come first. If "<" were tried before "<=", "<=5" would
    // leave "=5" behind, which Number refuses.
    static const Spelling kOps[] = {{u"<>", CompareOp::Ne}, {u"<=", CompareOp::Le},
                                    {u">=", CompareOp::Ge}, {u"=", CompareOp::Eq},
                                    {u"<", CompareOp::Lt},  {u">", CompareOp::Gt}};
    for (const Spelling& sp : kOps) {
      std::u16string t(sp.text);
      if (s_.compare(pos_, t.size(), t) == 0) {
        pos_ += t.size();
        *op = sp.op;
        return true;
      }
    }
    return false;
  }

  // Digits with an optional sign and fraction; nothing else.
  bool Number(double* value) {
    size_t begin = pos_;
    std::string digits;
    if (pos_ < s_.size() && (s_[pos_] == u'-' || s_[pos_] == u'+')) digits += (char)s_[pos_++];
    bool any = false, dot = false;
    while (pos_ < s_.size()) {
      char16_t ch = s_[pos_];
      if (ch >= u'0' && ch <= u'9') {
        any = true;
      } else if (ch == u'.' && !dot) {
        dot = true;
      } else {
        break;
      }
      digits += (char)ch;
      pos_++;
    }
    // At least one digit is needed: "5." and ".5" pass, "." does not. The limit of 32 counts the
    // sign and the point too.
    if (!any || digits.size() > 32) {
      pos_ = begin;
      return false;
    }
    *value = std::strtod(digits.c_str(), nullptr);
    return std::isfinite(*value);
  }

  // "text", a doubled quote standing for one.
  bool Quoted(std::u16string* text) {
    // Steps over the opening quote the caller saw. "a""b" yields a"b, "" yields an empty text, and
    // a missing closing quote fails.
    pos_++;
    while (pos_ < s_.size()) {
      char16_t ch = s_[pos_++];
      if (ch != u'"') {
        text->push_back(ch);
        continue;
      }
      if (pos_ < s_.size() && s_[pos_] == u'"') {
        text->push_back(u'"');
        pos_++;
        continue;
      }
      return true;
    }
    return false;
  }

  const std::u16string& s_;
  const PropertyInfo* props_;
  int count_;
  size_t pos_ = 0;
};

// Needs only == and < of T. Texts are ordered by their UTF-16 code units, so case matters.
template <class T>
bool Compare(const T& a, CompareOp op, const T& b) {
  switch (op) {
    case CompareOp::Eq: return a == b;
    case CompareOp::Ne: return !(a == b);
    case CompareOp::Lt: return a < b;
    case CompareOp::Le: return a < b || a == b;
    case CompareOp::Gt: return b < a;
    case CompareOp::Ge: return b < a || a == b;
  }
  return false;
}

}  // namespace

// Strips brackets only when both are there, then looks for an exact, case-sensitive match.
const PropertyInfo* FindProperty(const std::u16string& name, const PropertyInfo* properties,
                                 int count) {
  std::u16string bare = name;
  if (bare.size() >= 2 && bare.front() == u'[' && bare.back() == u']')
    bare = bare.substr(1, bare.size() - 2);
  for (int i = 0; i < count; i++)
    if (bare == properties[i].name) return &properties[i];
  return nullptr;
}

std::unique_ptr<RestrictionNode> ParseRestriction(const std::u16string& text,
                                                  const PropertyInfo* properties, int count) {
  // The length also bounds the tree: each AND or OR in a chain adds a level, and Matches and
  // WindowOf recurse through them.
  if (text.size() > kMaxRestrictionLength) return nullptr;
  return Parser(text, properties, count).Parse();
}

bool Matches(const RestrictionNode& node, const PropertySource& item) {
  switch (node.kind) {
    case RestrictionNode::And:
      return Matches(*node.left, item) && Matches(*node.right, item);
    case RestrictionNode::Or:
      return Matches(*node.left, item) || Matches(*node.right, item);
    case RestrictionNode::Leaf:
      break;
  }
  const Condition& c = node.condition;
  if (c.type == PropertyType::Text) return Compare(item.Text(c.property), c.op, c.text);
  double value = item.Number(c.property);
  // Dropping the time makes 100.75 equal to day 100, so "<= <100" accepts it while "<= 100" does
  // not.
  if (c.byDay) value = std::trunc(value);
  return Compare(value, c.op, c.number);
}

// AND keeps the overlap of both sides and OR the span covering both. With start >= 100 and end <=
// 105, AND gives lo 100 and hi 105, while OR leaves both ends open, since each side bounds only
// one.
DayWindow WindowOf(const RestrictionNode& node, int startProperty, int endProperty) {
  DayWindow w;
  if (node.kind != RestrictionNode::Leaf) {
    DayWindow a = WindowOf(*node.left, startProperty, endProperty);
    DayWindow b = WindowOf(*node.right, startProperty, endProperty);
    if (node.kind == RestrictionNode::And) return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
  }
  const Condition& c = node.condition;
  // A condition on another property says nothing about days, so it leaves the window fully open.
  if (c.property != startProperty && c.property != endProperty) return w;
  // Bounds on the property's whole day; a start day bounds the end day from
  // below and an end day bounds the start day from above. Values far outside
  // the calendar are clamped so the day arithmetic stays in range.
  const double v = std::clamp(c.number, -1.0e7, 1.0e7);
  // Ne sets neither flag, because excluding one value bounds nothing.
  const bool upper = c.op == CompareOp::Lt || c.op == CompareOp::Le || c.op == CompareOp::Eq;
  const bool lower = c.op == CompareOp::Gt || c.op == CompareOp::Ge || c.op == CompareOp::Eq;
  int64_t upperDay = (int64_t)std::floor(v);  // a time compared: its day bounds hold
  int64_t lowerDay = (int64_t)std::floor(v);
  if (c.byDay) {
    // Whole days allow tighter bounds: below 10 means day 9 at most, below 10.5 means day 10 at
    // most, and above 10 means day 11 at least. Without byDay, "< 10" keeps day 10 as its bound,
    // which is wider than the condition itself.
    upperDay = c.op == CompareOp::Lt ? (int64_t)std::ceil(v) - 1 : (int64_t)std::floor(v);
    lowerDay = c.op == CompareOp::Gt ? (int64_t)std::floor(v) + 1 : (int64_t)std::ceil(v);
  }
  // Using an end's bound for the start, and the reverse below, relies on an item not starting
  // after it ends.
  if (upper) w.hi = upperDay;  // start day <= it, for a start's or an end's bound alike
  if (lower) w.lo = lowerDay;  // end day >= it
  return w;
}

}  // namespace pim
