// One sync: ask the server what changed, read the local events, decide per
// event which side's version stands, write the device's changes to the
// server, then save the server's changes and the new state in one
// transaction. Until that commit nothing on the device has changed; what
// was written to the server by then is recognised by the next sync as the
// device's own version (same digest), so nothing is lost or doubled.
#include <curl/curl.h>

#include <map>
#include <set>

#include "platform/caldav/caldav.h"
#include "platform/caldav/event_digest.h"
#include "platform/caldav/http_client.h"
#include "platform/caldav/multistatus.h"
#include "platform/caldav/sync_state.h"
#include "platform/pim/pimstore.h"

namespace caldav {

const char16_t kConflictMark[] = u"[conflict] ";

namespace {

constexpr size_t kMultigetBatch = 100;

std::string Decoded(const std::string& text) {
  int n = 0;
  char* d = curl_easy_unescape(nullptr, text.c_str(), (int)text.size(), &n);
  std::string out = d ? std::string(d, (size_t)n) : text;
  curl_free(d);
  return out;
}

// A decoded path written for a request: each segment percent-encoded.
std::string EncodedPath(const std::string& path) {
  std::string out;
  for (size_t at = 0; at <= path.size();) {
    size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    if (slash > at) {  // (a length of 0 would make curl measure the rest)
      char* e = curl_easy_escape(nullptr, path.data() + at, (int)(slash - at));
      out += e ? e : "";
      curl_free(e);
    }
    if (slash < path.size()) out += '/';
    at = slash + 1;
  }
  return out;
}

std::string UrlPart(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK) return "";
  std::string out = text;
  curl_free(text);
  return out;
}

bool Unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '@';
}

struct Fetched {
  std::string path, etag, data;
};

// A member's calendar as the device would keep it.
struct Incoming {
  std::string path, etag;
  bool read = false;
  std::vector<ical::MappedEvent> events;
  ical::ImportReport report;
  ical::ParseError bad;
};

Incoming Map(const Fetched& f, const ical::DeviceZone& zone) {
  Incoming in;
  in.path = f.path;
  in.etag = f.etag;
  in.read = ical::MapCalendar(f.data, zone, &in.events, &in.report, &in.bad);
  for (ical::MappedEvent& e : in.events)
    for (pim::AppointmentRecord& a : e.appointments)
      if (a.uid.empty()) a.uid = e.uid;
  return in;
}

struct Upload {
  std::string path, uid, text;
  std::string etag;    // If-Match; empty: If-None-Match *
  std::string digest;  // the device's version sent
  bool remove = false;
  // A conflict's copy: not noted as being sent, since the next sync makes
  // it again from the same versions and finds it on the server by its UID.
  bool copy = false;
};

class Session {
 public:
  Session(pim::Store& store, const Account& account, const ical::DeviceZone& zone, SyncReport* report,
          std::string* error, const SyncProgress& progress)
      : store_(store), account_(account), zone_(zone), report_(report), error_(error), progress_(progress),
        client_(account.user, account.password) {}
  ~Session() {
    if (base_) curl_url_cleanup(base_);
  }

  SyncResult Run();

 private:
  bool Refuse(const std::string& message) {
    *error_ = message;
    return false;
  }
  bool SetTarget();
  // The path a server's href names, decoded.
  std::string PathOf(const std::string& href);
  std::string UrlOf(const std::string& path) { return origin_ + EncodedPath(path); }
  // An answer that ends the sync: no answer, a refused login, a failing server.
  bool Fatal(const HttpAnswer& a);

  bool CheckCollection();
  bool ListChanges(std::vector<std::string>* changed);
  bool FetchChanges(const std::vector<std::string>& paths, std::vector<Fetched>* out);

  // The server's version of a member: taken, or kept beside the device's.
  // refused: the server refused the device's version (412) since the
  // state was written, so the device's counts as changed.
  void Pull(Incoming& in, bool refused);
  void Removed(const std::string& path);
  void KeepCopy(const std::string& uid, const LocalEvent& local);
  void PlanUploads();
  bool Upload();
  // Leaves out the server's versions of events changed on the device while
  // the sync ran (the program stays usable): the next sync sees both.
  void KeepChangesMadeMeanwhile();
  SyncResult Apply();

  const ItemState* StateOfUid(const std::string& uid) {
    auto at = uidPaths_.find(uid);
    return at == uidPaths_.end() ? nullptr : &state_.items[at->second];
  }
  std::string NewPath(const std::string& uid);
  std::string TextOf(const LocalEvent& e) { return ical::AppointmentCalendar(e.appointments[0], zone_); }
  void Note(const std::string& uid, const std::string& text) { report_->notes.push_back({uid, text}); }

  pim::Store& store_;
  const Account& account_;
  const ical::DeviceZone& zone_;
  SyncReport* report_;
  std::string* error_;
  SyncProgress progress_;
  HttpClient client_;

  CURLU* base_ = nullptr;
  std::string url_;     // the collection, as its state is filed
  std::string origin_;  // scheme, host and port
  std::string path_;    // the collection's path, decoded, ending in '/'

  CollectionState state_;
  std::map<std::string, std::string> uidPaths_;  // uid -> path of the state's members
  bool useToken_ = false;
  std::string token_;  // to save with the changes
  std::set<std::string> gone_;  // members removed on the server

  std::map<std::string, LocalEvent> local_;
  int64_t readAt_ = 0;  // the store's change log when local_ was read
  std::set<std::string> serverUids_;  // events this sync has from the server
  std::set<std::string> decided_;     // events whose fate is settled
  std::vector<ical::MappedEvent> saves_;  // into the store; no appointments: removed
  std::vector<caldav::Upload> uploads_;
  std::map<std::string, ItemState> written_;
  std::map<std::string, bool> removed_;
  std::set<std::string> sent_;  // paths written to the server
};

bool Session::SetTarget() {
  base_ = curl_url();
  if (!base_ || curl_url_set(base_, CURLUPART_URL, account_.url.c_str(), 0) != CURLUE_OK)
    return Refuse(account_.url + " is not a URL");
  const std::string scheme = UrlPart(base_, CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return Refuse(account_.url + " is not an http or https URL");
  if (!UrlPart(base_, CURLUPART_USER).empty() || !UrlPart(base_, CURLUPART_PASSWORD).empty())
    return Refuse("the URL holds a login: give it with --user and the password in a file or on standard input");
  path_ = Decoded(UrlPart(base_, CURLUPART_PATH));
  if (path_.empty() || path_.back() != '/') path_ += '/';
  CURLU* origin = curl_url_dup(base_);
  curl_url_set(origin, CURLUPART_PATH, nullptr, 0);
  curl_url_set(origin, CURLUPART_QUERY, nullptr, 0);
  curl_url_set(origin, CURLUPART_FRAGMENT, nullptr, 0);
  origin_ = UrlPart(origin, CURLUPART_URL);
  curl_url_cleanup(origin);
  while (!origin_.empty() && origin_.back() == '/') origin_.pop_back();
  url_ = origin_ + EncodedPath(path_);
  if (!client_.ok()) return Refuse("cannot start an HTTP client");
  return true;
}

std::string Session::PathOf(const std::string& href) {
  if (!href.empty() && href[0] == '/') return Decoded(href.substr(0, href.find('?')));
  CURLU* u = curl_url_dup(base_);
  std::string path;
  if (curl_url_set(u, CURLUPART_URL, href.c_str(), 0) == CURLUE_OK) path = Decoded(UrlPart(u, CURLUPART_PATH));
  curl_url_cleanup(u);
  return path;
}

bool Session::Fatal(const HttpAnswer& a) {
  if (a.status == 0) return Refuse("no answer from " + origin_ + ": " + a.error), true;
  if (a.status == 401) return Refuse("the server refused the login" + std::string(account_.user.empty() ? " (give --user)" : " of " + account_.user)), true;
  if (a.status >= 500) return Refuse("the server failed (HTTP " + std::to_string(a.status) + ")"), true;
  return false;
}

bool Session::CheckCollection() {
  const HttpAnswer a = client_.Send("PROPFIND", url_, {"Depth: 0", "Content-Type: application/xml; charset=utf-8"},
                                    CollectionPropfind());
  if (a.status == 405 || a.status == 501) return Refuse(url_ + " is not a CalDAV collection (HTTP " + std::to_string(a.status) + ")");
  if (Fatal(a)) return false;
  if (a.status == 403) return Refuse("the server refuses access to " + url_);
  if (a.status == 404) return Refuse(url_ + " is not a collection on the server (HTTP 404)");
  Multistatus ms;
  std::string ignored;
  if (a.status != 207 || !ParseMultistatus(a.body, &ms, &ignored))
    return Refuse(url_ + " is not a CalDAV collection (HTTP " + std::to_string(a.status) + ")");
  for (const DavResponse& r : ms.responses)
    if (PathOf(r.href) == path_ || ms.responses.size() == 1) {
      if (!r.calendar) return Refuse(url_ + " is not a calendar collection");
      useToken_ = r.hasSyncToken;
      return true;
    }
  return Refuse(url_ + " is not a calendar collection");
}

bool Session::ListChanges(std::vector<std::string>* changed) {
  Multistatus ms;
  bool whole = !useToken_ || state_.token.empty();
  if (useToken_) {
    HttpAnswer a = client_.Send("REPORT", url_, {"Depth: 0", "Content-Type: application/xml; charset=utf-8"},
                                SyncCollectionReport(state_.token));
    if (!state_.token.empty() && (a.status == 403 || a.status == 409)) {  // the server forgot the token
      whole = true;
      a = client_.Send("REPORT", url_, {"Depth: 0", "Content-Type: application/xml; charset=utf-8"},
                       SyncCollectionReport(""));
    }
    if (Fatal(a)) return false;
    if (a.status != 207 || !ParseMultistatus(a.body, &ms, error_))
      return Refuse("the server did not list the collection's changes (HTTP " + std::to_string(a.status) + ")");
    token_ = ms.syncToken;
  } else {
    const HttpAnswer a = client_.Send("PROPFIND", url_, {"Depth: 1", "Content-Type: application/xml; charset=utf-8"},
                                      MembersPropfind());
    if (Fatal(a)) return false;
    if (a.status != 207 || !ParseMultistatus(a.body, &ms, error_))
      return Refuse("the server did not list the collection (HTTP " + std::to_string(a.status) + ")");
  }
  std::set<std::string> listed;
  for (const DavResponse& r : ms.responses) {
    const std::string path = PathOf(r.href);
    if (path.empty() || path == path_ || r.collection) continue;
    if (r.status == 404) {
      gone_.insert(path);
      continue;
    }
    if (r.status / 100 != 2) continue;
    listed.insert(path);
    auto known = state_.items.find(path);
    if (known == state_.items.end() || r.etag.empty() || known->second.etag != r.etag) changed->push_back(path);
  }
  if (whole)
    for (const auto& [path, item] : state_.items)
      if (!listed.count(path)) gone_.insert(path);
  return true;
}

bool Session::FetchChanges(const std::vector<std::string>& paths, std::vector<Fetched>* out) {
  for (size_t at = 0; at < paths.size(); at += kMultigetBatch) {
    std::vector<std::string> batch;
    for (size_t i = at; i < paths.size() && i < at + kMultigetBatch; i++) batch.push_back(EncodedPath(paths[i]));
    const HttpAnswer a = client_.Send("REPORT", url_, {"Depth: 1", "Content-Type: application/xml; charset=utf-8"},
                                      MultigetReport(batch));
    if (Fatal(a)) return false;
    Multistatus ms;
    if (a.status != 207 || !ParseMultistatus(a.body, &ms, error_))
      return Refuse("the server did not give the changed events (HTTP " + std::to_string(a.status) + ")");
    for (const DavResponse& r : ms.responses) {
      const std::string path = PathOf(r.href);
      if (r.status == 404) gone_.insert(path);
      else if (r.status / 100 == 2) out->push_back({path, r.etag, r.calendarData});
    }
    if (progress_) progress_("receiving", std::min(paths.size(), at + kMultigetBatch), paths.size());
  }
  return true;
}

void Session::KeepCopy(const std::string& uid, const LocalEvent& local) {
  // The copy's UID follows from the device's version, so a sync stopped
  // after sending it and run again makes the same copy, not a second one.
  const std::string copyUid = uid + "-conflict-" + local.digest.substr(0, 8);
  report_->conflicts.push_back({uid, "the server's version kept; this device's saved beside it as " + copyUid});
  if (local_.count(copyUid) || serverUids_.count(copyUid) || StateOfUid(copyUid) || decided_.count(copyUid)) return;
  decided_.insert(copyUid);
  ical::MappedEvent copy{copyUid, local.appointments};
  for (pim::AppointmentRecord& a : copy.appointments) {
    a.oid = 0;
    a.uid = copyUid + a.uid.substr(std::min(a.uid.size(), uid.size()));
    a.fields.subject = kConflictMark + a.fields.subject;
    for (pim::ExceptionRecord& e : a.exceptions) e.fields.subject = kConflictMark + e.fields.subject;
  }
  LocalEvent event{copy.appointments, EventDigest(copy.appointments, zone_), local.expanded};
  if (!event.expanded) uploads_.push_back({NewPath(copyUid), copyUid, TextOf(event), "", event.digest, false, true});
  saves_.push_back(std::move(copy));
}

void Session::Pull(Incoming& in, bool refused) {
  auto old = state_.items.find(in.path);
  ItemState item{in.path, "", in.etag, ""};
  if (!in.read) {
    Note(in.path, "not read (line " + std::to_string(in.bad.line) + ": " + in.bad.message + ")");
    if (old != state_.items.end()) item = {in.path, old->second.uid, in.etag, old->second.digest};
    written_[in.path] = item;
    return;
  }
  for (const ical::ReportLine& l : in.report.skipped) Note(l.uid, "not kept: " + l.text);
  if (in.events.empty()) {  // a task, a cancelled event: nothing of it on the device
    written_[in.path] = item;
    return;
  }
  if (in.events.size() > 1) Note(in.path, "holds several events: only " + in.events[0].uid + " kept");
  ical::MappedEvent& e = in.events[0];
  item.uid = e.uid;
  item.digest = EventDigest(e.appointments, zone_);
  auto local = local_.find(e.uid);
  // The version the device sent (and a stopped sync did not see through)
  // or last received is no change of the server's: a new ETag only. What
  // the device did since then stands, so a deletion made after such a
  // sending is not undone.
  const ItemState* known = StateOfUid(e.uid);
  if (!refused && ((known && known->digest == item.digest) || state_.sending.count({in.path, item.digest}))) {
    if (known && known->path != in.path) removed_[known->path] = true;
    state_.items[in.path] = item;
    uidPaths_[e.uid] = in.path;
    if (local != local_.end() && local->second.digest == item.digest) {
      written_[in.path] = item;
      decided_.insert(e.uid);
    }
    return;
  }
  written_[in.path] = item;
  decided_.insert(e.uid);
  if (local == local_.end()) {
    if (known && !known->digest.empty())
      report_->conflicts.push_back({e.uid, "deleted here and changed on the server: the server's version kept"});
    report_->received++;
    saves_.push_back(std::move(e));
    return;
  }
  if (local->second.digest == item.digest) return;  // both sides agree
  const bool changedHere = refused || !known || known->digest != local->second.digest;
  if (changedHere) KeepCopy(e.uid, local->second);
  report_->received++;
  saves_.push_back(std::move(e));
}

void Session::Removed(const std::string& path) {
  auto it = state_.items.find(path);
  if (it == state_.items.end()) return;
  removed_[path] = true;
  const ItemState st = it->second;
  uidPaths_.erase(st.uid);
  if (st.uid.empty() || st.digest.empty() || decided_.count(st.uid)) return;
  auto local = local_.find(st.uid);
  if (local == local_.end()) return;
  if (local->second.digest != st.digest) {  // sent again as a new event
    report_->conflicts.push_back({st.uid, "changed here and deleted on the server: this device's version sent again"});
    return;
  }
  decided_.insert(st.uid);
  saves_.push_back({st.uid, {}});
  report_->deletedHere++;
}

std::string Session::NewPath(const std::string& uid) {
  bool plain = !uid.empty() && uid.size() <= 120 && uid[0] != '.';
  for (char c : uid) plain = plain && Unreserved(c);
  std::string name = uid;
  if (!plain) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : uid) hash = (hash ^ (unsigned char)c) * 1099511628211ull;
    char text[32];
    std::snprintf(text, sizeof text, "tbx-%016llx", (unsigned long long)hash);
    name = text;
  }
  std::string path = path_ + name + ".ics";
  const auto taken = [&](const std::string& p) { return (state_.items.count(p) && !removed_.count(p)) || written_.count(p); };
  for (int n = 2; taken(path); n++)
    path = path_ + name + "-" + std::to_string(n) + ".ics";
  return path;
}

void Session::PlanUploads() {
  for (const auto& [uid, e] : local_) {
    if (decided_.count(uid)) continue;
    const ItemState* st = StateOfUid(uid);
    if (st && st->digest == e.digest) continue;
    if (e.expanded) {
      Note(uid, "kept here as single appointments of a rule the device cannot repeat: not sent");
      continue;
    }
    uploads_.push_back({st ? st->path : NewPath(uid), uid, TextOf(e), st ? st->etag : "", e.digest, false, false});
  }
  for (const auto& [path, st] : state_.items) {
    if (removed_.count(path) || written_.count(path) || st.digest.empty() || st.uid.empty()) continue;
    if (local_.count(st.uid) || decided_.count(st.uid)) continue;
    uploads_.push_back({path, st.uid, "", st.etag, "", true, false});
  }
}

bool Session::Upload() {
  for (size_t i = 0; i < uploads_.size(); i++) {
    const caldav::Upload u = uploads_[i];  // a refusal may add to the list
    std::vector<std::string> headers;
    if (!u.etag.empty()) headers.push_back("If-Match: " + u.etag);
    else if (!u.remove) headers.push_back("If-None-Match: *");
    if (!u.remove) headers.push_back("Content-Type: text/calendar; charset=utf-8");
    const HttpAnswer a = client_.Send(u.remove ? "DELETE" : "PUT", UrlOf(u.path), headers, u.text);
    if (Fatal(a)) return false;
    if (a.status == 412) {  // changed on the server since it was listed
      const HttpAnswer now = client_.Send("GET", UrlOf(u.path), {});
      if (Fatal(now)) return false;
      if (now.status == 200) {
        Incoming in = Map({u.path, now.etag, now.body}, zone_);
        Pull(in, true);
      }
      else if (now.status == 404 && u.remove) removed_[u.path] = true;
      else if (now.status == 404) uploads_.push_back({u.path, u.uid, u.text, "", u.digest, false, u.copy});
      else Note(u.uid, "not sent: the server refused it (HTTP 412, then " + std::to_string(now.status) + ")");
    } else if (a.status / 100 == 2 || (u.remove && a.status == 404)) {
      if (u.remove) {
        removed_[u.path] = true;
        report_->deletedThere++;
      } else {
        written_[u.path] = {u.path, u.uid, a.etag, u.digest};
        sent_.insert(u.path);
        report_->sent++;
      }
    } else {
      Note(u.uid, std::string(u.remove ? "not deleted" : "not sent") + ": the server refused it (HTTP " +
                      std::to_string(a.status) + ")");
    }
    if (progress_) progress_("sending", i + 1, uploads_.size());
  }
  return true;
}

void Session::KeepChangesMadeMeanwhile() {
  pim::PimDb& db = store_.Db();
  std::set<long> oids;
  for (std::vector<pim::ChangeEntry> changes;; changes.clear()) {
    db.ChangesAfter(readAt_, &changes);
    if (changes.empty()) break;
    for (const pim::ChangeEntry& c : changes)
      if (c.folder == olFolderCalendar) oids.insert(c.oid);
    readAt_ = changes.back().sequence;
  }
  if (oids.empty()) return;
  std::set<std::string> touched;
  for (const auto& [uid, e] : local_)
    for (const pim::AppointmentRecord& a : e.appointments)
      if (oids.count(a.oid)) touched.insert(uid);
  std::vector<std::pair<std::string, long>> uids;
  db.Uids(&uids);
  for (const auto& [uid, oid] : uids)
    if (oids.count(oid)) touched.insert(ical::BaseUid(uid));
  const size_t left = std::erase_if(saves_, [&](const ical::MappedEvent& e) { return touched.count(e.uid) != 0; }) +
                      std::erase_if(written_, [&](const auto& w) { return touched.count(w.second.uid) && !sent_.count(w.first); });
  if (left == 0) return;
  token_ = state_.token;  // so that the next sync is told of them again
  for (const std::string& uid : touched) Note(uid, "changed on this device during the sync: left for the next one");
}

SyncResult Session::Apply() {
  std::lock_guard<std::recursive_mutex> hold(store_.Mutex());
  KeepChangesMadeMeanwhile();
  SqliteDb& db = store_.Db().Sql();
  SqliteTransaction tx(db);
  ical::ImportReport saved;
  if (tx.beginResult() != SQLITE_OK || (!saves_.empty() && !ical::SaveMapped(store_, &saves_, &saved)) ||
      !SaveState(db, url_, token_, written_, removed_) || tx.commit() != SQLITE_OK) {
    *error_ = "the store refused the sync's changes (nothing changed on this device)";
    return SyncResult::kStoreFailed;
  }
  return SyncResult::kDone;
}

SyncResult Session::Run() {
  if (!SetTarget()) return SyncResult::kRefused;
  {
    std::lock_guard<std::recursive_mutex> hold(store_.Mutex());
    if (!LoadState(store_.Db().Sql(), url_, &state_)) {
      *error_ = "cannot read the sync state";
      return SyncResult::kStoreFailed;
    }
  }
  for (const auto& [path, item] : state_.items)
    if (!item.uid.empty()) uidPaths_[item.uid] = path;
  std::vector<std::string> changed;
  std::vector<Fetched> fetched;
  const bool listed = CheckCollection() && ListChanges(&changed) && FetchChanges(changed, &fetched);
  report_->requests = client_.requests();
  if (!listed) return SyncResult::kRefused;
  {
    std::lock_guard<std::recursive_mutex> hold(store_.Mutex());
    readAt_ = store_.Db().LastChange();
    local_ = ReadLocalEvents(store_, zone_);
  }
  // Every UID the server brings is known before any copy is named.
  std::vector<Incoming> incoming;
  for (const Fetched& f : fetched) {
    incoming.push_back(Map(f, zone_));
    for (const ical::MappedEvent& e : incoming.back().events) serverUids_.insert(e.uid);
  }
  fetched.clear();
  for (Incoming& in : incoming) Pull(in, false);
  for (const std::string& path : gone_) Removed(path);
  PlanUploads();
  std::vector<ItemState> sending;
  for (const caldav::Upload& u : uploads_)
    if (!u.remove && !u.copy) sending.push_back({u.path, u.uid, "", u.digest});
  if (!sending.empty()) {
    std::lock_guard<std::recursive_mutex> hold(store_.Mutex());
    if (!SaveSending(store_.Db().Sql(), url_, sending)) {
      *error_ = "the store refused the sync state (nothing changed on this device)";
      return SyncResult::kStoreFailed;
    }
  }
  const bool sent = Upload();
  report_->requests = client_.requests();
  if (!sent) return SyncResult::kRefused;
  return Apply();
}

}  // namespace

SyncResult Sync(pim::Store& store, const Account& account, const ical::DeviceZone& zone, SyncReport* report,
                std::string* error, const SyncProgress& progress) {
  Session session(store, account, zone, report, error, progress);
  return session.Run();
}

}  // namespace caldav
