// Fills the editor form when it opens: a new appointment from the settings'
// defaults, or a stored appointment, series or occurrence.
#pragma once
#include <cstdint>

// The form's lists: times, status, reminder units and amounts, quick texts.
void FillEditorLists();
void FillNewAppointment();
// 1 when the appointment (or its occurrence on the day shown) was loaded;
// 0 after the message, the form then left empty.
int FillExistingAppointment(int32_t editSeries);
// The categories and attendees fields from the editor state ("No Categories..."
// and "No Attendees..." for none).
void ShowCategories();
void ShowAttendees();
// The flags, the occurs list and the row layout of the loaded form.
void ApplyLoadedState();
