// The stored forms of appointments, their exceptions and contacts, as the
// store's objects and its database exchange them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pim/recurrence.h"

namespace pim {

struct RecipientRecord {
  std::u16string name;
  std::u16string address;
};

// The fields an occurrence may change.
struct AppointmentFields {
  std::u16string subject, location, categories, body;
  std::string bodyInk;  // opaque bytes
  double start = 0, end = 0;
  bool allDay = false;
  long busyStatus = 2;  // busy
  long sensitivity = 0;
  bool reminderSet = false;
  long reminderMinutes = 15;
};

struct ExceptionRecord {
  int64_t originalDay = 0;  // the day of the occurrence it replaces
  bool deleted = false;
  AppointmentFields fields;  // the changed occurrence (unused when deleted)
};

struct AppointmentRecord {
  long oid = 0;  // 0 until saved
  std::string uid;  // the calendar-exchange identity: made when first saved (if none), then kept
  AppointmentFields fields;
  long meetingStatus = 0;
  bool recurring = false;
  RecurrenceRule rule;
  std::vector<RecipientRecord> recipients;
  std::vector<ExceptionRecord> exceptions;  // by original day
  bool partialExceptions = false;  // read for one window only: never saved as such
  // Read for a list: the notes, the pattern and the identity are not read
  // (the appointment object reads them when first asked for them).
  bool listed = false;
  bool listedNotes = false;  // listed: the stored notes are not empty
};

struct ContactRecord {
  long oid = 0;
  std::u16string fileAs, company, email1, email2, email3, first, middle, last, categories;
};

// Change kinds of the change log, in the order of the notification messages.
enum ChangeKind { kCreated = 0, kDeleted = 1, kChanged = 2 };

struct ChangeEntry {
  int64_t sequence = 0;
  long oid = 0;
  int folder = 0;
  int kind = 0;
  int64_t origin = 0;  // the writing process's token
};

}  // namespace pim
