/*
 * Reads appointment lines from a file or standard input and cuts each into the words a command
 * line would give. ReadOptionLines picks the lines that matter and passes them to SplitOptionLine;
 * the first failure ends the reading.
 */
#include "tools/pimtool/pimtool_batch.h"

#include <fstream>
#include <iostream>

bool SplitOptionLine(const std::string& line, std::vector<std::string>* words, std::string* error) {
  size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) i++;
    if (i >= line.size()) return true;
    std::string word;
    bool quoted = false;
    for (; i < line.size(); i++) {
      char c = line[i];
      if (!quoted && (c == ' ' || c == '\t' || c == '\r')) break;
      if (c == '"') {
        // A quote switches the mode without ending the word: a"b c"d gives the one word ab cd, and
        // "" gives an empty word.
        quoted = !quoted;
      } else if (quoted && c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else {
        word += c;
      }
    }
    if (quoted) return *error = "a quote is not closed", false;
    words->push_back(word);
  }
}

bool ReadOptionLines(const std::string& path, std::vector<OptionLine>* lines, std::string* error) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path);
    if (!file) return *error = "cannot read " + path, false;
    in = &file;
  }
  std::string text;
  for (int number = 1; std::getline(*in, text); number++) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#') continue;
    // number counts the skipped lines too, so it matches the line in the file.
    OptionLine line{number, {}};
    if (!SplitOptionLine(text, &line.words, error)) return *error = "line " + std::to_string(number) + ": " + *error, false;
    lines->push_back(std::move(line));
  }
  // getline stops at the end and on a read failure alike; bad() tells them apart.
  if (in->bad()) return *error = "cannot read " + path, false;
  return true;
}
