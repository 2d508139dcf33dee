#include "platform/caldav/multistatus.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstring>

namespace caldav {
namespace {

const char kDav[] = "DAV:";
const char kCaldav[] = "urn:ietf:params:xml:ns:caldav";

bool Is(const xmlNode* n, const char* ns, const char* name) {
  return n->type == XML_ELEMENT_NODE && n->ns && n->ns->href && std::strcmp((const char*)n->ns->href, ns) == 0 &&
         std::strcmp((const char*)n->name, name) == 0;
}

std::string Text(const xmlNode* n) {
  xmlChar* content = xmlNodeGetContent(n);
  std::string out = content ? (const char*)content : "";
  xmlFree(content);
  return out;
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// "HTTP/1.1 404 Not Found" as 404.
long StatusOf(const xmlNode* n) {
  long code = 0;
  return std::sscanf(Trimmed(Text(n)).c_str(), "HTTP/%*s %ld", &code) == 1 ? code : 0;
}

void ReadProperties(const xmlNode* prop, DavResponse* r) {
  for (const xmlNode* p = prop->children; p; p = p->next) {
    if (Is(p, kDav, "getetag")) r->etag = Trimmed(Text(p));
    else if (Is(p, kCaldav, "calendar-data")) r->calendarData = Text(p);
    else if (Is(p, kDav, "sync-token")) {
      r->hasSyncToken = true;
      r->syncToken = Trimmed(Text(p));
    } else if (Is(p, kDav, "resourcetype")) {
      for (const xmlNode* t = p->children; t; t = t->next) {
        r->collection = r->collection || Is(t, kDav, "collection");
        r->calendar = r->calendar || Is(t, kCaldav, "calendar");
      }
    }
  }
}

DavResponse ReadResponse(const xmlNode* node) {
  DavResponse r;
  for (const xmlNode* c = node->children; c; c = c->next) {
    if (Is(c, kDav, "href")) r.href = Trimmed(Text(c));
    else if (Is(c, kDav, "status")) r.status = StatusOf(c);
    else if (Is(c, kDav, "propstat")) {
      long status = 0;
      const xmlNode* prop = nullptr;
      for (const xmlNode* p = c->children; p; p = p->next) {
        if (Is(p, kDav, "status")) status = StatusOf(p);
        else if (Is(p, kDav, "prop")) prop = p;
      }
      if (status / 100 != 2 || !prop) continue;  // properties the server does not have
      if (r.status == 0) r.status = status;
      ReadProperties(prop, &r);
    }
  }
  return r;
}

// Texts put into a request are escaped by libxml2.
std::string Escaped(const std::string& text) {
  xmlChar* escaped = xmlEncodeSpecialChars(nullptr, (const xmlChar*)text.c_str());
  std::string out = escaped ? (const char*)escaped : "";
  xmlFree(escaped);
  return out;
}

const char kXml[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

}  // namespace

bool ParseMultistatus(const std::string& xml, Multistatus* out, std::string* error) {
  // No network and no entity substitution: the answer is data only.
  xmlDoc* doc = xmlReadMemory(xml.data(), (int)xml.size(), "answer.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
  if (!root || !Is(root, kDav, "multistatus")) {
    if (doc) xmlFreeDoc(doc);
    *error = "the server's answer is not a WebDAV multi-status";
    return false;
  }
  for (const xmlNode* c = root->children; c; c = c->next) {
    if (Is(c, kDav, "response")) out->responses.push_back(ReadResponse(c));
    else if (Is(c, kDav, "sync-token")) out->syncToken = Trimmed(Text(c));
  }
  xmlFreeDoc(doc);
  return true;
}

std::string CollectionPropfind() {
  return std::string(kXml) +
         "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/><D:sync-token/></D:prop></D:propfind>\n";
}

std::string MembersPropfind() {
  return std::string(kXml) +
         "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/><D:getetag/></D:prop></D:propfind>\n";
}

std::string SyncCollectionReport(const std::string& token) {
  return std::string(kXml) + "<D:sync-collection xmlns:D=\"DAV:\"><D:sync-token>" + Escaped(token) +
         "</D:sync-token><D:sync-level>1</D:sync-level><D:prop><D:getetag/></D:prop></D:sync-collection>\n";
}

std::string MultigetReport(const std::vector<std::string>& paths) {
  std::string body = std::string(kXml) + "<C:calendar-multiget xmlns:D=\"DAV:\" xmlns:C=\"" + kCaldav +
                     "\"><D:prop><D:getetag/><C:calendar-data/></D:prop>";
  for (const std::string& p : paths) body += "<D:href>" + Escaped(p) + "</D:href>";
  return body + "</C:calendar-multiget>\n";
}

}  // namespace caldav
