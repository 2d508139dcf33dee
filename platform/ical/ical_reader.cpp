/*
 * Checks the whole text for size and NUL bytes, then lets libical parse it line by line and keeps
 * the calendars that come back. The first pass notes where each physical line starts, the second
 * the line span of each VEVENT, and the two lookups turn those into line numbers for messages.
 * Read appends to the members without clearing them, so it is meant for one call per object. The
 * text is held as a view, so the caller's buffer must outlive the lookups.
 */
#include "platform/ical/ical_reader.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace ical {
namespace {

// libical pulls the text a piece at a time; each piece is at most one line.
struct Feed {
  std::string_view text;
  size_t at = 0;
  long line = 0;  // the line of the last piece given
  bool inLine = false;
};

// Leaves room for the closing NUL, so a line longer than the buffer goes out in parts: with size
// 80, 200 bytes become 79, 79 and 42. inLine keeps the count from rising on the later parts.
char* NextPiece(char* out, size_t size, void* data) {
  Feed* f = (Feed*)data;
  if (f->at >= f->text.size() || size < 2) return nullptr;
  size_t end = f->text.find('\n', f->at);
  end = end == std::string_view::npos ? f->text.size() : end + 1;
  const size_t n = std::min(end - f->at, size - 1);
  std::memcpy(out, f->text.data() + f->at, n);
  out[n] = '\0';
  if (!f->inLine) f->line++;
  f->at += n;
  f->inLine = f->at < end;
  return out;
}

std::string Quoted(const char* line) {
  std::string text(line, strnlen(line, 80));
  return "\"" + text + (std::strlen(line) > 80 ? "...\"" : "\"");
}

// A well-formed line whose property name libical does not know (a newer
// standard's, or a misspelt one): it is left out, not refused.
bool UnknownProperty(const char* line) {
  size_t n = 0;
  while (std::isalnum((unsigned char)line[n]) || line[n] == '-') n++;
  if (n == 0 || (line[n] != ';' && line[n] != ':') || !std::strchr(line + n, ':')) return false;
  return icalproperty_string_to_kind(std::string(line, n).c_str()) == ICAL_NO_PROPERTY;
}

// The component name of a BEGIN: or END: line, or "".
std::string Tag(const char* line, const char* word) {
  // Case is ignored and trailing white space dropped, so "begin:vevent\r\n" with BEGIN: gives
  // "VEVENT".
  const size_t n = std::strlen(word);
  if (strncasecmp(line, word, n) != 0) return "";
  std::string name = line + n;
  while (!name.empty() && std::isspace((unsigned char)name.back())) name.pop_back();
  for (char& c : name) c = (char)std::toupper((unsigned char)c);
  return name;
}

}  // namespace

// The calendars belong to this object, so pointers taken from calendars() end with it.
CalendarText::~CalendarText() {
  for (icalcomponent* c : calendars_) icalcomponent_free(c);
}

bool CalendarText::Read(std::string_view text, ParseError* error) {
  text_ = text;
  auto fail = [&](long line, const std::string& message) {
    error->line = line;
    error->message = message;
    return false;
  };
  if (text.size() > kMaxFileBytes) return fail(0, "the file is larger than 64 MiB");
  // The caps and the bytes libical cannot take, before it allocates anything.
  size_t logicalBytes = 0, logicalLines = 0;
  // The line cap and the length cap count logical lines: a physical line plus the continuations
  // after it that open with a space or tab. An overlong one is reported at its first physical
  // line.
  long logicalStart = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    lineStarts_.push_back(at);
    const long line = (long)lineStarts_.size();
    const std::string_view piece = text.substr(at, end - at);
    if (piece.find('\0') != std::string_view::npos) return fail(line, "a NUL byte");
    if (piece.empty() || (piece[0] != ' ' && piece[0] != '\t')) {
      logicalBytes = 0;
      logicalStart = line;
      if (++logicalLines > kMaxLines) return fail(line, "more than 1,000,000 lines");
    }
    logicalBytes += piece.size();
    if (logicalBytes > kMaxLineBytes) return fail(logicalStart, "a line longer than 4 MiB");
    at = end;
  }

  icalparser* parser = icalparser_new();
  Feed feed;
  feed.text = text;
  icalparser_set_gen_data(parser, &feed);
  // A line of 0 means nothing has failed yet; once it is set the loop ends.
  ParseError first;
  long pending = 1, topLine = 0;
  int depth = 0;
  std::string topName;
  while (true) {
    const long start = pending;
    char* line = icalparser_get_line(parser, NextPiece);
    pending = feed.line;
    if (!line) break;
    std::string begin = Tag(line, "BEGIN:"), end = Tag(line, "END:");
    if (!end.empty() && depth == 0) {  // libical would only warn
      first = {start, "END:" + end + " without its BEGIN"};
      icalmemory_free_buffer(line);
      break;
    }
    if (!begin.empty()) {
      if (depth++ == 0) {
        topLine = start;
        topName = begin;
      }
      if (begin == "VEVENT") events_.push_back({start, 0});
    } else if (!end.empty()) {
      if (end == "VEVENT" && !events_.empty() && events_.back().last == 0) events_.back().last = start;
      depth--;
    }
    icalcomponent* c = icalparser_add_line(parser, line);
    if (icalparser_get_state(parser) == ICALPARSER_ERROR && !UnknownProperty(line))
      first = {start, Quoted(line) + " cannot be read"};
    icalmemory_free_buffer(line);
    // libical hands over a component once its outermost END closes it, and it is then ours to keep
    // or free.
    if (c && icalcomponent_isa(c) != ICAL_VCALENDAR_COMPONENT) {
      icalcomponent_free(c);
      if (first.line == 0) first = {topLine, "not iCalendar: BEGIN:" + topName + " where BEGIN:VCALENDAR belongs"};
    } else if (c) {
      calendars_.push_back(c);
    }
    if (first.line != 0) break;
  }
  icalparser_free(parser);  // with any component the file left open
  if (depth > 0 && first.line == 0)
    first = {(long)lineStarts_.size(), "the file ends inside BEGIN:" + topName + " of line " + std::to_string(topLine)};
  if (first.line != 0) return fail(first.line, first.message);
  if (calendars_.empty()) return fail(1, "not iCalendar: no BEGIN:VCALENDAR");
  return true;
}

long CalendarText::EventLine(size_t index) const { return index < events_.size() ? events_[index].first : 0; }

long CalendarText::PropertyLine(size_t index, const char* name, const std::string& value) const {
  if (index >= events_.size()) return 0;
  const Lines& e = events_[index];
  const size_t n = std::strlen(name);
  auto piece = [&](long line) {
    const size_t at = lineStarts_[line - 1];
    const size_t end = line < (long)lineStarts_.size() ? lineStarts_[line] : text_.size();
    return text_.substr(at, end - at);
  };
  // Line numbers count from 1 and lineStarts_ from 0, so lineStarts_[line] is the start of the
  // next line.
  const long last = std::min(e.last, (long)lineStarts_.size());
  for (long line = e.first; line <= last; line++) {
    std::string_view first = piece(line);
    // The character after the name must end it, or a longer name with the same beginning would
    // match.
    if (first.size() <= n || strncasecmp(first.data(), name, n) != 0 || (first[n] != ';' && first[n] != ':')) continue;
    // The content line with its folded continuations, unfolded.
    std::string whole(first);
    // Unfolding lets a value split across two lines be found; the answer is still the line where
    // the property begins.
    for (long next = line + 1; next <= last && (piece(next)[0] == ' ' || piece(next)[0] == '\t'); next++) {
      while (!whole.empty() && (whole.back() == '\n' || whole.back() == '\r')) whole.pop_back();
      whole += piece(next).substr(1);
    }
    if (whole.find(value) != std::string::npos) return line;
  }
  return e.first;
}

}  // namespace ical
