/*
 * Runs another program with two pipes on its standard input and output, and measures its memory.
 * The constructor forks and keeps one end of each pipe; Write and ReadLine then talk to the child
 * in turn. Wait closes the input, collects the exit code and clears pid_, which tells the
 * destructor that no child is left to kill.
 */
#include "bench/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  int toChild[2], fromChild[2];
  // After a failed pipe the ids stay at -1, so Write and ReadLine do nothing and Wait returns -1.
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    // The child must drop its copy of toChild[1], or it would never see the end of its own input.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], null}) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv fails. _exit skips flushing the output buffers copied from the parent;
    // Wait reports 127.
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  // Writing to a child that has ended now fails with an error instead of killing the benchmark.
  // The setting holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
  CloseInput();
  if (out_ >= 0) close(out_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ChildProcess::Write(const std::string& text) {
  size_t done = 0;
  while (in_ >= 0 && done < text.size()) {
    ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += (size_t)n;
  }
}

void ChildProcess::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

std::string ChildProcess::ReadLine() {
  for (;;) {
    size_t newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      // Bytes past the newline stay for the next call: a read of "a\nb" returns "a" and keeps "b".
      buffered_.erase(0, newline + 1);
      return line;
    }
    char chunk[4096];
    ssize_t n = out_ >= 0 ? read(out_, chunk, sizeof chunk) : 0;
    if (n <= 0) {
      std::string rest;
      rest.swap(buffered_);
      return rest;
    }
    buffered_.append(chunk, (size_t)n);
  }
}

double ChildProcess::ResidentBytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) * 1024.0;
  return 0;
}

int ChildProcess::Wait(double* peakBytes) {
  // A child that reads to the end of its input can only finish once this is closed. Its output
  // should be read first, since a child blocked on a full pipe never ends.
  CloseInput();
  int status = 0;
  struct rusage usage = {};
  if (pid_ <= 0 || wait4(pid_, &status, 0, &usage) != pid_) return -1;
  pid_ = -1;
  if (peakBytes) *peakBytes = usage.ru_maxrss * 1024.0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
