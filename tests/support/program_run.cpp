/*
 * Runs programs as child processes and gathers their exit code and outputs for tests. In a run to
 * the end, a temporary work folder holds the input and both outputs as files; they are read back
 * once the child is gone, and the folder is removed. The other way keeps a child on two pipes, so
 * a test can send script lines and read replies in turn, then end the script and collect the rest.
 * Both ways share one fork and exec step, and one parser picks the dumps and pixels out of a
 * device program's output.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// The walk must be depth first: remove deletes a folder only once it is empty, and a nonzero
// return here stops the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

std::string MakeTemp(const char* pattern) {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/" + pattern;
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back(0);
  if (!mkdtemp(buffer.data())) return "";
  return buffer.data();
}

// Starts program with the given stdin/stdout/stderr descriptors.
int Spawn(const std::string& program, const std::vector<std::string>& args, int in, int out, int err) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // dup2 leaves the copies without close-on-exec, so 0, 1 and 2 outlive execv while the
    // descriptors opened with O_CLOEXEC close.
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    // Only a failed execv gets here. _exit skips the exit handlers and stdio buffers copied from
    // the parent; the caller sees exit code 127.
    _exit(127);
  }
  return pid;
}

int WaitExit(int pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> BaseArgs(const TempDevice& device, const std::string& script,
                                  const std::vector<std::string>& extra) {
  std::vector<std::string> args{"--headless", "--device", device.path(), "--script", script};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

}  // namespace

namespace {
// A window is tested before its children. The pointer leads into the caller's JSON and is good
// only while that stays alive and unchanged.
const nlohmann::json* FindIn(const nlohmann::json& windows, const std::string& cls, const char* text) {
  if (!windows.is_array()) return nullptr;
  for (const nlohmann::json& w : windows) {
    if (w.value("class", "") == cls && (!text || w.value("text", "") == text)) return &w;
    if (w.contains("children"))
      if (const nlohmann::json* found = FindIn(w["children"], cls, text)) return found;
  }
  return nullptr;
}
}  // namespace

const nlohmann::json* FindDumpWindow(const nlohmann::json& dump, const std::string& cls,
                                     const char* text) {
  return dump.is_object() && dump.contains("windows") ? FindIn(dump["windows"], cls, text) : nullptr;
}

void ParseProgramOutput(ProgramResult* r) {
  std::istringstream lines(r->out);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == '{') {
      r->dumps.push_back(nlohmann::json::parse(line, nullptr, false));
    } else if (line.size() == 7 && line[0] == '#' &&
               line.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos) {
      // "#FF8000" has seven characters; strtoul starts after the # and gives 0xFF8000.
      r->pixels.push_back((uint32_t)std::strtoul(line.c_str() + 1, nullptr, 16));
    }
  }
}

namespace {

// Runs program to its end with standard input from inPath and both outputs
// in files, so it never blocks on a full pipe; the limit only guards against
// a program that hangs. Leaves the dumps and pixels unparsed.
ProgramResult RunToEnd(const std::string& program, const std::vector<std::string>& args, const std::string& work,
                       const std::string& inPath = "/dev/null") {
  ProgramResult result;
  std::string outPath = work + "/out.txt", errPath = work + "/err.txt";
  int in = open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
  int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int pid = Spawn(program, args, in, out, err);
  close(in);
  close(out);
  close(err);
  // A failed fork must not reach waitpid(-1) and kill(-1), which would reap
  // and kill every process of the user.
  if (pid < 0) return result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunLimitSeconds);
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (done < 0) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child; its status is dropped, so exitCode stays -1, while the output
      // written so far is still read below.
      waitpid(pid, &status, 0);
      break;
    }
    usleep(2000);
  }
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::string& script,
                         const TempDevice& device, const std::vector<std::string>& extraArgs) {
  std::string work = MakeTemp("tbx-run-XXXXXX");
  if (work.empty()) return ProgramResult();  // else the files below would go to "/"
  std::string scriptPath = work + "/script.txt";
  std::ofstream(scriptPath) << script;
  ProgramResult result = RunToEnd(program, BaseArgs(device, scriptPath, extraArgs), work);
  nftw(work.c_str(), RemoveEntry, 4, FTW_DEPTH | FTW_PHYS);
  ParseProgramOutput(&result);
  return result;
}

ProgramResult RunTool(const std::vector<std::string>& argv, const std::string& input) {
  std::string work = MakeTemp("tbx-tool-XXXXXX");
  if (argv.empty() || work.empty()) return ProgramResult();
  const std::string inPath = work + "/in.txt";
  std::ofstream(inPath, std::ios::binary) << input;
  ProgramResult result = RunToEnd(argv[0], std::vector<std::string>(argv.begin() + 1, argv.end()), work, inPath);
  nftw(work.c_str(), RemoveEntry, 4, FTW_DEPTH | FTW_PHYS);
  return result;
}

RunningProgram::RunningProgram(const std::string& program, const TempDevice& device,
                               const std::vector<std::string>& extraArgs) {
  int toChild[2], fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) return;
  // Standard error goes into the device folder, so the TempDevice must outlive Finish, which reads
  // it back.
  std::string work = device.File(".test-stderr");
  errPath_ = work;
  errFile_ = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_ = Spawn(program, BaseArgs(device, "-", extraArgs), toChild[0], fromChild[1], errFile_);
  close(toChild[0]);
  // While the parent holds this write end, reading out_ would never report the end of output.
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  signal(SIGPIPE, SIG_IGN);  // a program that has ended must not kill the test
}

RunningProgram::~RunningProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  if (errFile_ >= 0) close(errFile_);
}

void RunningProgram::Send(const std::string& lines) {
  std::string text = lines + "\n";
  size_t done = 0;
  while (in_ >= 0 && done < text.size()) {
    ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += (size_t)n;
  }
}

// Takes lines from buffered_ and refills it in chunks when no newline is left. The time limit
// holds for each wait for a chunk, not for a whole line. An empty output line also returns "",
// just like a timeout or the end.
std::string RunningProgram::ReadLine() {
  for (;;) {
    size_t nl = buffered_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      allOut_ += line + "\n";
      return line;
    }
    pollfd p{out_, POLLIN, 0};
    if (out_ < 0 || poll(&p, 1, kRunLimitSeconds * 1000) <= 0) return "";
    char chunk[4096];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) {
      std::string rest = buffered_;
      buffered_.clear();
      allOut_ += rest;
      return rest;
    }
    buffered_.append(chunk, (size_t)n);
  }
}

nlohmann::json RunningProgram::Dump() {
  Send("dump");
  // Other lines before the report are passed over, yet allOut_ keeps them for Finish; a blank line
  // ends the search.
  for (;;) {
    std::string line = ReadLine();
    if (line.empty()) return nlohmann::json();
    if (line[0] == '{') return nlohmann::json::parse(line, nullptr, false);
  }
}

ProgramResult RunningProgram::Finish() {
  ProgramResult result;
  // Closing the input first ends the script; otherwise the program could wait for more while the
  // loop below waits for its output to end. The output is drained before the wait, since a program
  // blocked on a full pipe never exits.
  if (in_ >= 0) close(in_);
  in_ = -1;
  char chunk[4096];
  ssize_t n;
  while (out_ >= 0 && (n = read(out_, chunk, sizeof chunk)) > 0) buffered_.append(chunk, (size_t)n);
  allOut_ += buffered_;
  buffered_.clear();
  result.exitCode = WaitExit(pid_);
  // Keeps the destructor from killing a process number the system may have given out again.
  pid_ = -1;
  result.out = allOut_;
  result.err = ReadFile(errPath_);
  ParseProgramOutput(&result);
  return result;
}
