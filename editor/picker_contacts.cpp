// The picker's contact rows and the attendees built from the ticked ones.
#include "common/message_dialog.h"
#include "editor/picker_state.h"
#include "platform/base/local_heap.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/pim/pimstore.h"
#include "platform/user/user.h"
#include "store/store_connection.h"

namespace {

constexpr int kContactTextChars = 200;

// The contact's text property, cut to the buffer.
void ReadText(IContact* contact, HRESULT (IContact::*getter)(BSTR*), WCHAR* text) {
  BSTR value = nullptr;
  text[0] = 0;
  if (SUCCEEDED((contact->*getter)(&value)) && value) WStrCopy(text, kContactTextChars, value);
  if (value) storeConnection.app->SysFreeString(value);
}

struct ContactTexts {
  WCHAR email[3][kContactTextChars];
  WCHAR fileAs[kContactTextChars], company[kContactTextChars];
  WCHAR first[kContactTextChars], middle[kContactTextChars], last[kContactTextChars];
};

void ReadEmails(IContact* contact, ContactTexts* t) {
  ReadText(contact, &IContact::get_Email1Address, t->email[0]);
  ReadText(contact, &IContact::get_Email2Address, t->email[1]);
  ReadText(contact, &IContact::get_Email3Address, t->email[2]);
}

void ReadNames(IContact* contact, ContactTexts* t) {
  ReadText(contact, &IContact::get_FirstName, t->first);
  ReadText(contact, &IContact::get_MiddleName, t->middle);
  ReadText(contact, &IContact::get_LastName, t->last);
}

bool IsAttendee(const WCHAR* name, const WCHAR* address) {
  const PickerRequest& r = pickerState.request;
  for (int32_t i = 0; i < r.attendeeCount; i++)
    if (WStrCmp(r.attendees[i].name, name) == 0 && WStrCmp(r.attendees[i].address, address) == 0) return true;
  return false;
}

IContact* ContactOf(IDispatch* item) {
  IContact* contact = nullptr;
  if (item && FAILED(item->QueryInterface(IID_IContact, (void**)&contact))) contact = nullptr;
  if (item) item->Release();
  return contact;
}

void AddContactRows(IContact* contact) {
  ContactTexts t;
  ReadEmails(contact, &t);
  if (!t.email[0][0] && !t.email[1][0] && !t.email[2][0]) return;
  long oid = 0;
  contact->get_Oid(&oid);
  ReadText(contact, &IContact::get_FileAs, t.fileAs);
  ReadText(contact, &IContact::get_CompanyName, t.company);
  ReadNames(contact, &t);
  if (!t.fileAs[0]) return;
  WCHAR name[kAttendeeNameChars];
  ContactAttendeeName(t.first, t.middle, t.last, name, kAttendeeNameChars);
  for (const WCHAR* address : t.email) {
    if (!address[0]) continue;
    const WCHAR* texts[] = {u" ", t.fileAs, address, t.company};
    AddPickerRow(texts, 4, (LPARAM)oid, IsAttendee(name, address));
  }
}

}  // namespace

void ContactAttendeeName(const WCHAR* first, const WCHAR* middle, const WCHAR* last, WCHAR* name, int capacity) {
  name[0] = 0;
  for (const WCHAR* part : {first, middle, last}) {
    if (!part || !part[0]) continue;
    if (name[0]) WStrAppend(name, capacity, u" ");
    WStrAppend(name, capacity, part);
  }
}

void FillContactRows() {
  IFolder* folder = nullptr;
  IPOutlookItemCollection* items = nullptr;
  if (!storeConnection.isOpen || FAILED(storeConnection.app->GetDefaultFolder(olFolderContacts, &folder)) ||
      !folder || FAILED(folder->get_Items(&items)) || !items) {
    if (folder) folder->Release();
    ShowMessage(pickerState.dialog, u"Could not open Contacts Folder!", u"Error", 0);
    return;
  }
  BSTR order = SysAllocString(u"[FileAs]");
  items->Sort(order, VARIANT_FALSE);
  SysFreeString(order);
  int count = 0;
  items->get_Count(&count);
  for (int i = 1; i <= count; i++) {
    IDispatch* item = nullptr;
    if (FAILED(items->Item(i, &item))) continue;
    IContact* contact = ContactOf(item);
    if (!contact) continue;
    AddContactRows(contact);
    contact->Release();
  }
  items->Release();
  folder->Release();
}

int32_t BuildAttendees(const long* contacts, int32_t count, AttendeeEntry** attendees) {
  *attendees = nullptr;
  if (count <= 0 || !storeConnection.isOpen) return 0;
  AttendeeEntry* built = (AttendeeEntry*)LocalAlloc(LPTR, (size_t)count * sizeof(AttendeeEntry));
  if (!built) return 0;
  int32_t filled = 0;
  for (int32_t i = 0; i < count; i++) {
    IDispatch* item = nullptr;
    if (FAILED(storeConnection.app->GetItemFromOid(contacts[i], &item))) continue;
    IContact* contact = ContactOf(item);
    if (!contact) continue;
    ContactTexts t;
    ReadEmails(contact, &t);
    ReadNames(contact, &t);
    contact->Release();
    AttendeeEntry& entry = built[filled++];
    ContactAttendeeName(t.first, t.middle, t.last, entry.name, kAttendeeNameChars);
    for (const WCHAR* address : t.email)
      if (address[0]) {
        WStrCopy(entry.address, kAttendeeAddressChars, address);
        break;
      }
  }
  if (filled == 0) {
    LocalFree(built);
    return 0;
  }
  *attendees = built;
  return filled;
}
