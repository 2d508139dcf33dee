// The fields of an event besides its times, both ways: SUMMARY, LOCATION,
// DESCRIPTION (the notes), CATEGORIES, CLASS, TRANSP with the busy status
// desktop calendars write, the first reminder, ORGANIZER and ATTENDEEs.
#pragma once
#include <libical/ical.h>

#include <vector>

#include "platform/pim/records.h"

namespace ical {

// False with the name of the property whose text is not UTF-8.
bool ReadFields(icalcomponent* event, pim::AppointmentFields* fields, const char** badProperty);
bool ReadRecipients(icalcomponent* event, std::vector<pim::RecipientRecord>* recipients,
                    const char** badProperty);

void WriteFields(const pim::AppointmentFields& fields, icalcomponent* event);
void WriteRecipients(const std::vector<pim::RecipientRecord>& recipients, icalcomponent* event);

}  // namespace ical
