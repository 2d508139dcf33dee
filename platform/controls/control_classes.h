// Registration of each built-in control class (with its dump extension);
// RegisterControlClasses() calls them all.
#pragma once

void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterListViewClass();
void RegisterMonthCalendarClass();
void RegisterDatePickerClass();
void RegisterScrollBarClass();
void RegisterTabControlClass();
void RegisterTrackbarClass();
