// The `dump` report: one JSON object {"windows": [...], "app": {...}}.
// Window classes add their own fields to each of their windows' objects; the
// program adds its "app" section through a plain writer that needs no JSON
// library.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "platform/base/types.h"

// Called on the window's own thread with the window's object, which already
// holds class, id, text, rect, visible, enabled, focused and children.
typedef void (*DumpExtension)(HWND hwnd, nlohmann::json* object);
// One extension per class name (ASCII case ignored); a later one replaces it.
void RegisterDumpExtension(LPCWSTR className, DumpExtension extension);

// The program's own section, written as name/value pairs.
struct DumpWriter;
typedef void (*DumpAppSection)(DumpWriter* writer);
void RegisterDumpAppSection(DumpAppSection section);
// Inside a list, name is ignored (pass nullptr).
void DumpInt(DumpWriter* writer, const char* name, long long value);
void DumpNumber(DumpWriter* writer, const char* name, double value);
void DumpBool(DumpWriter* writer, const char* name, bool value);
void DumpText(DumpWriter* writer, const char* name, LPCWSTR text);
// Written as "YYYY-MM-DD".
void DumpDate(DumpWriter* writer, const char* name, int year, int month, int day);
// Open a nested list or object; DumpEnd closes the innermost one.
void DumpBeginList(DumpWriter* writer, const char* name);
void DumpBeginObject(DumpWriter* writer, const char* name);
void DumpEnd(DumpWriter* writer);

// Device-internal: the whole report as JSON text. Runs the extensions and
// the app section on the threads that own the windows.
std::string DumpReport();
