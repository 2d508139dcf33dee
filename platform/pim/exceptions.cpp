#include <cmath>

#include "platform/pim/objects.h"

namespace pim {
namespace {

class Exception : public ComObject<IException> {
 public:
  Exception(std::shared_ptr<Store> store, std::shared_ptr<const AppointmentRecord> series,
            const ExceptionRecord& record)
      : store_(std::move(store)), series_(std::move(series)), record_(record) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IException,
                     object);
  }
  HRESULT get_AppointmentItem(IAppointment** appointment) override {
    if (!appointment) return E_POINTER;
    if (record_.deleted) {
      *appointment = nullptr;
      return S_FALSE;
    }
    *appointment = NewOccurrence(store_, *series_, record_.originalDay, record_.fields);
    return S_OK;
  }
  HRESULT get_Deleted(VARIANT_BOOL* deleted) override {
    if (!deleted) return E_POINTER;
    *deleted = record_.deleted ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_OriginalDate(DATE* date) override {
    if (!date) return E_POINTER;
    double time = series_->rule.startTime;
    *date = (double)record_.originalDay + (time - std::floor(time));
    return S_OK;
  }

 private:
  std::shared_ptr<Store> store_;
  std::shared_ptr<const AppointmentRecord> series_;
  ExceptionRecord record_;
};

// A snapshot of the series' exceptions when it was asked for.
class Exceptions : public ComObject<IExceptions> {
 public:
  explicit Exceptions(IAppointment* owner) : store_(StoreOf(owner)) {
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    // The owner is needed only during construction; no reference to it is kept.
    series_ = std::make_shared<const AppointmentRecord>(*RecordOf(owner));
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExceptions,
                     object);
  }
  HRESULT get_Count(int* count) override {
    if (!count) return E_POINTER;
    *count = (int)series_->exceptions.size();
    return S_OK;
  }
  HRESULT Item(int index, IException** exception) override {
    if (!exception) return E_POINTER;
    *exception = nullptr;
    // Positions count from 1, so index 1 reads element 0 and an empty collection refuses every
    // index.
    if (index < 1 || index > (int)series_->exceptions.size()) return E_INVALIDARG;
    *exception = new Exception(store_, series_, series_->exceptions[index - 1]);
    return S_OK;
  }

 private:
  std::shared_ptr<Store> store_;
  std::shared_ptr<const AppointmentRecord> series_;
};

}  // namespace

IExceptions* NewExceptions(IAppointment* owner) { return new Exceptions(owner); }

}  // namespace pim
