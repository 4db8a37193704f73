// JSON output of the SERIAL_DUMP walk (datdump). A record's walk writes its
// fields as keys of the object that the caller opened; nested records and
// vectors become objects and arrays. Texts are converted to UTF-8.
#pragma once

#include <string>
#include <vector>

class cSerial;

class DumpSink {
 public:
  // Next value's key inside an object.
  void Key(const char* name);
  void Int(long long value);
  void Double(double value);
  // A CP932 text, written as a UTF-8 JSON string.
  void Text(const std::string& cp932);
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Walks a record in SERIAL_DUMP mode as one object.
  void Record(cSerial& record);

  const std::string& json() const { return out_; }

 private:
  void BeforeValue();
  void Indent();
  void Quoted(const std::string& utf8);

  std::string out_;
  // Per open container: true when it already holds an element.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};

// The sink of the running dump on this thread (null when none).
DumpSink* CurrentDumpSink();
// Sets this thread's sink and gives the previous one.
DumpSink* SetDumpSink(DumpSink* sink);
