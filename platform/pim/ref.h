// Ref<T>: owns one reference to a store object (any IUnknown) and releases
// it on reset and at the end of its scope, so an early return cannot leak
// what a store call handed out. out() releases what it held and gives the
// slot a store call fills in; release() hands the reference on.
#pragma once

template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : p_(p) {}
  ~Ref() { reset(); }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& other) : p_(other.p_) { other.p_ = nullptr; }
  Ref& operator=(Ref&& other) {
    if (this != &other) {
      reset();
      p_ = other.p_;
      other.p_ = nullptr;
    }
    return *this;
  }
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  T** out() {
    reset();
    return &p_;
  }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  // Hands the reference to the caller, who releases it.
  T* release() {
    T* p = p_;
    p_ = nullptr;
    return p;
  }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};
