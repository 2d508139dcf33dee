// A calendar file read by libical within the size caps, remembering the
// lines its events came from so that bad input can be named by its line.
#pragma once
#include <libical/ical.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ical/ical.h"

namespace ical {

class CalendarText {
 public:
  CalendarText() = default;
  ~CalendarText();
  CalendarText(const CalendarText&) = delete;
  CalendarText& operator=(const CalendarText&) = delete;

  // Reads text; false with the line for input that is not iCalendar, a
  // line libical cannot read, a file that ends inside a component, or a
  // file past a size cap.
  bool Read(std::string_view text, ParseError* error);

  const std::vector<icalcomponent*>& calendars() const { return calendars_; }
  // The first line of the index-th VEVENT of the file.
  long EventLine(size_t index) const;
  // The line within that event of a property (by name) whose text holds
  // value: where a bad value sits. The event's first line when none does.
  long PropertyLine(size_t index, const char* name, const std::string& value) const;

 private:
  struct Lines {
    long first = 0, last = 0;
  };
  std::string_view text_;
  std::vector<size_t> lineStarts_;  // offset of each line of the file
  std::vector<icalcomponent*> calendars_;
  std::vector<Lines> events_;
};

}  // namespace ical
