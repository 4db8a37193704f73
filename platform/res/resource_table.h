// The table tools/rc generates into a program: one entry per resource, and
// the string table block (also placed in the ".cv_strings" ELF section).
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// One resource. A numeric id has name null; a named one has id 0.
struct CvResourceEntry {
  uint16_t type;  // RT_* number
  uint16_t id;
  const char* name;  // upper case
  const unsigned char* data;
  uint32_t size;
};

struct CvResourceTable {
  const CvResourceEntry* entries;
  uint32_t count;
  const unsigned char* strings;  // string-table block (may be null)
  uint32_t stringsSize;
};

// Defined by the generated file of a program that has resources.
extern const CvResourceTable cv_program_resources;
}
