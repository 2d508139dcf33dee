/*
 * Implements the item collection of a folder, with search, filtering and sorting. The full list is
 * queried when Count or Item first needs it and is then kept until Sort, put_IncludeRecurrences or
 * Remove discards it. Find keeps a separate result list and position, so a running search is not
 * disturbed by those calls. Restrict makes a new collection that carries this one's filters and
 * settings plus one more filter. Items are built as new objects at each request.
 */
#include "platform/pim/objects.h"

namespace pim {
namespace {

class ItemCollection : public ComObject<IPOutlookItemCollection> {
 public:
  ItemCollection(std::shared_ptr<Store> store, int folder) : store_(std::move(store)), folder_(folder) {
    // Contacts start out sorted by their file-as text, everything else by start.
    sort_.property = folder == olFolderContacts ? kPropFileAs : kPropStart;
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this,
                     iid == IID_IUnknown || iid == IID_IDispatch ||
                         iid == IID_IPOutlookItemCollection,
                     object);
  }

  HRESULT Add(IDispatch** item) override {
    if (!item) return E_POINTER;
    // The new object has an empty record with identifier 0 and is stored only when the caller
    // saves it. Its recipients count as loaded, since there are none to read.
    if (folder_ == olFolderCalendar) *item = NewAppointment(store_, AppointmentRecord{}, true);
    else if (folder_ == olFolderContacts) *item = NewContact(store_, ContactRecord{});
    else return E_NOTIMPL;  // tasks are not kept by this store
    return S_OK;
  }

  HRESULT get_Count(int* count) override {
    if (!count) return E_POINTER;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    Materialise();
    *count = (int)Size(all_);
    return S_OK;
  }

  HRESULT Item(int index, IDispatch** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    Materialise();
    // Positions count from 1, while the result lists count from 0.
    if (index < 1 || index > (int)Size(all_)) return E_INVALIDARG;
    *item = MakeItem(all_, (size_t)index - 1);
    return S_OK;
  }

  HRESULT Remove(int index) override {
    IDispatch* item = nullptr;
    HRESULT hr = Item(index, &item);
    if (FAILED(hr)) return hr;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    IAppointment* appointment = nullptr;
    IContact* contact = nullptr;
    // The item comes back as IDispatch, so its kind is found by asking for each interface in turn.
    // Each successful query adds a reference that is released apart from the item's own.
    if (SUCCEEDED(item->QueryInterface(IID_IAppointment, (void**)&appointment))) {
      hr = appointment->Delete();
      appointment->Release();
    } else if (SUCCEEDED(item->QueryInterface(IID_IContact, (void**)&contact))) {
      hr = contact->Delete();
      contact->Release();
    }
    item->Release();
    // Forces a new query, because the kept list still contains the removed item and its positions
    // are out of date.
    materialised_ = false;
    return hr;
  }

  HRESULT Find(BSTR restriction, IDispatch** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    // Parsing comes before any change of state, so a malformed restriction leaves an earlier
    // search able to continue.
    std::shared_ptr<RestrictionNode> node = Parse(restriction);
    if (!node) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    found_ = Results{};
    Run(node.get(), &found_);
    findActive_ = true;
    findNext_ = 0;
    // The lock is still held here and FindNext takes it again, which the recursive mutex allows.
    return FindNext(item);
  }

  HRESULT FindNext(IDispatch** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    if (!findActive_) return E_UNEXPECTED;
    // The end of the results is reported as S_FALSE with a null item, also by a Find that matches
    // nothing.
    if (findNext_ >= Size(found_)) return S_FALSE;
    *item = MakeItem(found_, findNext_++);
    return S_OK;
  }

  HRESULT Restrict(BSTR restriction, IPOutlookItemCollection** items) override {
    if (!items) return E_POINTER;
    *items = nullptr;
    std::shared_ptr<RestrictionNode> node = Parse(restriction);
    if (!node) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    // No query runs here. The new collection copies the settings as they are now, so later changes
    // to either collection don't affect the other.
    auto* restricted = new ItemCollection(store_, folder_);
    restricted->restrictions_ = restrictions_;
    restricted->restrictions_.push_back(node);
    restricted->sort_ = sort_;
    restricted->includeRecurrences_ = includeRecurrences_;
    *items = restricted;
    return S_OK;
  }

  HRESULT Sort(BSTR property, VARIANT_BOOL descending) override {
    const PropertyInfo* p = FindProperty(TextOf(property), Properties(), PropertyCount());
    if (!p) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    sort_ = SortOrder{p->id, descending != VARIANT_FALSE};
    materialised_ = false;
    return S_OK;
  }

  HRESULT get_IncludeRecurrences(VARIANT_BOOL* include) override {
    if (!include) return E_POINTER;
    *include = includeRecurrences_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_IncludeRecurrences(VARIANT_BOOL include) override {
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    includeRecurrences_ = include != VARIANT_FALSE;
    materialised_ = false;
    return S_OK;
  }

 private:
  // Only the list that matches the folder's kind is filled; for folders that hold neither
  // appointments nor contacts both stay empty and the count is 0.
  struct Results {
    std::vector<AppointmentItem> appointments;
    std::vector<ContactRecord> contacts;
  };

  const PropertyInfo* Properties() const {
    return folder_ == olFolderContacts ? kContactProperties : kAppointmentProperties;
  }
  int PropertyCount() const {
    return folder_ == olFolderContacts ? kContactPropertyCount : kAppointmentPropertyCount;
  }

  std::shared_ptr<RestrictionNode> Parse(BSTR text) {
    return std::shared_ptr<RestrictionNode>(
        ParseRestriction(TextOf(text), Properties(), PropertyCount()));
  }

  size_t Size(const Results& r) const {
    return folder_ == olFolderContacts ? r.contacts.size() : r.appointments.size();
  }

  // The collection's items with one more restriction (or none).
  void Run(const RestrictionNode* extra, Results* out) {
    // These are borrowed pointers; restrictions_ and the caller's node keep the filters alive
    // during the query.
    Store::Restrictions all;
    for (const auto& r : restrictions_) all.push_back(r.get());
    if (extra) all.push_back(extra);
    if (folder_ == olFolderCalendar)
      store_->QueryAppointments(all, includeRecurrences_, sort_, &out->appointments);
    else if (folder_ == olFolderContacts)
      store_->QueryContacts(all, sort_, &out->contacts);
  }

  void Materialise() {
    if (materialised_) return;
    all_ = Results{};
    Run(nullptr, &all_);
    materialised_ = true;
  }

  IDispatch* MakeItem(const Results& r, size_t index) {
    // Expects an index already checked against Size, and gives the caller the new object's single
    // reference.
    if (folder_ == olFolderContacts) return NewContact(store_, r.contacts[index]);
    return NewItemObject(store_, r.appointments[index]);
  }

  std::shared_ptr<Store> store_;
  int folder_;
  SortOrder sort_;
  bool includeRecurrences_ = false;
  // The parsed filters are never changed after parsing, so restricted collections can share them.
  std::vector<std::shared_ptr<RestrictionNode>> restrictions_;
  bool materialised_ = false;
  Results all_;
  bool findActive_ = false;
  Results found_;
  size_t findNext_ = 0;
};

}  // namespace

IPOutlookItemCollection* NewCollection(const std::shared_ptr<Store>& store, int folder) {
  return new ItemCollection(store, folder);
}

}  // namespace pim
