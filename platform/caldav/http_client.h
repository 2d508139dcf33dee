// Requests to one calendar server through libcurl: the account's login,
// TLS verified, no redirects followed, answers kept whole and counted.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

typedef void CURL;

namespace caldav {

struct HttpAnswer {
  long status = 0;    // 0 when no answer came (see error)
  std::string body;
  std::string etag;   // the ETag header, when the server gave one
  std::string error;  // why no answer came
};

class HttpClient {
 public:
  // An empty user sends no login.
  HttpClient(const std::string& user, const std::string& password);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  bool ok() const { return curl_ != nullptr; }
  HttpAnswer Send(const char* method, const std::string& url, const std::vector<std::string>& headers,
                  const std::string& body = "");
  size_t requests() const { return requests_; }

 private:
  CURL* curl_ = nullptr;
  std::string user_, password_;
  size_t requests_ = 0;
};

// Answers larger than this are refused rather than held in memory.
constexpr size_t kMaxAnswerBytes = 256u << 20;

}  // namespace caldav
