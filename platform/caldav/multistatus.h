// WebDAV multi-status answers (RFC 4918) read through libxml2, and the
// bodies of the requests that ask for them (RFC 4791, RFC 6578).
#pragma once
#include <string>
#include <vector>

namespace caldav {

struct DavResponse {
  std::string href;    // as the server wrote it
  long status = 0;     // the response's own status (a removed member's 404), else its found properties'
  std::string etag;
  std::string calendarData;
  bool collection = false, calendar = false;  // resourcetype
  bool hasSyncToken = false;
  std::string syncToken;  // the collection's DAV:sync-token property
};

struct Multistatus {
  std::vector<DavResponse> responses;
  std::string syncToken;  // a sync-collection report's new token
};

// False with a message for an answer that is not a multi-status document.
bool ParseMultistatus(const std::string& xml, Multistatus* out, std::string* error);

// A collection's kind and sync token (PROPFIND, depth 0).
std::string CollectionPropfind();
// The members with their ETags (PROPFIND, depth 1).
std::string MembersPropfind();
// The members changed since token ("" for all of them).
std::string SyncCollectionReport(const std::string& token);
// The ETags and calendar texts of the members at these paths.
std::string MultigetReport(const std::vector<std::string>& paths);

}  // namespace caldav
