// A real CalDAV server for tests and benchmarks: Radicale on 127.0.0.1 at a
// free port, its collections and logins in a temporary folder, removed with
// it. Users log in with plain htpasswd entries; each may reach only its own
// collections.
//
//   RadicaleServer server{{{"alice", "secret"}}};
//   ASSERT_TRUE(server.Running()) << server.Log();
//   std::string url = server.MakeCalendar("alice", "secret", "work");
#pragma once
#include <string>
#include <utility>
#include <vector>

class RadicaleServer {
 public:
  explicit RadicaleServer(const std::vector<std::pair<std::string, std::string>>& users);
  ~RadicaleServer();
  RadicaleServer(const RadicaleServer&) = delete;
  RadicaleServer& operator=(const RadicaleServer&) = delete;

  bool Running() const { return pid_ > 0; }
  // The server's output, for a failed start.
  std::string Log() const;
  // http://127.0.0.1:PORT
  const std::string& Origin() const { return origin_; }
  // Makes the calendar collection /user/name/ (MKCALENDAR); its URL, or ""
  // when the server refused.
  std::string MakeCalendar(const std::string& user, const std::string& password, const std::string& name);
  // A file in the server's folder holding text (a password file).
  std::string WriteFile(const std::string& name, const std::string& text) const;
  // Ends the server (the server goes away).
  void Stop();
  // The origin of a relay in front of the server that passes on this many
  // requests, then drops the connection and goes away: a server that goes
  // away mid-sync. Without tokens it also hides the collections' sync
  // tokens: a server without collection sync. One relay at a time; "" when
  // it did not start.
  std::string RelayFor(int requests, bool withoutTokens = false);

 private:
  void StopRelay();

  std::string folder_;
  std::string origin_;
  int pid_ = -1;
  int relay_ = -1;
};
