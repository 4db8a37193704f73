// Base of every GDI object behind a handle, and the table of live handles.
#pragma once

#include <atomic>

#include "platform/core/win32.h"

class GdiObject {
 public:
  explicit GdiObject(DWORD type) : type_(type) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  // OBJ_* kind.
  DWORD Type() const { return type_; }
  bool IsStock() const { return stock_; }

  // References: the handle table holds one, every DC state that selects the
  // object holds one; the object goes with the last.
  void AddRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
  void Release();

  // Enters a new object into the handle table and returns its handle.
  static HGDIOBJ Register(GdiObject* object);
  // Marks an object process-wide: never deleted through its handle.
  static HGDIOBJ RegisterStock(GdiObject* object);
  // Removes the handle (the object lives on while selected somewhere).
  static bool Unregister(GdiObject* object);
  // The live object of a handle, or null; `type` 0 accepts any kind.
  static GdiObject* Lookup(HGDIOBJ handle, DWORD type = 0);

  // Typed lookup: the object when the handle is live and of T's kind.
  template <class T>
  static T* As(HGDIOBJ handle) {
    GdiObject* o = Lookup(handle);
    return o && T::IsKind(o->Type()) ? static_cast<T*>(o) : nullptr;
  }

 private:
  DWORD type_;
  bool stock_ = false;
  std::atomic<int> refs_{0};
};

// Holds one reference to a GDI object for as long as it lives.
template <class T>
class GdiRef {
 public:
  GdiRef() = default;
  explicit GdiRef(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  GdiRef(const GdiRef& o) : GdiRef(o.p_) {}
  GdiRef& operator=(const GdiRef& o) {
    GdiRef tmp(o);
    std::swap(p_, tmp.p_);
    return *this;
  }
  ~GdiRef() {
    if (p_) p_->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};
