// The batch form of add: a file (or standard input) with one appointment a
// line, each written as the options of add on the command line:
//   --subject "Standup" --start "2024-03-04 09:00" --end "2024-03-04 09:15"
// Blank lines and lines starting with # are skipped.
#pragma once
#include <string>
#include <vector>

// One line's words: blanks separate them, double quotes keep blanks inside
// one word, and within quotes \" and \\ stand for " and \. False (message in
// error) for a quote left open.
bool SplitOptionLine(const std::string& line, std::vector<std::string>* words, std::string* error);

// The lines of the file ("-": standard input) that hold options, each with
// its line number. False when the file cannot be read.
struct OptionLine {
  int number;
  std::vector<std::string> words;
};
bool ReadOptionLines(const std::string& path, std::vector<OptionLine>* lines, std::string* error);
