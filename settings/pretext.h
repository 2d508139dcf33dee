// The quick-text lists "subjectpretext" and "locationpretext" of the settings
// volume: one record per text, read back in ascending case-sensitive order.
#pragma once
#include "platform/base/types.h"

extern const WCHAR kSubjectPretextDB[];   // "subjectpretext"
extern const WCHAR kLocationPretextDB[];  // "locationpretext"

// 1 when the text was added; 0 when it is stored already or on failure.
int savePreTextToDB(const WCHAR* text, const WCHAR* database);
// 1 when a record was deleted, else 0.
int deletePreTextFromDB(const WCHAR* text, const WCHAR* database);
// Append every text, in database order, to a list box or a combo box.
void loadPreTextToLB(HWND listBox, const WCHAR* database);
void loadPreTextToCB(HWND comboBox, const WCHAR* database);
