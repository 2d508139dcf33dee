// The object store's category database keeps, beside each label, how many
// appointments, tasks and contacts carry it; the device's programs read the
// counts before they remove a label. The store brings them up to date after
// every write of an appointment or a contact.
#pragma once
#include <string>
#include <vector>

#include "platform/pim/pim_db.h"

namespace pim {

// The labels of a categories text: pieces between commas and line feeds,
// spaces around them removed, empty pieces and repeats left out.
std::vector<std::u16string> CategoryLabelsOf(const std::u16string& text);

// Recounts these labels and writes the appointment and contact counts into
// their records of the category database (when it has them). The task count
// is left as stored: this store keeps no tasks.
void UpdateCategoryCounts(PimDb& db, const std::vector<std::u16string>& labels);

}  // namespace pim
