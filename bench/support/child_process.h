// A program run by a benchmark, as a user would run it, with its standard
// input and output on pipes: what it prints, when, and the memory it holds.
#pragma once
#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts argv[0] with the arguments; standard error goes to /dev/null.
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  void Write(const std::string& text);
  // Closes its standard input.
  void CloseInput();
  // The next line of its output without the newline; "" at the end.
  std::string ReadLine();
  // Resident memory now (VmRSS), in bytes.
  double ResidentBytes() const;
  // Waits for the end: the exit code (-1 when killed); *peakBytes the most
  // memory it held (maximum resident set).
  int Wait(double* peakBytes = nullptr);

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffered_;
};
