/*
 * Gives COM callers access to the recipient list inside an appointment's record. The collection
 * creates entry objects that hold the appointment and a position, not the data, and each property
 * call looks the entry up again. Both kinds of object keep a reference on the appointment, so the
 * record's owner outlives them. Calls that touch the list take the store's mutex first.
 */
#include "platform/pim/objects.h"

namespace pim {
namespace {

// Recipients edit the appointment's record; they are written with its Save.
class Recipient : public ComObject<IRecipient> {
 public:
  Recipient(IAppointment* owner, size_t index) : owner_(owner), index_(index) { owner_->AddRef(); }
  ~Recipient() override { owner_->Release(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IRecipient,
                     object);
  }
  HRESULT get_Name(BSTR* name) override {
    std::lock_guard<std::recursive_mutex> hold(StoreOf(owner_)->Mutex());
    RecipientRecord* r = Get();
    return r ? ReturnText(r->name, name) : E_PIM_NOT_FOUND;
  }
  HRESULT get_Address(BSTR* address) override {
    std::lock_guard<std::recursive_mutex> hold(StoreOf(owner_)->Mutex());
    RecipientRecord* r = Get();
    return r ? ReturnText(r->address, address) : E_PIM_NOT_FOUND;
  }
  HRESULT put_Address(BSTR address) override {
    std::lock_guard<std::recursive_mutex> hold(StoreOf(owner_)->Mutex());
    RecipientRecord* r = Get();
    if (!r) return E_PIM_NOT_FOUND;
    r->address = TextOf(address);
    return S_OK;
  }

 private:
  // Looks the entry up on every call, because adding to the list can move its elements and would
  // leave a stored pointer dangling. A position past the end gives null, which callers report as
  // not found. The list is already loaded, since Recipients goes through List() before it creates
  // a Recipient.
  RecipientRecord* Get() {
    std::vector<RecipientRecord>& list = RecordOf(owner_)->recipients;
    return index_ < list.size() ? &list[index_] : nullptr;
  }

  IAppointment* owner_;
  size_t index_;
};

class Recipients : public ComObject<IRecipients> {
 public:
  explicit Recipients(IAppointment* owner) : owner_(owner) { owner_->AddRef(); }
  ~Recipients() override { owner_->Release(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IRecipients,
                     object);
  }
  HRESULT Add(BSTR name, IRecipient** recipient) override {
    std::lock_guard<std::recursive_mutex> hold(StoreOf(owner_)->Mutex());
    // Tested before anything is added, so a refusal leaves the list unchanged.
    if (IsOccurrence(owner_)) return E_FAIL;
    std::vector<RecipientRecord>& list = List();
    list.push_back({TextOf(name), u""});
    // The caller may pass null to add a name without getting the object. The new entry is the last
    // one, and its address is empty until put_Address sets it.
    if (recipient) *recipient = new Recipient(owner_, list.size() - 1);
    return S_OK;
  }
  HRESULT get_Count(int* count) override {
    if (!count) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(StoreOf(owner_)->Mutex());
    *count = (int)List().size();
    return S_OK;
  }
  HRESULT Item(int index, IRecipient** recipient) override {
    if (!recipient) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(StoreOf(owner_)->Mutex());
    *recipient = nullptr;
    // Positions are 1-based for callers: with three recipients 1 to 3 are accepted, and 1 means
    // list[0].
    if (index < 1 || index > (int)List().size()) return E_INVALIDARG;
    *recipient = new Recipient(owner_, (size_t)index - 1);
    return S_OK;
  }
  HRESULT Remove(int index) override {
    std::lock_guard<std::recursive_mutex> hold(StoreOf(owner_)->Mutex());
    std::vector<RecipientRecord>& list = List();
    if (index < 1 || index > (int)list.size()) return E_INVALIDARG;
    list.erase(list.begin() + (index - 1));
    return S_OK;
  }

 private:
  // Ensures the recipients before handing out the list. The reference points into the record, so
  // use it only while holding the mutex.
  std::vector<RecipientRecord>& List() {
    EnsureRecipients(owner_);
    return RecordOf(owner_)->recipients;
  }

  IAppointment* owner_;
};

}  // namespace

IRecipients* NewRecipients(IAppointment* owner) { return new Recipients(owner); }

}  // namespace pim
