#include "tools/pimtool/pimtool_session.h"

#include <cstdio>


std::u16string Take(BSTR b) {
  std::u16string s = b ? std::u16string(b, SysStringLen(b)) : u"";
  SysFreeString(b);
  return s;
}

std::string OneLine(const std::u16string& text) {
  std::string s = U(text);
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

int StoreError(const std::string& what) {
  std::fprintf(stderr, "pimtool: %s\n", what.c_str());
  return 1;
}

Session::Session() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return;
  initialised_ = true;
  if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                              (void**)app.out())))
    return;
  ok_ = SUCCEEDED(app->Logon(nullptr));
}

Session::~Session() {
  if (ok_) app->Logoff();
  app.reset();
  if (initialised_) CoUninitialize();
}
