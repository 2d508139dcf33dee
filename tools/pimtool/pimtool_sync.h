// pimtool's sync with a CalDAV calendar collection.
#pragma once
#include <string>
#include <vector>

struct SyncRequest {
  std::string url;
  std::string user;          // empty: no login
  std::string passwordFile;  // empty: the password comes on standard input
};
bool CheckSync(const std::vector<std::string>& args, SyncRequest* request, std::string* error);
int RunSync(const SyncRequest& request);
