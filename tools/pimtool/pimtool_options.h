// Command-line words of pimtool: options by name, dates and times.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"

// "--name value" pairs and "--flag" switches after the command words.
struct ParsedOptions {
  std::map<std::string, std::string> values;
  std::vector<std::string> words;  // arguments that are not options
};

// Fills out from args; false (with a message in error) for an option not in
// valueOptions or flagOptions, or a value option without its value.
bool ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                  const std::vector<std::string>& flagOptions, ParsedOptions* out, std::string* error);

// "YYYY-MM-DD HH:MM" (or "YYYY-MM-DD" when dateOnly is allowed) as a variant time.
bool ParseDateTime(const std::string& text, bool allowDateOnly, DATE* out);
bool ParseDate(const std::string& text, DATE* out);
// A whole number within [lo, hi].
bool ParseNumber(const std::string& text, long lo, long hi, long* out);
// "Sun,Mon,..." as a weekday mask.
bool ParseDays(const std::string& text, long* mask);

std::string FormatDateTime(DATE date);

// Texts from a file or a server may hold anything; a report line holds no
// control characters (C0, DEL, C1: each becomes a space).
std::string Printable(const std::string& text);
// Texts reach the store as given or not at all: never with a replacement
// character in place of bytes that are not UTF-8.
bool ValidUtf8(const std::string& text);
