// The record kinds that datdump knows: a name, the file names that hold the
// kind, whether the file is a table, and how to make an empty record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datamodel/serial.h"

struct RecordKind {
  std::string name;
  // File-name patterns of the last path component ('*' and '?', ASCII case
  // ignored), e.g. "Skill.dat", "*.stg2", "SaveData??.dat".
  std::vector<std::string> patterns;
  // A table file (count and records) rather than one record.
  bool isTable = false;
  // A new record of the kind, built with its class's constructor.
  std::unique_ptr<cSerial> (*make)() = nullptr;
  // A raw block: one record, no version header (read as the current version).
  bool headerless = false;
};

// A factory for RecordKind::make.
template <class T>
std::unique_ptr<cSerial> MakeRecord() {
  return std::make_unique<T>();
}

// Adds a kind (later registrations of the same name replace earlier ones).
void RegisterRecordKind(const std::string& name, std::vector<std::string> patterns, bool isTable,
                        std::unique_ptr<cSerial> (*make)());
// Adds a headerless kind (one record, no version header).
void RegisterRawRecordKind(const std::string& name, std::vector<std::string> patterns,
                           std::unique_ptr<cSerial> (*make)());
// Every kind, with the built-in list registered on first use.
const std::vector<RecordKind>& RecordKinds();
// The kind with that name, or null.
const RecordKind* FindRecordKind(const std::string& name);
// The kind whose pattern matches the file name of path (folders ignored;
// either separator), or null.
const RecordKind* FindRecordKindForFile(const std::string& path);
// Dumps a data file as JSON: {"version": N, "record": {...}} or
// {"version": N, "count": N, "records": [...]}; a headerless kind gives
// {"record": {...}}. Texts are UTF-8. 1 on
// success; 0 with a one-line reason in error when the file cannot be read
// cleanly (missing, newer, damaged, or bytes left over).
int DumpDataFile(const RecordKind& kind, const char* path, std::string& json, std::string& error);
