// The Day view's resources: the empty Day view dialog 106, the notes bubble
// 108, the context menu 111, and the two recurring-item prompts 148 (open)
// and 149 (delete).
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

constexpr int IDD_OPEN_PROMPT = 148;
constexpr int IDD_DELETE_PROMPT = 149;

// Controls of the prompts.
constexpr int IDC_PROMPT_OK = 1000;
constexpr int IDC_PROMPT_CANCEL = 1029;
constexpr int IDC_PROMPT_TITLE = 1053;
constexpr int IDC_PROMPT_MESSAGE = 1013;        // open prompt
constexpr int IDC_PROMPT_RECURRING = 1082;      // delete prompt: the message
constexpr int IDC_PROMPT_SUBJECT = 1083;        // delete prompt: the subject
constexpr int IDC_PROMPT_THIS = 1500;
constexpr int IDC_PROMPT_SERIES = 1501;

const ResourceEntry* DayViewResourceEntries(size_t* count);
