#include "tests/platform/pim/pim_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/pim/civil_date.h"

std::u16string Take(BSTR text) {
  std::u16string s = text ? std::u16string(text, SysStringLen(text)) : u"";
  SysFreeString(text);
  return s;
}

TempDevice::TempDevice() {
  char name[] = "/tmp/pim-test-XXXXXX";
  path_ = mkdtemp(name);
  Device().folder = path_;
}

TempDevice::~TempDevice() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

StoreSession::StoreSession() {
  EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  HRESULT hr = CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                                (void**)app_.out());
  EXPECT_EQ(hr, S_OK);
  if (!app_) return;
  EXPECT_EQ(app_->Logon(nullptr), S_OK);
  EXPECT_EQ(app_->GetDefaultFolder(olFolderCalendar, calendar_.out()), S_OK);
}

StoreSession::~StoreSession() {
  calendar_.reset();
  if (app_) app_->Logoff();
  app_.reset();
  CoUninitialize();
}

long StoreSession::Add(const char16_t* subject, DATE start, DATE end) {
  Ref<IDispatch> item;
  EXPECT_EQ(app_->CreateItem(olAppointmentItem, item.out()), S_OK);
  Ref<IAppointment> a;
  EXPECT_EQ(item->QueryInterface(IID_IAppointment, (void**)a.out()), S_OK);
  a->put_Subject(Bstr(subject));
  a->put_Start(start);
  a->put_End(end);
  EXPECT_EQ(a->Save(), S_OK);
  long oid = 0;
  a->get_Oid(&oid);
  return oid;
}

Ref<IAppointment> StoreSession::Get(long oid) {
  Ref<IDispatch> item;
  Ref<IAppointment> a;
  if (SUCCEEDED(app_->GetItemFromOid(oid, item.out())))
    item->QueryInterface(IID_IAppointment, (void**)a.out());
  IAppointment* raw = a.get();
  if (raw) raw->AddRef();
  return Ref<IAppointment>(raw);
}

std::vector<StoreSession::Found> StoreSession::FindAll(const char16_t* restriction,
                                                       bool includeRecurrences) {
  std::vector<Found> out;
  Ref<IPOutlookItemCollection> items;
  EXPECT_EQ(calendar_->get_Items(items.out()), S_OK);
  items->put_IncludeRecurrences(includeRecurrences ? VARIANT_TRUE : VARIANT_FALSE);
  EXPECT_EQ(items->Sort(Bstr(u"[Start]"), VARIANT_FALSE), S_OK);
  Ref<IDispatch> item;
  HRESULT hr = items->Find(Bstr(restriction), item.out());
  EXPECT_TRUE(SUCCEEDED(hr)) << std::hex << hr;
  while (item) {
    Ref<IAppointment> a;
    EXPECT_EQ(item->QueryInterface(IID_IAppointment, (void**)a.out()), S_OK);
    Found f{};
    a->get_Oid(&f.oid);
    a->get_Start(&f.start);
    a->get_End(&f.end);
    a->get_OccurrenceMarker(&f.marker);
    out.push_back(f);
    items->FindNext(item.out());
  }
  return out;
}

DATE Day(int year, int month, int day) { return (DATE)pim::SerialFromCivil(year, month, day); }

std::string StoreSnapshot(StoreSession& s) {
  std::string out;
  for (const auto& f : s.FindAll(u"[Start] >= <0", true))
    out += std::to_string(f.oid) + "@" + std::to_string(f.start) + "-" + std::to_string(f.end) + ";";
  return out;
}
