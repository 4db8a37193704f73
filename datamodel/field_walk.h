// FieldWalk<T>: the one list of a record's fields, walked in every mode.
// See the example at the top of datamodel/serial.h. Included by serial.h.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>

#include "datamodel/serial.h"

template <class T>
class VECTOR_CLASS;

template <class T>
class FieldWalk {
 public:
  // other is cast to T (null for null or another class); it is needed in
  // SERIAL_COPY and SERIAL_COMPARE only (a missing one compares unequal).
  FieldWalk(T* self, int mode, cSerial* other, HANDLE file, DWORD version)
      : self_(self), other_(dynamic_cast<T*>(other)), mode_(mode), file_(file), version_(version) {
    if (mode == SERIAL_CLONE) OfferClone();
    if (mode == SERIAL_COMPARE && !other_) Stop();
  }

  // A 4-byte integer member (int, DWORD, LONG, a 4-byte enum).
  template <class C, class M>
  void Int(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> && sizeof(M) == 4 && (std::is_integral_v<M> || std::is_enum_v<M>));
    if (GoUnchecked()) Note(serial_detail::SerialScalar(mode_, &Mine(member), Theirs(member), file_, name));
  }
  // A 2-byte integer member.
  template <class C, class M>
  void Short(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> && sizeof(M) == 2 && std::is_integral_v<M>);
    if (GoUnchecked()) Note(serial_detail::SerialScalar(mode_, &Mine(member), Theirs(member), file_, name));
  }
  // A 1-byte member (char, signed char, BYTE, bool).
  template <class C, class M>
  void Char(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> && sizeof(M) == 1 && std::is_integral_v<M>);
    if (GoUnchecked()) Note(serial_detail::SerialScalar(mode_, &Mine(member), Theirs(member), file_, name));
  }
  template <class C>
  void Double(const char* name, double C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    if (GoUnchecked()) Note(serial_detail::SerialScalar(mode_, &Mine(member), Theirs(member), file_, name));
  }
  // A fixed array of 4-byte ints, stored without a count.
  template <class C, class M, size_t N>
  void IntArray(const char* name, M (C::*member)[N]) {
    static_assert(std::is_base_of_v<C, T> && sizeof(M) == 4 && std::is_integral_v<M>);
    if (Go()) Note(serial_detail::SerialScalarArray<M>(mode_, Mine(member), Array(member), N, file_, name));
  }
  // A fixed array of doubles, stored without a count.
  template <class C, size_t N>
  void DoubleArray(const char* name, double (C::*member)[N]) {
    static_assert(std::is_base_of_v<C, T>);
    if (Go())
      Note(serial_detail::SerialScalarArray<double>(mode_, Mine(member), Array(member), N, file_, name));
  }
  // A text member.
  template <class C>
  void Str(const char* name, std::string C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    if (GoUnchecked()) Note(SerialString(mode_, &Mine(member), Theirs(member), file_, name));
  }
  // A nested record member, through its own virtual operations.
  template <class C, class M>
  void Object(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<cSerial, M>);
    if (Go()) Note(SerialObject(mode_, &Mine(member), Theirs(member), file_, name));
  }
  // A fixed array of nested records (each stored in turn, no count).
  template <class C, class M, size_t N>
  void ObjectArray(const char* name, M (C::*member)[N]) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<cSerial, M>);
    if (!Go()) return;
    DumpSink* sink = mode_ == SERIAL_DUMP ? CurrentDumpSink() : nullptr;
    if (sink) {
      sink->Key(name);
      sink->BeginArray();
    }
    for (size_t i = 0; i < N && Go(); ++i) {
      M& mine = (self_->*member)[i];
      if (sink) {
        sink->Record(mine);
      } else {
        Note(SerialObject(mode_, &mine, other_ ? &(other_->*member)[i] : nullptr, file_, name));
      }
    }
    if (sink) sink->EndArray();
  }
  // A member vector (records, ints, bytes, GridPoint, texts, vectors), or an
  // InlineVector.
  template <class C, class V>
  void Vec(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    if (!GoUnchecked()) return;
    if (mode_ == SERIAL_DUMP) {
      if (DumpSink* sink = CurrentDumpSink()) sink->Key(name);
    }
    Note((self_->*member).Serial(mode_, Theirs(member), file_));
  }
  // A 4-byte field that older files hold and the record no longer keeps:
  // read into g_nSerialDummy and thrown away (reading only).
  void Dropped(const char* name) {
    (void)name;
    if (mode_ == SERIAL_READ && GoUnchecked())
      serial_detail::SerialScalar(mode_, &g_nSerialDummy, static_cast<const int*>(nullptr), file_, name);
  }

  // 1, or 0 after a difference in SERIAL_COMPARE.
  int Result() const { return result_; }
  int mode() const { return mode_; }
  DWORD version() const { return version_; }
  HANDLE file() const { return file_; }
  T* other() const { return other_; }

 private:
  bool Go() const {
    if (stopped_ || mode_ == SERIAL_CLONE) return false;
    if (mode_ == SERIAL_COPY && !other_) return false;
    if (mode_ == SERIAL_READ && !DataFileIntact(file_)) return false;
    return true;
  }
  // Go() without the check of the file: for fields whose read itself does
  // nothing on a damaged file.
  bool GoUnchecked() const { return mode_ == SERIAL_READ ? !stopped_ : Go(); }
  void Note(int ok) {
    if (!ok) Stop();
  }
  void Stop() {
    stopped_ = true;
    result_ = 0;
  }
  template <class C, class M>
  M& Mine(M C::*member) {
    return self_->*member;
  }
  template <class C, class M>
  const M* Theirs(M C::*member) {
    return other_ ? &(other_->*member) : nullptr;
  }
  template <class C, class M, size_t N>
  M* Mine(M (C::*member)[N]) {
    return self_->*member;
  }
  template <class C, class M, size_t N>
  const M* Array(M (C::*member)[N]) {
    return other_ ? other_->*member : nullptr;
  }
  void OfferClone() {
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T> && !std::is_abstract_v<T>) {
      serial_detail::OfferClone(typeid(T), *self_, &Clone, [](cSerial& to, cSerial& from) {
        static_cast<T&>(to) = std::move(static_cast<T&>(from));
      });
    }
  }
  // The record a guarded load reads into: a copy, or a new record when the
  // class's Load never looks at what the record held.
  static cSerial* Clone(const cSerial& s) {
    if constexpr (requires { requires T::kLoadStartsAfresh; }) {
      return new T();
    } else {
      return new T(static_cast<const T&>(s));
    }
  }

  T* self_;
  T* other_;
  int mode_;
  HANDLE file_;
  DWORD version_;
  int result_ = 1;
  bool stopped_ = false;
};
