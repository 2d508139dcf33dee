#include "platform/caldav/http_client.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>

namespace caldav {
namespace {

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
  std::string* body = static_cast<std::string*>(user);
  const size_t n = size * count;
  if (body->size() + n > kMaxAnswerBytes) return 0;  // curl then ends the transfer
  body->append(data, n);
  return n;
}

size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
  const size_t n = size * count;
  std::string line(data, n);
  if (line.size() > 5 && strncasecmp(line.c_str(), "ETag:", 5) == 0) {
    std::string value = line.substr(5);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    value.erase(value.begin(), std::find_if_not(value.begin(), value.end(), blank));
    while (!value.empty() && blank(value.back())) value.pop_back();
    *static_cast<std::string*>(user) = value;
  }
  return n;
}

}  // namespace

HttpClient::HttpClient(const std::string& user, const std::string& password)
    : curl_(curl_easy_init()), user_(user), password_(password) {}

HttpClient::~HttpClient() {
  if (curl_) curl_easy_cleanup(curl_);
  std::fill(password_.begin(), password_.end(), '\0');
}

HttpAnswer HttpClient::Send(const char* method, const std::string& url, const std::vector<std::string>& headers,
                            const std::string& body) {
  HttpAnswer answer;
  CURL* c = curl_;
  curl_easy_reset(c);
  requests_++;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Tamberlinovex");
  // A server that stops answering ends the sync instead of hanging it.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  if (!user_.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
  }
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method);
  if (!body.empty() || std::string(method) == "PUT") {
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)body.size());
  }
  curl_slist* list = nullptr;
  for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
  list = curl_slist_append(list, "Expect:");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, TakeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer.body);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, TakeHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &answer.etag);
  const CURLcode rc = curl_easy_perform(c);
  curl_slist_free_all(list);
  if (rc != CURLE_OK) {
    answer.error = rc == CURLE_WRITE_ERROR ? "the answer is larger than 256 MiB" : curl_easy_strerror(rc);
    answer.body.clear();
    return answer;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
  return answer;
}

}  // namespace caldav
