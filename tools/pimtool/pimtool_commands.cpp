#include "tools/pimtool/pimtool_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/base/civil_date.h"
#include "platform/base/local_heap.h"
#include "platform/base/wstr.h"
#include "platform/pim/pimstore.h"
#include "platform/pim/ref.h"
#include "tools/pimtool/pimtool_batch.h"
#include "tools/pimtool/pimtool_categories.h"
#include "tools/pimtool/pimtool_session.h"

namespace {

std::string LinePrefix(int line) { return line ? "line " + std::to_string(line) + ": " : ""; }

// An option that was not given and one given as "" both come out empty; use Has to tell them
// apart.
std::u16string Option(const ParsedOptions& o, const char* name) {
  auto i = o.values.find(name);
  return i == o.values.end() ? u"" : W(i->second);
}

// Ask this before reading o.values[name]: the brackets insert a missing name, and Has would then
// be true for it.
bool Has(const ParsedOptions& o, const char* name) { return o.values.count(name) != 0; }

// One object identifier, the only argument of the command.
bool CheckOid(const std::vector<std::string>& args, const char* command, long* oid, std::string* error) {
  // The upper bound keeps the identifier within 32 bits even where long is wider.
  if (args.size() != 1 || !ParseNumber(args[0], 1, INT32_MAX, oid))
    return *error = std::string(command) + " needs one object identifier", false;
  return true;
}

// Fails when the store has no such object, and also when the object is of another kind and does
// not offer IAppointment. Show and delete report both cases as "no such appointment".
bool FetchAppointment(Session& s, long oid, Ref<IAppointment>* a) {
  Ref<IDispatch> item;
  return SUCCEEDED(s.app->GetItemFromOid(oid, item.out())) &&
         SUCCEEDED(item->QueryInterface(IID_IAppointment, (void**)a->out()));
}

// "Name <address>; Name <address>": each entry a name with its address in
// angle brackets.
bool ParseAttendees(const std::string& text, std::vector<std::pair<std::u16string, std::u16string>>* out) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(at, end - at);
    // Steps over the semicolon. After the last entry at is beyond the end, which stops the loop.
    // "Ann <a>; Bob <b>" splits at 7, so the second entry starts at 8 with a blank that is trimmed
    // from the name. One semicolon at the very end is accepted, as no text follows it.
    at = end + 1;
    const size_t open = entry.find('<');
    // The first < and the last > mark the address, so further brackets between them are taken as
    // part of it.
    const size_t close = entry.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    std::string name = entry.substr(0, open);
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) return false;
    out->push_back({W(name), W(entry.substr(open + 1, close - open - 1))});
  }
  // An empty text has no entries and counts as an error, so --attendees "" is refused.
  return !out->empty();
}

}  // namespace

namespace {

bool CheckOneAdd(const std::vector<std::string>& args, AddRequest* r, std::string* error) {
  ParsedOptions o;
  if (!ParseOptions(args,
                    {"subject", "start", "end", "location", "categories", "body", "attendees", "reminder", "busy",
                     "recur", "interval", "days", "day-of-month", "instance", "month", "until", "count"},
                    {"all-day", "private"}, &o, error))
    return false;
  if (!o.words.empty()) return *error = "unexpected argument " + o.words[0], false;
  r->allDay = Has(o, "all-day");
  r->isPrivate = Has(o, "private");
  r->subject = Option(o, "subject");
  r->location = Option(o, "location");
  r->categories = Option(o, "categories");
  r->body = Option(o, "body");
  // The longest texts the device's programs keep; a longer one is refused
  // rather than cut without a word.
  const struct {
    const char* name;
    const std::u16string& text;
    size_t longest;
  } limits[] = {{"subject", r->subject, 4096}, {"location", r->location, 1024}, {"categories", r->categories, 1024}};
  for (const auto& l : limits)
    if (l.text.size() > l.longest)
      return *error = std::string("--") + l.name + " is longer than " + std::to_string(l.longest) + " characters", false;
  if (Has(o, "attendees") && !ParseAttendees(o.values["attendees"], &r->attendees))
    return *error = "bad --attendees (\"Name <address>; Name <address>\")", false;
  if (!Has(o, "subject")) return *error = "add needs --subject", false;
  if (!Has(o, "start")) return *error = "add needs --start \"YYYY-MM-DD HH:MM\"", false;
  if (!ParseDateTime(o.values["start"], r->allDay, &r->start))
    return *error = "bad --start date \"" + o.values["start"] + "\" (YYYY-MM-DD HH:MM)", false;
  if (Has(o, "end")) {
    if (!ParseDateTime(o.values["end"], r->allDay, &r->end))
      return *error = "bad --end date \"" + o.values["end"] + "\" (YYYY-MM-DD HH:MM)", false;
  } else if (r->allDay) {
    r->end = r->start;
  } else {
    return *error = "add needs --end \"YYYY-MM-DD HH:MM\"", false;
  }
  if (r->allDay) {  // all day from the start day to the end day
    r->start = std::floor(r->start);
    r->end = std::floor(r->end) + 1.0;
  }
  if (r->end < r->start) return *error = "--end is before --start", false;
  if (Has(o, "reminder") && !ParseNumber(o.values["reminder"], 0, 60 * 24 * 365, &r->reminder))
    return *error = "bad --reminder (minutes)", false;
  if (Has(o, "busy") && !ParseNumber(o.values["busy"], 0, 3, &r->busy))
    return *error = "bad --busy (0 free, 1 tentative, 2 busy, 3 out of office)", false;
  if (!Has(o, "recur")) {
    for (const char* n : {"interval", "days", "day-of-month", "instance", "month", "until", "count"})
      if (Has(o, n)) return *error = std::string("--") + n + " needs --recur", false;
    return true;
  }
  struct Kind {
    const char* name;
    long kind;
  };
  static const Kind kKinds[] = {{"daily", olRecursDaily},     {"weekly", olRecursWeekly},
                                {"monthly", olRecursMonthly}, {"monthnth", olRecursMonthNth},
                                {"yearly", olRecursYearly},   {"yearnth", olRecursYearNth}};
  r->recurring = true;
  r->kind = -1;
  for (const Kind& k : kKinds)
    if (o.values["recur"] == k.name) r->kind = k.kind;
  if (r->kind < 0) return *error = "bad --recur (daily, weekly, monthly, monthnth, yearly, yearnth)", false;
  const civil::CivilDate date = civil::CivilFromSerial(civil::DayOf(r->start));
  const int weekday = civil::WeekdayOfSerial(civil::DayOf(r->start));
  r->days = 1L << weekday;
  r->dayOfMonth = date.day;
  r->month = date.month;
  r->instance = std::min(5, (date.day - 1) / 7 + 1);
  if (Has(o, "interval") && !ParseNumber(o.values["interval"], 1, 999, &r->interval))
    return *error = "bad --interval", false;
  if (Has(o, "days") && !ParseDays(o.values["days"], &r->days))
    return *error = "bad --days (Sun,Mon,Tue,Wed,Thu,Fri,Sat)", false;
  if (Has(o, "day-of-month") && !ParseNumber(o.values["day-of-month"], 1, 31, &r->dayOfMonth))
    return *error = "bad --day-of-month (1-31)", false;
  if (Has(o, "instance") && !ParseNumber(o.values["instance"], 1, 5, &r->instance))
    return *error = "bad --instance (1-5, 5 the last)", false;
  if (Has(o, "month") && !ParseNumber(o.values["month"], 1, 12, &r->month))
    return *error = "bad --month (1-12)", false;
  if (Has(o, "until") && Has(o, "count")) return *error = "give --until or --count, not both", false;
  if (Has(o, "until") && !ParseDate(o.values["until"], &r->until))
    return *error = "bad --until date \"" + o.values["until"] + "\" (YYYY-MM-DD)", false;
  if (Has(o, "until") && r->until < std::floor(r->start)) return *error = "--until is before --start", false;
  if (Has(o, "count") && !ParseNumber(o.values["count"], 1, 99999, &r->count))
    return *error = "bad --count", false;
  return true;
}

}  // namespace

// --file is recognised only as the first word; otherwise the words describe one appointment.
// Requests are appended before they are checked, so on false the vector may hold an unfinished one
// and the caller must drop it all.
bool CheckAdd(const std::vector<std::string>& args, std::vector<AddRequest>* requests, std::string* error) {
  if (args.empty() || args[0] != "--file") {
    requests->emplace_back();
    return CheckOneAdd(args, &requests->back(), error);
  }
  if (args.size() != 2) return *error = "add --file takes the file (or -) and nothing else", false;
  std::vector<OptionLine> lines;
  if (!ReadOptionLines(args[1], &lines, error)) return false;
  if (lines.empty()) return *error = "add --file: " + args[1] + " holds no appointment", false;
  for (const OptionLine& line : lines) {
    requests->emplace_back();
    // Kept so that RunAdd can still name the line when the store turns the request down.
    requests->back().line = line.number;
    if (!CheckOneAdd(line.words, &requests->back(), error))
      return *error = "line " + std::to_string(line.number) + ": " + *error, false;
  }
  return true;
}

namespace {

// A new appointment with the request's fields, or nullptr with what failed.
IAppointment* NewAppointment(IPOutlookApp* app, const AddRequest& r, std::string* failure) {
  // Both references release themselves on the early returns. Nothing is saved here; RunAdd saves
  // all the appointments together.
  Ref<IDispatch> item;
  Ref<IAppointment> a;
  *failure = "cannot create an appointment";
  if (FAILED(app->CreateItem(olAppointmentItem, item.out())) ||
      FAILED(item->QueryInterface(IID_IAppointment, (void**)a.out())))
    return nullptr;
  a->put_Subject(Text(r.subject).s);
  a->put_Location(Text(r.location).s);
  a->put_Categories(Text(r.categories).s);
  a->put_Body(Text(r.body).s);
  a->put_Start(r.start);
  a->put_End(r.end);
  a->put_AllDayEvent(r.allDay ? VARIANT_TRUE : VARIANT_FALSE);
  a->put_BusyStatus(r.busy);
  a->put_Sensitivity(r.isPrivate ? olPrivate : olNormal);
  a->put_ReminderSet(r.reminder >= 0 ? VARIANT_TRUE : VARIANT_FALSE);
  if (r.reminder >= 0) a->put_ReminderMinutesBeforeStart(r.reminder);
  // failure is set anew before each stage that can fail, so whichever return is taken leaves the
  // fitting message.
  if (!r.attendees.empty()) {
    *failure = "cannot add the attendees";
    Ref<IRecipients> recipients;
    if (FAILED(a->get_Recipients(recipients.out()))) return nullptr;
    for (const auto& [name, address] : r.attendees) {
      Ref<IRecipient> recipient;
      if (FAILED(recipients->Add(Text(name).s, recipient.out()))) return nullptr;
      recipient->put_Address(Text(address).s);
    }
  }
  if (r.recurring) {
    *failure = "cannot make the recurrence";
    Ref<IRecurrencePattern> p;
    // Asking for the pattern is what turns the appointment into a recurring one.
    if (FAILED(a->GetRecurrencePattern(p.out()))) return nullptr;
    p->put_RecurrenceType(r.kind);
    // The pattern keeps day and time apart. A start of 45355.375 gives the date 45355 and the time
    // 0.375, which is 540 minutes or 09:00.
    p->put_PatternStartDate(std::floor(r.start));
    p->put_StartTime(r.start - std::floor(r.start));
    // Days to minutes. A quarter of an hour is not exact as a binary fraction of a day, so the
    // product may fall just below 15; rounding gives 15 where cutting off could give 14.
    p->put_Duration(std::lround((r.end - r.start) * 1440.0));
    p->put_Interval(r.interval);
    p->put_DayOfWeekMask(r.days);
    p->put_DayOfMonth(r.dayOfMonth);
    p->put_Instance(r.instance);
    p->put_MonthOfYear(r.month);
    // A count or an until of 0 means it was not given; with neither, the series runs on without
    // end. CheckOneAdd has made sure that at most one of them is set.
    p->put_NoEndDate(r.count == 0 && r.until == 0 ? VARIANT_TRUE : VARIANT_FALSE);
    p->put_Occurrences(r.count > 0 ? r.count : -1);
    if (r.until > 0) p->put_PatternEndDate(r.until);
  }
  // Gives the reference to the caller, who must Release it.
  return a.release();
}

}  // namespace

int RunAdd(const std::vector<AddRequest>& requests) {
  Session s;
  if (!s.ok()) return StoreError("cannot open the appointment store");
  struct Made {
    std::vector<IAppointment*> items;
    ~Made() {
      for (IAppointment* a : items) a->Release();
    }
  } made;
  for (const AddRequest& r : requests) {
    std::string failure;
    IAppointment* a = NewAppointment(s.app.get(), r, &failure);
    if (!a) return StoreError(LinePrefix(r.line) + failure);
    made.items.push_back(a);
  }
  size_t refused = requests.size();
  HRESULT hr = PimSaveAppointments(made.items.data(), made.items.size(), &refused);
  if (hr == E_INVALIDARG && refused < requests.size())
    return StoreError(LinePrefix(requests[refused].line) + "the recurrence never falls on a day");
  if (FAILED(hr)) return RefusedWrite("the appointment");
  for (IAppointment* a : made.items) {
    long oid = 0;
    a->get_Oid(&oid);
    std::printf("%ld\n", oid);
  }
  return 0;
}

// Both dates are needed, and a missing one gets the same message as a malformed one. The same day
// twice is a valid range of one day.
bool CheckList(const std::vector<std::string>& args, ListRequest* r, std::string* error) {
  ParsedOptions o;
  if (!ParseOptions(args, {"from", "to"}, {}, &o, error)) return false;
  if (!o.words.empty()) return *error = "unexpected argument " + o.words[0], false;
  if (!Has(o, "from") || !ParseDate(o.values["from"], &r->from)) return *error = "list needs --from YYYY-MM-DD", false;
  if (!Has(o, "to") || !ParseDate(o.values["to"], &r->to)) return *error = "list needs --to YYYY-MM-DD", false;
  if (r->to < r->from) return *error = "--to is before --from", false;
  return true;
}

namespace {

// A month of days at a time, so that memory stays the same for any range.
constexpr double kListWindowDays = 31;

// Prints the items of one query in start order; false when it failed.
bool ListItems(IPOutlookItemCollection* items, const std::string& restriction) {
  Ref<IDispatch> item;
  if (FAILED(items->Find(Text(W(restriction)).s, item.out()))) return false;
  while (item.get()) {
    Ref<IAppointment> a;
    if (SUCCEEDED(item->QueryInterface(IID_IAppointment, (void**)a.out()))) {
      long oid = 0;
      DATE start = 0, end = 0;
      BSTR subject = nullptr;
      a->get_Oid(&oid);
      a->get_Start(&start);
      a->get_End(&end);
      a->get_Subject(&subject);
      std::printf("%ld\t%s\t%s\t%s\n", oid, FormatDateTime(start).c_str(), FormatDateTime(end).c_str(),
                  OneLine(Take(subject)).c_str());
    }
    items->FindNext(item.out());
  }
  return true;
}

}  // namespace

int RunList(const ListRequest& r) {
  Session s;
  if (!s.ok()) return StoreError("cannot open the appointment store");
  Ref<IFolder> calendar;
  Ref<IPOutlookItemCollection> items;
  if (FAILED(s.app->GetDefaultFolder(olFolderCalendar, calendar.out())) || FAILED(calendar->get_Items(items.out())))
    return StoreError("cannot open the calendar");
  items->put_IncludeRecurrences(VARIANT_TRUE);
  items->Sort(Text(u"[Start]").s, VARIANT_FALSE);
  // Window by window: the first lists what touches its days, each later one
  // what starts on its days, so every item comes once and in start order.
  char restriction[96];
  for (double first = r.from; first <= r.to; first += kListWindowDays) {
    const double last = std::min(first + kListWindowDays - 1, r.to);
    std::snprintf(restriction, sizeof restriction, "[%s] >= <%.0f AND [Start] <= <%.0f",
                  first == r.from ? "End" : "Start", first, last);
    if (!ListItems(items.get(), restriction)) return StoreError("the calendar query failed");
  }
  return 0;
}

bool CheckShow(const std::vector<std::string>& args, long* oid, std::string* error) {
  return CheckOid(args, "show", oid, error);
}

namespace {

// Puts the pattern into JSON with the store's own numbers for type and days. The variables start
// at zero because the getters' results are not looked at: a field that cannot be read shows as 0
// or false.
nlohmann::json PatternJson(IRecurrencePattern* p) {
  long kind = 0, occurrences = 0, duration = 0, interval = 0, mask = 0, day = 0, instance = 0, month = 0;
  DATE start = 0, end = 0, startTime = 0, endTime = 0;
  VARIANT_BOOL noEnd = VARIANT_FALSE;
  p->get_RecurrenceType(&kind);
  p->get_PatternStartDate(&start);
  p->get_PatternEndDate(&end);
  p->get_NoEndDate(&noEnd);
  p->get_Occurrences(&occurrences);
  p->get_StartTime(&startTime);
  p->get_EndTime(&endTime);
  p->get_Duration(&duration);
  p->get_Interval(&interval);
  p->get_DayOfWeekMask(&mask);
  p->get_DayOfMonth(&day);
  p->get_Instance(&instance);
  p->get_MonthOfYear(&month);
  nlohmann::json out = {{"type", kind}, {"start", FormatDateTime(start)}, {"end", FormatDateTime(end)},
                        {"noEnd", noEnd != VARIANT_FALSE}, {"occurrences", occurrences},
                        {"startMinute", std::lround(startTime * 1440.0)}, {"endMinute", std::lround(endTime * 1440.0)},
                        {"duration", duration}, {"interval", interval}, {"days", mask}, {"dayOfMonth", day},
                        {"instance", instance}, {"month", month}};
  Ref<IExceptions> exceptions;
  int count = 0;
  nlohmann::json list = nlohmann::json::array();
  // Without an exceptions collection count stays 0, and the output still has an empty array.
  if (SUCCEEDED(p->get_Exceptions(exceptions.out())) && exceptions.get()) exceptions->get_Count(&count);
  // The store's collections count from 1, so the last index is count itself.
  for (int i = 1; i <= count; i++) {
    Ref<IException> e;
    if (FAILED(exceptions->Item(i, e.out()))) continue;
    DATE original = 0;
    VARIANT_BOOL deleted = VARIANT_FALSE;
    e->get_OriginalDate(&original);
    e->get_Deleted(&deleted);
    nlohmann::json entry = {{"original", FormatDateTime(original)}, {"deleted", deleted != VARIANT_FALSE}};
    Ref<IAppointment> changed;
    // An exception without an appointment of its own, such as a deleted day, gets no start, end or
    // subject, so readers of the JSON must expect those keys to be missing.
    if (SUCCEEDED(e->get_AppointmentItem(changed.out())) && changed.get()) {
      DATE s = 0, f = 0;
      BSTR subject = nullptr;
      changed->get_Start(&s);
      changed->get_End(&f);
      changed->get_Subject(&subject);
      entry["start"] = FormatDateTime(s);
      entry["end"] = FormatDateTime(f);
      // Line breaks can stay, unlike in the tables, as JSON escapes them.
      entry["subject"] = U(Take(subject));
    }
    list.push_back(entry);
  }
  out["exceptions"] = list;
  return out;
}

}  // namespace

// Prints the appointment as JSON on a single line.
int RunShow(long oid) {
  Session s;
  if (!s.ok()) return StoreError("cannot open the appointment store");
  Ref<IAppointment> a;
  if (!FetchAppointment(s, oid, &a)) return StoreError("no such appointment");
  // These three read any property of one type through a pointer to its getter. Each starts from an
  // empty value, which is what the output shows if the getter sets nothing.
  auto text = [&](HRESULT (IAppointment::*get)(BSTR*)) {
    BSTR b = nullptr;
    (a.get()->*get)(&b);
    return U(Take(b));
  };
  auto flag = [&](HRESULT (IAppointment::*get)(VARIANT_BOOL*)) {
    VARIANT_BOOL v = VARIANT_FALSE;
    (a.get()->*get)(&v);
    return v != VARIANT_FALSE;
  };
  auto number = [&](HRESULT (IAppointment::*get)(long*)) {
    long v = 0;
    (a.get()->*get)(&v);
    return v;
  };
  DATE start = 0, end = 0;
  a->get_Start(&start);
  a->get_End(&end);
  nlohmann::json out = {{"oid", oid},
                        {"subject", text(&IAppointment::get_Subject)},
                        {"location", text(&IAppointment::get_Location)},
                        {"categories", text(&IAppointment::get_Categories)},
                        {"body", text(&IAppointment::get_Body)},
                        {"start", FormatDateTime(start)},
                        {"end", FormatDateTime(end)},
                        {"allDay", flag(&IAppointment::get_AllDayEvent)},
                        {"busy", number(&IAppointment::get_BusyStatus)},
                        {"sensitivity", number(&IAppointment::get_Sensitivity)},
                        {"reminderSet", flag(&IAppointment::get_ReminderSet)},
                        {"reminderMinutes", number(&IAppointment::get_ReminderMinutesBeforeStart)},
                        {"meetingStatus", number(&IAppointment::get_MeetingStatus)},
                        {"recurring", flag(&IAppointment::get_IsRecurring)}};
  nlohmann::json recipients = nlohmann::json::array();
  Ref<IRecipients> list;
  int count = 0;
  if (SUCCEEDED(a->get_Recipients(list.out())) && list.get()) list->get_Count(&count);
  for (int i = 1; i <= count; i++) {
    Ref<IRecipient> r;
    if (FAILED(list->Item(i, r.out()))) continue;
    BSTR name = nullptr, address = nullptr;
    r->get_Name(&name);
    r->get_Address(&address);
    // Each recipient becomes an array of two strings, the name and then the address.
    recipients.push_back({U(Take(name)), U(Take(address))});
  }
  out["recipients"] = recipients;
  // Asked only of a recurring appointment, because NewAppointment uses this same call to make one
  // recurring. Otherwise the output has no "pattern" key.
  if (out["recurring"]) {
    Ref<IRecurrencePattern> p;
    if (SUCCEEDED(a->GetRecurrencePattern(p.out()))) out["pattern"] = PatternJson(p.get());
  }
  std::printf("%s\n", out.dump().c_str());
  return 0;
}

bool CheckDelete(const std::vector<std::string>& args, long* oid, std::string* error) {
  return CheckOid(args, "delete", oid, error);
}

int RunDelete(long oid) {
  Session s;
  if (!s.ok()) return StoreError("cannot open the appointment store");
  Ref<IAppointment> a;
  if (!FetchAppointment(s, oid, &a)) return StoreError("no such appointment");
  return SUCCEEDED(a->Delete()) ? 0 : RefusedWrite("the delete");
}

bool CheckContacts(const std::vector<std::string>& args, ContactRequest* r, std::string* error) {
  if (args.empty() || (args[0] != "add" && args[0] != "list"))
    return *error = "contacts needs add or list", false;
  ParsedOptions o;
  std::vector<std::string> rest(args.begin() + 1, args.end());
  r->add = args[0] == "add";
  std::vector<std::string> options;
  if (r->add) options = {"file-as", "first", "middle", "last", "company", "email", "email2", "email3", "categories"};
  if (!ParseOptions(rest, options, {}, &o, error)) return false;
  if (!o.words.empty()) return *error = "unexpected argument " + o.words[0], false;
  if (!r->add) return true;
  r->first = Option(o, "first");
  r->middle = Option(o, "middle");
  r->last = Option(o, "last");
  r->company = Option(o, "company");
  r->email1 = Option(o, "email");
  r->email2 = Option(o, "email2");
  r->email3 = Option(o, "email3");
  r->categories = Option(o, "categories");
  if (!CheckLabels(r->categories, error)) return false;
  r->fileAs = Option(o, "file-as");
  if (r->fileAs.empty()) r->fileAs = r->last.empty() ? r->first : r->last + (r->first.empty() ? u"" : u", " + r->first);
  if (r->fileAs.empty()) return *error = "contacts add needs --file-as or a name", false;
  return true;
}

int RunContacts(const ContactRequest& r) {
  Session s;
  if (!s.ok()) return StoreError("cannot open the appointment store");
  if (r.add) {
    Ref<IDispatch> item;
    Ref<IContact> c;
    if (FAILED(s.app->CreateItem(olContactItem, item.out())) || FAILED(item->QueryInterface(IID_IContact, (void**)c.out())))
      return StoreError("cannot create a contact");
    c->put_FileAs(Text(r.fileAs).s);
    c->put_FirstName(Text(r.first).s);
    c->put_MiddleName(Text(r.middle).s);
    c->put_LastName(Text(r.last).s);
    c->put_CompanyName(Text(r.company).s);
    c->put_Email1Address(Text(r.email1).s);
    c->put_Email2Address(Text(r.email2).s);
    c->put_Email3Address(Text(r.email3).s);
    c->put_Categories(Text(r.categories).s);
    // Listed first, so that the save counts the contact under its labels;
    // both in one write, so neither is lost to another writer.
    bool listed = true;
    if (!InOneWrite([&] { return (listed = RegisterLabels(s.app.get(), olFolderContacts, r.categories)) &&
                                 SUCCEEDED(c->Save()); }))
      return listed ? RefusedWrite("the contact") : StoreError("cannot list the labels");
    long oid = 0;
    c->get_Oid(&oid);
    std::printf("%ld\n", oid);
    return 0;
  }
  Ref<IFolder> folder;
  Ref<IPOutlookItemCollection> items;
  if (FAILED(s.app->GetDefaultFolder(olFolderContacts, folder.out())) || FAILED(folder->get_Items(items.out())))
    return StoreError("cannot open the contacts");
  items->Sort(Text(u"[FileAs]").s, VARIANT_FALSE);
  int count = 0;
  items->get_Count(&count);
  for (int i = 1; i <= count; i++) {
    Ref<IDispatch> item;
    Ref<IContact> c;
    if (FAILED(items->Item(i, item.out())) || FAILED(item->QueryInterface(IID_IContact, (void**)c.out()))) continue;
    long oid = 0;
    c->get_Oid(&oid);
    std::string line = std::to_string(oid);
    HRESULT (IContact::*fields[])(BSTR*) = {&IContact::get_FileAs,     &IContact::get_Email1Address,
                                            &IContact::get_CompanyName, &IContact::get_Email2Address,
                                            &IContact::get_Email3Address, &IContact::get_FirstName,
                                            &IContact::get_MiddleName,  &IContact::get_LastName,
                                            &IContact::get_Categories};
    for (auto field : fields) {
      BSTR text = nullptr;
      (c.get()->*field)(&text);
      line += '\t';
      line += OneLine(Take(text));
    }
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
