// Record containers: VECTOR_CLASS<T> and LIST_CLASS<T> with checked access,
// InlineVector<T, N> for short lists of plain values, the member transfer of
// vectors in every walk mode, and table files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "datamodel/serial.h"
#include "datamodel/value_functions.h"
#include "platform/core/program.h"

template <class T>
class VECTOR_CLASS;

// Logs the bad-index line (format "err V[%d] ( %d , %d )" or "err L[...]")
// to the error-context log and the report log, then closes the main window.
void ReportBadIndex(const char* format, int index, int size, int elementSize, MainWindowClose how);
// Reports a data file that the project load could not read (the newer-file
// text when g_bNewerFile is set, else the copy-from-"default" text).
void ReportLoadFailure(const char* path);

namespace serial_detail {

template <class T>
struct IsVectorClass : std::false_type {};
template <class T>
struct IsVectorClass<VECTOR_CLASS<T>> : std::true_type {};

template <class T>
constexpr bool kIsRecord = std::is_base_of_v<cSerial, T>;
// Elements stored as their raw bytes (ints, bytes, doubles, GridPoint).
template <class T>
constexpr bool kIsPlain = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, GridPoint>;

// The fewest bytes one stored element takes: a count is refused when the
// rest of the file cannot hold it.
template <class T>
constexpr DWORD MinStoredBytes() {
  if constexpr (kIsPlain<T>) {
    return sizeof(T);
  } else if constexpr (std::is_same_v<T, std::string> || IsVectorClass<T>::value) {
    return 4;
  } else {
    return 1;
  }
}

// One element in one mode (reading and writing plain elements is done in
// blocks by the vector itself).
template <class T>
int TransferElement(int mode, T& value, const T* other, HANDLE file) {
  if constexpr (kIsRecord<T>) {
    switch (mode) {
      case SERIAL_CLEAR:
        return value.Reset();
      case SERIAL_COPY:
        if (other) value = *other;
        return 1;
      case SERIAL_COMPARE:
        return other && Equal(value, *other) ? 1 : 0;
      case SERIAL_READ:
        value.Load(file);
        return 1;
      case SERIAL_WRITE:
        value.Save(file);
        return 1;
      case SERIAL_NORMALIZE:
        value.Normalize();
        return 1;
      case SERIAL_DUMP:
        if (DumpSink* sink = CurrentDumpSink()) sink->Record(value);
        return 1;
      default:
        return 1;
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    return SerialString(mode, &value, other, file, nullptr);
  } else if constexpr (IsVectorClass<T>::value) {
    return value.Serial(mode, other, file);
  } else if constexpr (std::is_same_v<T, GridPoint>) {
    if (mode == SERIAL_DUMP) {
      if (DumpSink* sink = CurrentDumpSink()) {
        sink->BeginArray();
        sink->Int(value.x);
        sink->Int(value.y);
        sink->EndArray();
      }
      return 1;
    }
    return SerialScalar(mode, &value, other, file, nullptr);
  } else {
    static_assert(kIsPlain<T>, "unsupported vector element");
    if (mode == SERIAL_DUMP) {
      if (DumpSink* sink = CurrentDumpSink()) {
        if constexpr (std::is_floating_point_v<T>) {
          sink->Double(value);
        } else {
          sink->Int(static_cast<long long>(value));
        }
      }
      return 1;
    }
    return SerialScalar(mode, &value, other, file, nullptr);
  }
}

// The per-thread spare handed out after a bad index: reset to a default
// element on every use, so no real element is ever changed by mistake.
template <class T>
T& ScratchElement() {
  static thread_local T scratch;
  scratch = T();
  return scratch;
}

}  // namespace serial_detail

template <class T>
class VECTOR_CLASS : public std::vector<T> {
  using Base = std::vector<T>;

 public:
  using Base::Base;
  VECTOR_CLASS() = default;
  VECTOR_CLASS(const VECTOR_CLASS&) = default;
  VECTOR_CLASS(VECTOR_CLASS&&) noexcept = default;
  VECTOR_CLASS& operator=(VECTOR_CLASS&&) noexcept = default;

  // Resizes to the other's size, then assigns element by element (each
  // element class's own assignment), in index order.
  VECTOR_CLASS& operator=(const VECTOR_CLASS& other) {
    if (this == &other) return *this;
    this->resize(other.size());
    for (size_t i = 0; i < other.size(); ++i) (*this)[i] = other[i];
    return *this;
  }

  // Element i; a bad index (or an empty vector) is reported, the main window
  // is closed the program's way, and a scratch element is given.
  T& At(int i) { return At(i, ProgramMainWindowClose()); }
  // The same, closing the main window the given way (the framework's slot
  // tables pass MAINWND_POST_CLOSE).
  T& At(int i, MainWindowClose how) {
    if (i >= 0 && static_cast<size_t>(i) < this->size()) return (*this)[i];
    ReportBadIndex("err V[%d] ( %d , %d )", i, static_cast<int>(this->size()), static_cast<int>(sizeof(T)),
                   how);
    return serial_detail::ScratchElement<T>();
  }
  const T& At(int i) const { return const_cast<VECTOR_CLASS*>(this)->At(i); }
  const T& At(int i, MainWindowClose how) const { return const_cast<VECTOR_CLASS*>(this)->At(i, how); }

  // Erases the element at that address; 0 when it is not one of ours.
  int Remove(const T* element) {
    int i = IndexOf(element);
    if (i < 0) return 0;
    this->erase(this->begin() + i);
    return 1;
  }
  // Erases element i when i < size (unsigned test).
  int EraseAt(int i) {
    if (static_cast<unsigned>(i) >= this->size()) return 0;
    return Remove(&At(i));
  }
  // Inserts a copy of value in front of the element at that address; 0 (and
  // nothing inserted) when it is not one of ours.
  int InsertBefore(const T* element, const T& value) {
    int i = IndexOf(element);
    if (i < 0) return 0;
    this->insert(this->begin() + i, value);
    return 1;
  }
  // Inserts in front of element i, or appends when i is at or past the end.
  int InsertAt(unsigned i, const T& value) {
    if (i < this->size()) return InsertBefore(&At(static_cast<int>(i)), value);
    this->push_back(value);
    return 1;
  }
  // Every element := value (vectors of plain values).
  void SetAll(const T& value) {
    for (T& e : *this) e = value;
  }

  // The member transfer in one walk mode; other may be null except for
  // SERIAL_COPY and SERIAL_COMPARE.
  int Serial(int mode, const VECTOR_CLASS* other, HANDLE file) {
    switch (mode) {
      case SERIAL_CLEAR:
        this->clear();
        return 1;
      case SERIAL_COPY:
        if (other) *this = *other;
        return 1;
      case SERIAL_COMPARE:
        return other && EqualAll(*other);
      case SERIAL_READ:
        return ReadAll(file);
      case SERIAL_WRITE:
        return WriteAll(file);
      case SERIAL_NORMALIZE:
        return NormalizeAll();
      case SERIAL_DUMP:
        return Dump();
      default:
        return 1;
    }
  }
  // Member read: count, emptied, resized with default elements, each read.
  int ReadAll(HANDLE file) {
    if (!DataFileIntact(file)) return 1;
    int n = 0;
    if (!ReadCount(file, serial_detail::MinStoredBytes<T>(), &n)) return 1;
    this->clear();
    ReadElements(file, n);
    return 1;
  }
  // Member write: count, then each element (records through their Save).
  int WriteAll(HANDLE file) {
    WriteCount(file, this->size());
    if constexpr (serial_detail::kIsPlain<T> && !std::is_same_v<T, GridPoint>) {
      if (!this->empty()) WriteField(file, this->data(), static_cast<DWORD>(this->size() * sizeof(T)));
    } else {
      for (T& e : *this)
        serial_detail::TransferElement(SERIAL_WRITE, e, static_cast<const T*>(nullptr), file);
    }
    return 1;
  }
  // 1 when both have the same size and every pair is equal.
  int EqualAll(const VECTOR_CLASS& other) const {
    if (this->size() != other.size()) return 0;
    for (size_t i = 0; i < this->size(); ++i)
      if (!serial_detail::TransferElement(SERIAL_COMPARE, const_cast<T&>((*this)[i]), &other[i],
                                          INVALID_HANDLE_VALUE))
        return 0;
    return 1;
  }
  // Normalises every element (records, texts, inner vectors).
  int NormalizeAll() {
    if constexpr (!serial_detail::kIsPlain<T>)
      for (T& e : *this)
        serial_detail::TransferElement(SERIAL_NORMALIZE, e, static_cast<const T*>(nullptr),
                                       INVALID_HANDLE_VALUE);
    return 1;
  }

  // The file-level read of a table: count, resized keeping the elements it
  // holds, each read over. 1 when the file is still intact.
  int ReadKeeping(HANDLE file) {
    int n = 0;
    if (!ReadCount(file, serial_detail::MinStoredBytes<T>(), &n)) return 0;
    ReadElements(file, n);
    return DataFileIntact(file);
  }

 private:
  int IndexOf(const T* element) const {
    for (size_t i = 0; i < this->size(); ++i)
      if (&(*this)[i] == element) return static_cast<int>(i);
    return -1;
  }

  void ReadElements(HANDLE file, int n) {
    if constexpr (serial_detail::kIsPlain<T> && !std::is_same_v<T, GridPoint>) {
      this->resize(static_cast<size_t>(n));
      if (n > 0) ReadField(file, this->data(), static_cast<DWORD>(n * sizeof(T)));
    } else {
      // Grown as elements are read: a count the rest of the file cannot
      // really hold never builds its records up front, and the room set
      // aside for them is never more than the bytes left.
      if (static_cast<size_t>(n) < this->size()) this->resize(static_cast<size_t>(n));
      size_t room = static_cast<size_t>(DataBytesRemaining(file)) / sizeof(T);
      if (static_cast<size_t>(n) > this->size()) this->reserve(std::min(static_cast<size_t>(n), room));
      for (size_t i = 0; i < static_cast<size_t>(n) && DataFileIntact(file); ++i) {
        if (i == this->size()) this->emplace_back();
        serial_detail::TransferElement(SERIAL_READ, (*this)[i], static_cast<const T*>(nullptr), file);
      }
    }
  }

  int Dump() {
    DumpSink* sink = CurrentDumpSink();
    if (!sink) return 1;
    sink->BeginArray();
    for (T& e : *this)
      serial_detail::TransferElement(SERIAL_DUMP, e, static_cast<const T*>(nullptr), INVALID_HANDLE_VALUE);
    sink->EndArray();
    return 1;
  }
};

// A list of plain values that keeps up to N of them inside itself and goes
// to the heap only beyond that. Stored, compared and dumped as a
// VECTOR_CLASS<T> of the same values, with the same checked At.
template <class T, size_t N>
class InlineVector {
  static_assert(serial_detail::kIsPlain<T> && std::is_trivially_copyable_v<T> && N > 0);

 public:
  using value_type = T;
  using size_type = size_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  InlineVector() {}
  explicit InlineVector(size_t n, const T& value = T()) { assign(n, value); }
  InlineVector(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
  InlineVector(const InlineVector& other) { assign(other.begin(), other.end()); }
  InlineVector(InlineVector&& other) noexcept { Take(other); }
  ~InlineVector() { Free(); }
  InlineVector& operator=(const InlineVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  InlineVector& operator=(InlineVector&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  InlineVector& operator=(std::initializer_list<T> values) {
    assign(values.begin(), values.end());
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return capacity_; }
  T* data() { return OnHeap() ? heap_ : inline_; }
  const T* data() const { return OnHeap() ? heap_ : inline_; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }

  // Element i; a bad index is reported and the main window closed as
  // VECTOR_CLASS::At does, and a scratch element is given.
  T& At(int i) { return At(i, ProgramMainWindowClose()); }
  T& At(int i, MainWindowClose how) {
    if (i >= 0 && static_cast<size_t>(i) < size_) return data()[i];
    ReportBadIndex("err V[%d] ( %d , %d )", i, static_cast<int>(size_), static_cast<int>(sizeof(T)), how);
    return serial_detail::ScratchElement<T>();
  }
  const T& At(int i) const { return const_cast<InlineVector*>(this)->At(i); }

  void reserve(size_t n) {
    if (n <= capacity_) return;
    T* bigger = static_cast<T*>(::operator new(n * sizeof(T)));
    if (size_) std::memcpy(bigger, data(), size_ * sizeof(T));
    uint32_t size = size_;
    Free();
    heap_ = bigger;
    capacity_ = static_cast<uint32_t>(n);
    size_ = size;
  }
  void resize(size_t n, const T& value = T()) {
    reserve(n);
    T* d = data();
    for (size_t i = size_; i < n; ++i) d[i] = value;
    size_ = static_cast<uint32_t>(n);
  }
  void clear() { size_ = 0; }
  void assign(size_t n, const T& value) {
    size_ = 0;
    resize(n, value);
  }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  void assign(It first, It last) {
    size_ = 0;
    reserve(static_cast<size_t>(std::distance(first, last)));
    T* d = data();
    for (; first != last; ++first) d[size_++] = static_cast<T>(*first);
  }
  void assign(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
  void push_back(const T& value) {
    T copy = value;  // value may be one of ours
    if (size_ == capacity_) reserve(size_t{capacity_} * 2);
    data()[size_++] = copy;
  }

  friend bool operator==(const InlineVector& a, const InlineVector& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

  // The member transfer in one walk mode, as VECTOR_CLASS<T>::Serial.
  int Serial(int mode, const InlineVector* other, HANDLE file) {
    switch (mode) {
      case SERIAL_CLEAR:
        clear();
        return 1;
      case SERIAL_COPY:
        if (other) *this = *other;
        return 1;
      case SERIAL_COMPARE:
        return other && *this == *other;
      case SERIAL_READ: {
        if (!DataFileIntact(file)) return 1;
        int n = 0;
        if (!ReadCount(file, sizeof(T), &n)) return 1;
        size_ = 0;
        resize(static_cast<size_t>(n));
        if (n > 0) ReadField(file, data(), static_cast<DWORD>(n * sizeof(T)));
        return 1;
      }
      case SERIAL_WRITE:
        WriteCount(file, size_);
        if (size_) WriteField(file, data(), static_cast<DWORD>(size_ * sizeof(T)));
        return 1;
      case SERIAL_DUMP:
        if (DumpSink* sink = CurrentDumpSink()) {
          sink->BeginArray();
          for (T& e : *this)
            serial_detail::TransferElement(SERIAL_DUMP, e, static_cast<const T*>(nullptr), file);
          sink->EndArray();
        }
        return 1;
      default:
        return 1;
    }
  }

 private:
  bool OnHeap() const { return capacity_ > N; }
  // Back to the empty inline state.
  void Free() {
    if (OnHeap()) ::operator delete(heap_);
    size_ = 0;
    capacity_ = N;
  }
  // Takes other's values, leaving it empty and inline.
  void Take(InlineVector& other) {
    if (other.OnHeap()) {
      heap_ = other.heap_;
      capacity_ = other.capacity_;
    } else {
      std::memcpy(inline_, other.inline_, other.size_ * sizeof(T));
    }
    size_ = other.size_;
    other.size_ = 0;
    other.capacity_ = N;
  }

  uint32_t size_ = 0;
  uint32_t capacity_ = N;  // above N: the values are on the heap
  union {
    T inline_[N];
    T* heap_;
  };
};

template <class T>
class LIST_CLASS : public std::list<T> {
  using Base = std::list<T>;

 public:
  using Base::Base;
  LIST_CLASS() = default;
  LIST_CLASS(const LIST_CLASS& other) : Base(other) {}
  LIST_CLASS(LIST_CLASS&& other) noexcept : Base(std::move(other)) {}
  LIST_CLASS& operator=(LIST_CLASS&& other) noexcept {
    Base::operator=(std::move(other));
    return *this;
  }
  // Resizes to the other's size (kept from the front), then assigns each
  // element from the other's at the same position.
  LIST_CLASS& operator=(const LIST_CLASS& other) {
    if (this == &other) return *this;
    this->resize(other.size());
    auto src = other.begin();
    for (T& e : *this) e = *src++;
    return *this;
  }

  // Element i (walked from the head); a bad index is reported, the main
  // window closed, and the list's spare element given (it keeps what callers
  // write into it).
  T& At(int i) { return At(i, ProgramMainWindowClose()); }
  T& At(int i, MainWindowClose how) {
    if (i >= 0 && static_cast<size_t>(i) < this->size()) {
      auto it = this->begin();
      std::advance(it, i);
      return *it;
    }
    ReportBadIndex("err L[%d] ( %d , %d )", i, static_cast<int>(this->size()), static_cast<int>(sizeof(T)),
                   how);
    if (!spare_) spare_ = std::make_unique<T>();
    return *spare_;
  }

 private:
  std::unique_ptr<T> spare_;
};

// Table files: a data file whose body is a count and the records.

// Reads a table body into v (elements it holds are read over; extra ones
// dropped; new ones default-built). 1 when the file read cleanly; on damage
// v may be partly read (LoadTableFile reads into a copy).
template <class T>
int LoadVector(VECTOR_CLASS<T>& v, HANDLE file) {
  return v.ReadKeeping(file);
}

// Writes a table body: the count, then each record through its Save.
template <class T>
int SaveVector(VECTOR_CLASS<T>& v, HANDLE file) {
  v.WriteAll(file);
  return DataFileIntact(file);
}

// Loads a table file into v; nothing changes unless it reads cleanly.
// Normalises every element when g_bNormalizeOnLoad is set. 1 on success.
template <class T>
int LoadTableFile(VECTOR_CLASS<T>& v, const char* path) {
  HANDLE file = OpenDataFileForRead(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  VECTOR_CLASS<T> loaded(v);
  int ok = LoadVector(loaded, file);
  CloseDataFile(file);
  if (!ok) return 0;
  if (g_bNormalizeOnLoad) loaded.NormalizeAll();
  v.swap(loaded);
  return 1;
}

// Writes a table file (a safe save). 1 when it was written and committed.
template <class T>
int SaveTableFile(VECTOR_CLASS<T>& v, const char* path) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateDataFileForWrite(&file, path)) return 0;
  SaveVector(v, file);
  return CloseDataFile(file);
}
