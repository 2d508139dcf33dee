#include "platform/pim/objects.h"

namespace pim {
namespace {

class Contact : public ComObject<IContact> {
 public:
  Contact(std::shared_ptr<Store> store, const ContactRecord& record)
      : store_(std::move(store)), rec_(record) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IContact,
                     object);
  }
  HRESULT get_Oid(long* oid) override {
    if (!oid) return E_POINTER;
    *oid = rec_.oid;
    return S_OK;
  }
  HRESULT get_FileAs(BSTR* t) override { return Get(rec_.fileAs, t); }
  HRESULT put_FileAs(BSTR t) override { return Put(&rec_.fileAs, t); }
  HRESULT get_CompanyName(BSTR* t) override { return Get(rec_.company, t); }
  HRESULT put_CompanyName(BSTR t) override { return Put(&rec_.company, t); }
  HRESULT get_Email1Address(BSTR* t) override { return Get(rec_.email1, t); }
  HRESULT put_Email1Address(BSTR t) override { return Put(&rec_.email1, t); }
  HRESULT get_Email2Address(BSTR* t) override { return Get(rec_.email2, t); }
  HRESULT put_Email2Address(BSTR t) override { return Put(&rec_.email2, t); }
  HRESULT get_Email3Address(BSTR* t) override { return Get(rec_.email3, t); }
  HRESULT put_Email3Address(BSTR t) override { return Put(&rec_.email3, t); }
  HRESULT get_FirstName(BSTR* t) override { return Get(rec_.first, t); }
  HRESULT put_FirstName(BSTR t) override { return Put(&rec_.first, t); }
  HRESULT get_MiddleName(BSTR* t) override { return Get(rec_.middle, t); }
  HRESULT put_MiddleName(BSTR t) override { return Put(&rec_.middle, t); }
  HRESULT get_LastName(BSTR* t) override { return Get(rec_.last, t); }
  HRESULT put_LastName(BSTR t) override { return Put(&rec_.last, t); }
  HRESULT get_Categories(BSTR* t) override { return Get(rec_.categories, t); }
  HRESULT put_Categories(BSTR t) override { return Put(&rec_.categories, t); }

  HRESULT Save() override {
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    if (deleted_) return E_PIM_NOT_FOUND;
    return store_->SaveContact(&rec_) ? S_OK : RefusedWrite(E_FAIL);
  }
  HRESULT Delete() override {
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    if (deleted_ || rec_.oid == 0 || !store_->DeleteContact(rec_.oid)) return E_PIM_NOT_FOUND;
    deleted_ = true;
    return S_OK;
  }

 private:
  HRESULT Get(const std::u16string& field, BSTR* out) {
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    return ReturnText(field, out);
  }
  HRESULT Put(std::u16string* field, BSTR text) {
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    *field = TextOf(text);
    return S_OK;
  }

  std::shared_ptr<Store> store_;
  ContactRecord rec_;
  bool deleted_ = false;
};

}  // namespace

IContact* NewContact(const std::shared_ptr<Store>& store, const ContactRecord& record) {
  return new Contact(store, record);
}

}  // namespace pim
