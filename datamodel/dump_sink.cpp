/*
 * Builds indented JSON text in out_ as the SERIAL_DUMP walk calls Key, the value methods and the
 * Begin/End pairs. filled_ holds one flag for each open container, and afterKey_ marks that a key
 * was just written. BeforeValue uses both to decide whether a comma and a new line come first.
 * Every End call needs a matching Begin, because End reads filled_.back(). Record makes this sink
 * the thread's current sink for the length of one walk.
 */
#include "datamodel/dump_sink.h"

#include <cmath>
#include <cstdio>

#include "datamodel/serial.h"
#include "platform/core/cp932.h"
#include "platform/core/process_reset.h"

namespace {
// Thread-local, so dumps running on different threads each see their own sink.
thread_local DumpSink* t_sink = nullptr;
}

DumpSink* CurrentDumpSink() { return t_sink; }

DumpSink* SetDumpSink(DumpSink* sink) {
  DumpSink* previous = t_sink;
  t_sink = sink;
  return previous;
}

// Two spaces per open container; for example, with two containers open the new line starts with 4
// spaces.
void DumpSink::Indent() {
  out_ += '\n';
  out_.append(filled_.size() * 2, ' ');
}

// A value that follows a key stays on the key's line after ": ". At the top level no separator is
// written. Inside a container, every element but the first is preceded by a comma, and each
// element starts on a new indented line.
void DumpSink::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (filled_.empty()) return;
  if (filled_.back()) out_ += ',';
  filled_.back() = true;
  Indent();
}

void DumpSink::Key(const char* name) {
  BeforeValue();
  Quoted(name ? name : "?");
  out_ += ": ";
  afterKey_ = true;
}

void DumpSink::Int(long long value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void DumpSink::Double(double value) {
  BeforeValue();
  // JSON has no literal for NaN or the infinities, so these are written as strings.
  if (!std::isfinite(value)) {
    Quoted(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
    return;
  }
  char buf[40];
  // 17 significant digits are enough to read the same double back.
  std::snprintf(buf, sizeof buf, "%.17g", value);
  out_ += buf;
}

void DumpSink::Text(const std::string& cp932) {
  BeforeValue();
  Quoted(cp932::ToUtf8(cp932));
}

void DumpSink::BeginObject() {
  BeforeValue();
  out_ += '{';
  filled_.push_back(false);
}

void DumpSink::EndObject() {
  bool any = filled_.back();
  filled_.pop_back();
  // An empty container stays on one line as {} or [].
  if (any) Indent();
  out_ += '}';
}

void DumpSink::BeginArray() {
  BeforeValue();
  out_ += '[';
  filled_.push_back(false);
}

void DumpSink::EndArray() {
  bool any = filled_.back();
  filled_.pop_back();
  if (any) Indent();
  out_ += ']';
}

void DumpSink::Record(cSerial& record) {
  // The previous sink is kept so that a nested Record call hands the outer sink back when it ends.
  DumpSink* previous = SetDumpSink(this);
  BeginObject();
  record.Serialize(SERIAL_DUMP, nullptr, INVALID_HANDLE_VALUE, DATA_VERSION);
  EndObject();
  SetDumpSink(previous);
}

void DumpSink::Quoted(const std::string& utf8) {
  out_ += '"';
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += static_cast<char>(c);
    } else if (c == '\n') {
      out_ += "\\n";
    } else if (c == '\r') {
      out_ += "\\r";
    } else if (c == '\t') {
      out_ += "\\t";
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out_ += buf;
    } else {
      out_ += static_cast<char>(c);
    }
  }
  out_ += '"';
}

namespace {
const ProcessResetPart kResetDumpSink(RESET_DATAMODEL, [] { t_sink = nullptr; });
}  // namespace
