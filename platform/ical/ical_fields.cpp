/*
 * Translates an event's texts, people, privacy, busy state and reminder between a libical
 * component and the store's records. ReadFields and ReadRecipients check the texts they keep as
 * UTF-8 and stop at the first bad one with its property name, so their output may be half filled
 * when they return false. WriteFields and WriteRecipients go the other way and report no failure.
 * Both directions share Labels, the busy names and the reminder limit, so changing one of these
 * alters reading and writing together. Start and end times are left to the caller.
 */
#include "platform/ical/ical_fields.h"

#include <strings.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/wstr.h"

namespace ical {
namespace {

const char kBusyProperty[] = "X-MICROSOFT-CDO-BUSYSTATUS";
// The index is the stored busyStatus, so the order is fixed: ReadFields searches the names and
// WriteFields indexes them.
const char* const kBusyNames[4] = {"FREE", "TENTATIVE", "BUSY", "OOF"};

// A reminder further ahead than this is no reminder the device can keep.
constexpr int64_t kMaxReminderMinutes = 366 * 24 * 60;

bool Utf8(const char* text, std::u16string* out) {
  // A null text stands for an absent property and succeeds as empty; malformed text leaves out as
  // it was.
  if (!text) {
    out->clear();
    return true;
  }
  const int32_t length = (int32_t)std::strlen(text);
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // U8_NEXT moves i past a whole code point and sets c negative on a malformed sequence, so
    // nothing is converted until the entire text has passed.
    U8_NEXT(text, i, length, c);
    if (c < 0) return false;
  }
  *out = Utf8ToWide(text);
  return true;
}

std::string Utf8Of(const std::u16string& text) { return WideToUtf8(std::u16string_view(text)); }

// The device's notes break lines with CR LF; iCalendar text with LF.
std::u16string DeviceLines(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); i++) {
    // The look back at the previous character keeps an existing CR LF from growing a second CR.
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

std::string CalendarLines(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == u'\r') {
      out += u'\n';
      // CR LF is taken as one break; a CR standing alone becomes LF as well.
      if (i + 1 < text.size() && text[i + 1] == u'\n') i++;
    } else {
      out += text[i];
    }
  }
  return Utf8Of(out);
}

std::u16string Trimmed(const std::u16string& s) {
  // Only spaces are trimmed. A text of nothing but spaces has no first character to find, which
  // must be caught before substr uses a.
  const size_t a = s.find_first_not_of(u' '), b = s.find_last_not_of(u' ');
  return a == std::u16string::npos ? u"" : s.substr(a, b - a + 1);
}

// The store keeps categories as one comma-separated text.
std::vector<std::u16string> Labels(const std::u16string& text) {
  std::vector<std::u16string> labels;
  size_t i = 0;
  // The bound includes size() so that the label after the last comma is handled too; "a, b,,a"
  // gives a and b.
  while (i <= text.size()) {
    size_t comma = text.find_first_of(u",\n", i);
    if (comma == std::u16string::npos) comma = text.size();
    std::u16string label = Trimmed(text.substr(i, comma - i));
    // Duplicates are compared exactly, so labels that differ in case both stay.
    if (!label.empty() && std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    i = comma + 1;
  }
  return labels;
}

std::string Address(const char* value) {
  if (!value) return "";
  return strncasecmp(value, "mailto:", 7) == 0 ? value + 7 : value;
}

// A recipient from an ATTENDEE or ORGANIZER: the CN is the name.
bool Recipient(icalproperty* p, const char* value, pim::RecipientRecord* out, const char** bad) {
  icalparameter* cn = icalproperty_get_first_parameter(p, ICAL_CN_PARAMETER);
  if (!Utf8(Address(value).c_str(), &out->address) || !Utf8(cn ? icalparameter_get_cn(cn) : nullptr, &out->name))
    return *bad = icalproperty_kind_to_string(icalproperty_isa(p)), false;
  // The name is never left empty when there is an address; WriteRecipients leaves out a CN equal
  // to the address to match.
  if (out->name.empty()) out->name = out->address;
  return true;
}

// Minutes before the start of the first reminder that has them, or -1.
int64_t ReminderMinutes(icalcomponent* event) {
  for (icalcomponent* a = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); a;
       a = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
    icalproperty* p = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
    if (!p) continue;
    const icaltriggertype trigger = icalproperty_get_trigger(p);
    if (!icaltime_is_null_time(trigger.time)) continue;  // at a set time
    icalparameter* related = icalproperty_get_first_parameter(p, ICAL_RELATED_PARAMETER);
    if (related && icalparameter_get_related(related) == ICAL_RELATED_END) continue;
    const icaldurationtype& d = trigger.duration;
    // The parts carry no sign, which is in is_neg. P1DT2H gives (1 * 24 + 2) * 3600 = 93600
    // seconds.
    const int64_t seconds =
        (((int64_t)d.weeks * 7 + d.days) * 24 + d.hours) * 3600 + (int64_t)d.minutes * 60 + d.seconds;
    if (!d.is_neg && seconds > 0) continue;  // after the start
    // Rounds up to whole minutes so the reminder is not later than asked: 90 seconds give (90 +
    // 59) / 60 = 2.
    const int64_t minutes = (seconds + 59) / 60;
    // An alarm too far ahead does not end the search; the next VALARM is tried.
    if (minutes <= kMaxReminderMinutes) return minutes;
  }
  return -1;
}

}  // namespace

bool ReadFields(icalcomponent* event, pim::AppointmentFields* f, const char** bad) {
  std::u16string body;
  if (!Utf8(icalcomponent_get_summary(event), &f->subject)) return *bad = "SUMMARY", false;
  if (!Utf8(icalcomponent_get_location(event), &f->location)) return *bad = "LOCATION", false;
  if (!Utf8(icalcomponent_get_description(event), &body)) return *bad = "DESCRIPTION", false;
  f->body = DeviceLines(body);
  std::u16string categories;
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)) {
    std::u16string value;
    if (!Utf8(icalproperty_get_categories(p), &value)) return *bad = "CATEGORIES", false;
    // The comma before each value lets Labels split across properties as within one; the empty
    // label it makes at the front is dropped.
    categories += u"," + value;
  }
  // Rejoined in one form: the values "Work" and "Home, Work" become "Work, Home".
  std::u16string joined;
  for (const std::u16string& label : Labels(categories)) joined += (joined.empty() ? u"" : u", ") + label;
  f->categories = joined;

  f->sensitivity = 0;
  if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CLASS_PROPERTY)) {
    const icalproperty_class c = icalproperty_get_class(p);
    // Any other CLASS value, known or not, counts as 0.
    f->sensitivity = c == ICAL_CLASS_PRIVATE ? 2 : c == ICAL_CLASS_CONFIDENTIAL ? 3 : 0;
  }

  // Goes from coarse to fine: busy by default, then TRANSP, then the X property, which can also
  // tell tentative and out of office and so must come last.
  f->busyStatus = 2;
  if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_TRANSP_PROPERTY))
    if (icalproperty_get_transp(p) == ICAL_TRANSP_TRANSPARENT) f->busyStatus = 0;
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
    const char* name = icalproperty_get_x_name(p);
    const char* value = icalproperty_get_x(p);
    if (!name || !value || strcasecmp(name, kBusyProperty) != 0) continue;
    // This value has no entry in kBusyNames and is kept as busy.
    if (strcasecmp(value, "WORKINGELSEWHERE") == 0) f->busyStatus = 2;
    // A value that matches no name leaves what TRANSP gave.
    for (long s = 0; s < 4; s++)
      if (strcasecmp(value, kBusyNames[s]) == 0) f->busyStatus = s;
    break;
  }

  const int64_t reminder = ReminderMinutes(event);
  f->reminderSet = reminder >= 0;
  if (reminder >= 0) f->reminderMinutes = (long)reminder;
  return true;
}

bool ReadRecipients(icalcomponent* event, std::vector<pim::RecipientRecord>* out, const char** bad) {
  out->clear();
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
    pim::RecipientRecord r;
    if (!Recipient(p, icalproperty_get_attendee(p), &r, bad)) return false;
    out->push_back(std::move(r));
  }
  // The organizer is one of the people of the meeting, listed first.
  if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ORGANIZER_PROPERTY)) {
    pim::RecipientRecord r;
    if (!Recipient(p, icalproperty_get_organizer(p), &r, bad)) return false;
    bool listed = false;
    // Addresses are compared as exact text. An organizer already among the attendees keeps that
    // place and that record.
    for (const pim::RecipientRecord& a : *out) listed = listed || a.address == r.address;
    if (!listed) out->insert(out->begin(), std::move(r));
  }
  return true;
}

void WriteFields(const pim::AppointmentFields& f, icalcomponent* event) {
  if (!f.subject.empty()) icalcomponent_add_property(event, icalproperty_new_summary(Utf8Of(f.subject).c_str()));
  if (!f.location.empty()) icalcomponent_add_property(event, icalproperty_new_location(Utf8Of(f.location).c_str()));
  if (!f.body.empty())
    icalcomponent_add_property(event, icalproperty_new_description(CalendarLines(f.body).c_str()));
  for (const std::u16string& label : Labels(f.categories))
    icalcomponent_add_property(event, icalproperty_new_categories(Utf8Of(label).c_str()));
  // Both 1 and 2 are written as PRIVATE, so a 1 comes back from ReadFields as 2.
  if (f.sensitivity == 1 || f.sensitivity == 2)
    icalcomponent_add_property(event, icalproperty_new_class(ICAL_CLASS_PRIVATE));
  else if (f.sensitivity == 3)
    icalcomponent_add_property(event, icalproperty_new_class(ICAL_CLASS_CONFIDENTIAL));
  // Keeps the index into kBusyNames in range whatever the record holds.
  const long busy = std::clamp(f.busyStatus, 0L, 3L);
  icalcomponent_add_property(event, icalproperty_new_transp(busy == 0 ? ICAL_TRANSP_TRANSPARENT : ICAL_TRANSP_OPAQUE));
  icalproperty* status = icalproperty_new_x(kBusyNames[busy]);
  icalproperty_set_x_name(status, kBusyProperty);
  icalcomponent_add_property(event, status);
  if (f.reminderSet) {
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description("Reminder"));
    icaltriggertype trigger;
    trigger.time = icaltime_null_time();
    // The trigger is negative because it lies before the start: 15 minutes give -900 seconds. The
    // clamp keeps the product within an int, at most 31622400 seconds.
    trigger.duration = icaldurationtype_from_int(-(int)std::clamp<long>(f.reminderMinutes, 0, kMaxReminderMinutes) * 60);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_component(event, alarm);
  }
}

void WriteRecipients(const std::vector<pim::RecipientRecord>& recipients, icalcomponent* event) {
  for (const pim::RecipientRecord& r : recipients) {
    icalproperty* p = icalproperty_new_attendee(("mailto:" + Utf8Of(r.address)).c_str());
    if (!r.name.empty() && r.name != r.address)
      icalproperty_add_parameter(p, icalparameter_new_cn(Utf8Of(r.name).c_str()));
    icalcomponent_add_property(event, p);
  }
}

}  // namespace ical
