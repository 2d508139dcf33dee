// The script runner of the automation interface: one command a line, run
// against the program once it is idle.
#pragma once
#include <istream>
#include <string>

enum ScriptResult {
  kScriptEnded,   // the input ran out
  kScriptQuit,    // a quit command closed the main window
  kScriptFailed,  // error holds "line N: ..."; the process should exit 2
};

ScriptResult RunScript(std::istream& input, std::string* error);
// Host milliseconds the program may stay busy before a command gives up.
constexpr unsigned kIdleTimeoutMs = 60000;
