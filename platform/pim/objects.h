// Constructors of the store's objects, shared between their files. Each
// returns a new object with one reference.
#pragma once
#include <memory>

#include "platform/pim/pimstore.h"
#include "platform/pim/records.h"
#include "platform/pim/store.h"

namespace pim {

class PimApp;

IPOutlookApp2* NewApp();
IFolder* NewFolder(const std::shared_ptr<Store>& store, PimApp* app, int folder);
// The folder an identifier from IFolder::get_Oid names.
bool FolderFromOid(long oid, int* folder);
IItem* NewFolderItem(const std::shared_ptr<Store>& store, PimApp* app, int folder);
IPOutlookItemCollection* NewCollection(const std::shared_ptr<Store>& store, int folder);

// A stored or new appointment (recipientsLoaded false: read on first use).
IAppointment* NewAppointment(const std::shared_ptr<Store>& store, const AppointmentRecord& record,
                             bool recipientsLoaded);
// One occurrence of a series, showing the given fields.
IAppointment* NewOccurrence(const std::shared_ptr<Store>& store,
                            const AppointmentRecord& series, int64_t originalDay, AppointmentFields fields);
IDispatch* NewItemObject(const std::shared_ptr<Store>& store, const AppointmentItem& item);
IContact* NewContact(const std::shared_ptr<Store>& store, const ContactRecord& record);

// The pattern, exceptions and recipients of an appointment object work on
// its record, which they reach through these.
AppointmentRecord* RecordOf(IAppointment* appointment);
bool IsOccurrence(IAppointment* appointment);
const std::shared_ptr<Store>& StoreOf(IAppointment* appointment);
void EnsureRecipients(IAppointment* appointment);
IRecurrencePattern* NewPattern(IAppointment* owner);
IExceptions* NewExceptions(IAppointment* owner);
IRecipients* NewRecipients(IAppointment* owner);

// Copies a text into a new BSTR; E_POINTER for a null out pointer.
HRESULT ReturnText(const std::u16string& text, BSTR* out);
// What a write the store refused returns: E_PIM_DISK_FULL when the disk was
// full, so the caller can say so; otherwise the caller's own code.
HRESULT RefusedWrite(HRESULT otherwise);
std::u16string TextOf(BSTR text);

// The app object's window, for notifications.
HWND LogonWindowOf(PimApp* app);
void AddRefApp(PimApp* app);
void ReleaseApp(PimApp* app);

// The outbox files of the infrared folder and of meeting requests.
bool WriteVCalendar(const std::string& hostFolder, const std::string& baseName,
                    const AppointmentRecord& record, bool request);

}  // namespace pim
