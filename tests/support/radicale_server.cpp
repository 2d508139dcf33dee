#include "tests/support/radicale_server.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A port the system has free now (the server binds it a moment later).
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (bind(s, (sockaddr*)&a, sizeof a) == 0 && getsockname(s, (sockaddr*)&a, &n) == 0) port = ntohs(a.sin_port);
  close(s);
  return port;
}

bool Accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons((uint16_t)port);
  const bool ok = connect(s, (sockaddr*)&a, sizeof a) == 0;
  close(s);
  return ok;
}

// The relay: HTTP/1.1 with keep-alive as the server speaks it, each request
// passed on whole; the request after the last allowed one ends the process.
const char kRelay[] = R"py(
import http.client, http.server, os, re, sys
target, left, tokens = int(sys.argv[1]), [int(sys.argv[2])], sys.argv[3] == "1"
class Relay(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args):
        pass
    def relay(self):
        if left[0] <= 0:
            os._exit(0)
        left[0] -= 1
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        upstream = http.client.HTTPConnection("127.0.0.1", target)
        upstream.request(self.command, self.path, body, dict(self.headers))
        answer = upstream.getresponse()
        data = answer.read()
        if not tokens and self.command == "PROPFIND":
            data = re.sub(rb"<([\w.-]+:)?sync-token\b[^>]*?(/>|>.*?</([\w.-]+:)?sync-token>)", b"", data, flags=re.S)
        self.send_response(answer.status, answer.reason)
        for name, value in answer.getheaders():
            if name.lower() not in ("content-length", "connection", "transfer-encoding"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
for method in ("GET", "HEAD", "PUT", "DELETE", "PROPFIND", "REPORT", "OPTIONS"):
    setattr(Relay, "do_" + method, Relay.relay)
server = http.server.HTTPServer(("127.0.0.1", 0), Relay)
print(server.server_address[1], flush=True)
server.serve_forever()
)py";

}  // namespace

RadicaleServer::RadicaleServer(const std::vector<std::pair<std::string, std::string>>& users) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tbx-radicale-XXXXXX";
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  {
    std::ofstream file(folder_ + "/users");
    for (const auto& [user, password] : users) file << user << ":" << password << "\n";
  }
  const int port = FreePort();
  origin_ = "http://127.0.0.1:" + std::to_string(port);
  const std::vector<std::string> args = {
      "radicale", "--config", "", "--server-hosts", "127.0.0.1:" + std::to_string(port),
      "--auth-type", "htpasswd", "--auth-htpasswd-filename", folder_ + "/users",
      "--auth-htpasswd-encryption", "plain", "--rights-type", "owner_only",
      "--storage-filesystem-folder", folder_ + "/collections", "--logging-level", "warning"};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string log = folder_ + "/log";
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(out, 2);
    execvp("radicale", argv.data());
    _exit(127);
  }
  pid_ = pid;
  // Ready when it takes connections; a server that ended does not start.
  while (pid_ > 0 && !Accepts(port)) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
    else usleep(20000);
  }
}

RadicaleServer::~RadicaleServer() {
  StopRelay();
  Stop();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void RadicaleServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void RadicaleServer::StopRelay() {
  if (relay_ <= 0) return;
  kill(relay_, SIGKILL);
  waitpid(relay_, nullptr, 0);
  relay_ = -1;
}

std::string RadicaleServer::RelayFor(int requests, bool withoutTokens) {
  StopRelay();
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "";
  const std::string port = origin_.substr(origin_.rfind(':') + 1), count = std::to_string(requests);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    execlp("python3", "python3", "-c", kRelay, port.c_str(), count.c_str(), withoutTokens ? "0" : "1", (char*)nullptr);
    _exit(127);
  }
  close(out[1]);
  relay_ = pid;
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  return line.empty() ? "" : "http://127.0.0.1:" + line;
}

std::string RadicaleServer::Log() const {
  std::ifstream in(folder_ + "/log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string RadicaleServer::WriteFile(const std::string& name, const std::string& text) const {
  const std::string path = folder_ + "/" + name;
  std::ofstream(path) << text;
  return path;
}

std::string RadicaleServer::MakeCalendar(const std::string& user, const std::string& password,
                                         const std::string& name) {
  const std::string url = origin_ + "/" + user + "/" + name + "/";
  CURL* c = curl_easy_init();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "MKCALENDAR");
  curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
  long status = 0;
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(c);
  return status == 201 ? url : "";
}
