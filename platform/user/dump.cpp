// The `dump` report: the window tree with each class's own fields, the
// program's "app" section and the cursor state.
#include "platform/user/dump.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/base/wstr.h"
#include "platform/user/automation.h"
#include "platform/user/user_state.h"

// Builds the JSON report in two phases. Snapshot first copies the window tree into Nodes under the
// user lock; Finish then walks the copies without that lock, runs the registered class extensions
// on the windows' threads and nests the children. The app section writes through a DumpWriter,
// whose stack of open containers decides where Put and Begin place a value. The extension table
// and the section pointer are shared and guarded by registryLock.
struct DumpWriter {
  nlohmann::json root = nlohmann::json::object();
  // The path from the root to the innermost open container. It starts with the address of this
  // object's own root, so a copied DumpWriter would still write into the original.
  std::vector<nlohmann::json*> open{&root};
};

namespace {

std::mutex registryLock;
std::map<std::u16string, DumpExtension>& Extensions() {
  // Created on first use and never destroyed, so it can be used during static initialisation and
  // program exit. Callers hold registryLock.
  static auto* extensions = new std::map<std::u16string, DumpExtension>;
  return *extensions;
}
DumpAppSection appSection = nullptr;

std::u16string Folded(LPCWSTR name) {
  std::u16string s(name);
  // Changes ASCII letters only: "Edit" and "EDIT" share one key, while accented letters stay
  // distinct.
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c = (char16_t)(c - u'a' + u'A');
  return s;
}

void Put(DumpWriter* w, const char* name, nlohmann::json value) {
  if (!w || w->open.empty()) return;
  nlohmann::json& top = *w->open.back();
  // A list ignores the name; in an object, a value without a name is dropped.
  if (top.is_array())
    top.push_back(std::move(value));
  else if (name)
    top[name] = std::move(value);
}

void Begin(DumpWriter* w, const char* name, nlohmann::json empty) {
  if (!w || w->open.empty()) return;
  nlohmann::json& top = *w->open.back();
  if (top.is_array()) {
    top.push_back(std::move(empty));
    // The pointer stays valid because nothing is added to this outer list until the inner
    // container is closed, and only such an addition could move its elements.
    w->open.push_back(&top.back());
  } else if (name) {
    top[name] = std::move(empty);
    w->open.push_back(&top[name]);
  }
}

// Owns copies of all it needs, so no Window pointer is used once the user lock is released.
struct Node {
  HWND hwnd;
  DWORD thread;
  std::u16string cls;
  nlohmann::json object;
  std::vector<Node> children;
};

// Basic fields of a window and its children, taken under the lock.
Node Snapshot(const Window* w) {
  Node n{w->handle, w->threadId, w->cls->name, nlohmann::json::object(), {}};
  RECT r = WindowScreenRect(w);
  n.object["class"] = WideToUtf8(w->cls->name);
  // Windows without a parent report 0. The cast to int shows an id of 0xFFFFFFFF as -1.
  n.object["id"] = w->parent ? (long long)(int)w->id : 0;
  n.object["text"] = WideToUtf8(w->text);
  n.object["rect"] = {r.left, r.top, r.right, r.bottom};
  n.object["visible"] = IsVisibleRecord(w);
  n.object["enabled"] = !(w->style & WS_DISABLED);
  n.object["focused"] = Focus().focus == w->handle;
  n.object["active"] = Focus().active == w->handle;
  for (const Window* c : w->children) n.children.push_back(Snapshot(c));
  return n;
}

// Runs the class extensions on each window's own thread, then nests children.
nlohmann::json Finish(Node& n) {
  DumpExtension extension = nullptr;
  {
    // Held for the lookup only, so an extension may itself register extensions without
    // deadlocking.
    std::lock_guard<std::mutex> hold(registryLock);
    auto it = Extensions().find(Folded(n.cls.c_str()));
    if (it != Extensions().end()) extension = it->second;
  }
  // The window may have been destroyed since the snapshot; its basic fields are still reported.
  if (extension && IsWindow(n.hwnd)) {
    HWND hwnd = n.hwnd;
    nlohmann::json* object = &n.object;
    RunOnThread(n.thread, [=] { extension(hwnd, object); });
  }
  nlohmann::json children = nlohmann::json::array();
  for (Node& c : n.children) children.push_back(Finish(c));
  // Set after the extension has run, so this list replaces any "children" field the extension
  // wrote.
  n.object["children"] = std::move(children);
  return std::move(n.object);
}

}  // namespace

void RegisterDumpExtension(LPCWSTR className, DumpExtension extension) {
  if (!className) return;
  std::lock_guard<std::mutex> hold(registryLock);
  Extensions()[Folded(className)] = extension;
}

void RegisterDumpAppSection(DumpAppSection section) {
  std::lock_guard<std::mutex> hold(registryLock);
  appSection = section;
}

void DumpInt(DumpWriter* w, const char* name, long long value) { Put(w, name, value); }
void DumpNumber(DumpWriter* w, const char* name, double value) { Put(w, name, value); }
void DumpBool(DumpWriter* w, const char* name, bool value) { Put(w, name, value); }
void DumpText(DumpWriter* w, const char* name, LPCWSTR text) {
  Put(w, name, text ? WideToUtf8(text) : std::string());
}
void DumpDate(DumpWriter* w, const char* name, int year, int month, int day) {
  char text[32];
  // Pads with zeros: 2024, 3, 7 becomes "2024-03-07".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  Put(w, name, std::string(text));
}
void DumpBeginList(DumpWriter* w, const char* name) { Begin(w, name, nlohmann::json::array()); }
void DumpBeginObject(DumpWriter* w, const char* name) { Begin(w, name, nlohmann::json::object()); }
void DumpEnd(DumpWriter* w) {
  // The root is never popped, so a surplus DumpEnd has no effect.
  if (w && w->open.size() > 1) w->open.pop_back();
}

std::string DumpReport() {
  std::vector<Node> tops;
  {
    UserGuard guard(UserLock());
    // Bottom of the z-order first, so the list reads in creation-like order.
    const auto& list = TopLevelWindows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) tops.push_back(Snapshot(*it));
  }
  nlohmann::json report = nlohmann::json::object();
  nlohmann::json windows = nlohmann::json::array();
  for (Node& n : tops) windows.push_back(Finish(n));
  report["windows"] = std::move(windows);
  DumpAppSection section;
  {
    std::lock_guard<std::mutex> hold(registryLock);
    section = appSection;
  }
  DumpWriter writer;
  if (section) {
    DWORD ui = UiThreadId();
    // Runs the section on the calling thread when there is no UI thread id or RunOnThread returns
    // false.
    if (!ui || !RunOnThread(ui, [&] { section(&writer); })) section(&writer);
  }
  report["app"] = std::move(writer.root);
  report["cursor"] = CursorName();
  return report.dump();
}
