/*
 * Implements a folder object, which hands out its item collection and its settings object and
 * queues appointments for infrared. AddItemToInfraredFolder fills the queue and SendToInfrared
 * writes it out as vCalendar files and empties it; both work on the infrared folder alone. The
 * folder holds a reference to the app object for its whole life.
 */
#include "platform/pim/objects.h"

namespace pim {
namespace {

// Folders are addressed by these identifiers in GetItemFromOidEx.
constexpr long kFolderOidBase = 0x7F000000;

class Folder : public ComObject<IFolder> {
 public:
  Folder(std::shared_ptr<Store> store, PimApp* app, int folder)
      : store_(std::move(store)), app_(app), folder_(folder) {
    AddRefApp(app_);
  }
  ~Folder() override {
    // Appointments queued but not sent still hold the reference taken when they were added.
    for (IAppointment* a : beam_) a->Release();
    ReleaseApp(app_);
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    // The settings live in a separate object, made anew for each request, so two requests for
    // IItem give different pointers.
    if (iid == IID_IItem) {
      if (!object) return E_POINTER;
      *object = NewFolderItem(store_, app_, folder_);
      return S_OK;
    }
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IFolder,
                     object);
  }

  HRESULT get_Items(IPOutlookItemCollection** items) override {
    if (!items) return E_POINTER;
    *items = NewCollection(store_, folder_);
    return S_OK;
  }
  HRESULT get_DefaultItemType(int* itemType) override {
    if (!itemType) return E_POINTER;
    *itemType = folder_ == olFolderContacts ? olContactItem
                : folder_ == olFolderTasks  ? olTaskItem
                                            : olAppointmentItem;
    return S_OK;
  }
  HRESULT get_Oid(long* oid) override {
    if (!oid) return E_POINTER;
    *oid = kFolderOidBase + folder_;
    return S_OK;
  }

  HRESULT AddItemToInfraredFolder(int itemType, IDispatch* item) override {
    if (folder_ != olFolderInfrared) return E_FAIL;
    if (itemType != olAppointmentItem || !item) return E_INVALIDARG;
    IAppointment* appointment = nullptr;
    // A successful query returns a reference, and the queue keeps it until the appointment is sent
    // or the folder is destroyed.
    if (FAILED(item->QueryInterface(IID_IAppointment, (void**)&appointment))) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    beam_.push_back(appointment);
    return S_OK;
  }

  HRESULT SendToInfrared() override {
    if (folder_ != olFolderInfrared) return E_FAIL;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    if (beam_.empty()) return S_FALSE;
    bool ok = true;
    for (IAppointment* a : beam_) {
      const AppointmentRecord& r = *RecordOf(a);
      std::string name = std::string("appointment-") + std::to_string(r.oid);
      // The write stands before "&& ok" so that one failure doesn't stop the remaining
      // appointments from being written.
      ok = WriteVCalendar(store_->Folder() + "/Infrared", name, r, false) && ok;
      a->Release();
    }
    // The queue is emptied even after a failed write, since its references were released in the
    // loop.
    beam_.clear();
    return ok ? S_OK : E_FAIL;
  }

 private:
  std::shared_ptr<Store> store_;
  PimApp* app_;
  int folder_;
  std::vector<IAppointment*> beam_;  // queued for infrared
};

}  // namespace

IFolder* NewFolder(const std::shared_ptr<Store>& store, PimApp* app, int folder) {
  return new Folder(store, app, folder);
}

bool FolderFromOid(long oid, int* folder) {
  // Reverses get_Oid: 0x7F000009 gives folder 9. Other results are refused and leave the output
  // untouched.
  long n = oid - kFolderOidBase;
  if (n != olFolderCalendar && n != olFolderContacts && n != olFolderTasks && n != olFolderInfrared)
    return false;
  *folder = (int)n;
  return true;
}

}  // namespace pim
