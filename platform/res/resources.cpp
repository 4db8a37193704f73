/*
 * Serves Win32-style resource lookups from the table linked into the program, and reads
 * string-table blocks from that table or from another ELF file on disk. FindResourceA scans the
 * table. The handle it returns is the address of the matching entry, so LoadResource passes it
 * through unchanged and SizeofResource and LockResource read that entry's fields. LoadStringA and
 * LoadStringFromProgramFile both end in FindStringInTable. That function parses a block with a
 * 12-byte header ("CVST", total size, record count) followed by 12-byte records of id, offset and
 * length.
 */
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/host_file.h"
#include "platform/core/last_error.h"
#include "platform/res/resource.h"
#include "platform/res/resource_table.h"

// A program without resources has no table: the weak reference stays null.
extern "C" const CvResourceTable cv_program_resources __attribute__((weak));

namespace {

// Callers must test the result: without a defining program the weak symbol's address is null.
const CvResourceTable* Table() { return &cv_program_resources; }

// Only a is folded to upper case, so upper must already be upper case, as the table's names are.
bool SameUpper(const char* a, const char* upper) {
  for (; *a && *upper; ++a, ++upper) {
    if (std::toupper(static_cast<unsigned char>(*a)) != static_cast<unsigned char>(*upper)) return false;
  }
  // Both ended together means equal length: "ABC" against "AB" stops the loop with 'C' against
  // '\0' and fails here.
  return *a == *upper;
}

// Little-endian and alignment-free; the top byte is shifted as uint32_t so it never lands in int's
// sign bit. Bytes 01 02 00 00 give 0x0201 = 513.
uint32_t ReadU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
  const CvResourceTable* t = Table();
  // The module argument is ignored, and a type given as a string is never matched.
  if (!t || !name || !IS_INTRESOURCE(type)) {
    SetLastError(1813);
    return nullptr;
  }
  uint16_t typeId = static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(type));
  for (uint32_t i = 0; i < t->count; ++i) {
    const CvResourceEntry& e = t->entries[i];
    if (e.type != typeId) continue;
    // A numeric name matches only unnamed entries with that id; a string name matches only named
    // entries, ignoring case.
    bool match = IS_INTRESOURCE(name)
                     ? (!e.name && e.id == static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(name)))
                     : (e.name && SameUpper(name, e.name));
    // const is cast away, but the functions here only read through the handle.
    if (match) return reinterpret_cast<HRSRC>(const_cast<CvResourceEntry*>(&e));
  }
  SetLastError(1814);
  return nullptr;
}

// HRSRC and HGLOBAL are the same entry pointer, which LockResource relies on.
HGLOBAL LoadResource(HMODULE, HRSRC resource) { return reinterpret_cast<HGLOBAL>(resource); }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (!resource) return 0;
  return reinterpret_cast<const CvResourceEntry*>(resource)->size;
}

LPVOID LockResource(HGLOBAL data) {
  if (!data) return nullptr;
  return const_cast<unsigned char*>(static_cast<const CvResourceEntry*>(data)->data);
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

HMODULE GetModuleHandleA(LPCSTR) { return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000)); }

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  // The buffer is left empty on every failure after this point.
  buffer[0] = '\0';
  const CvResourceTable* t = Table();
  std::string text;
  if (!t || !t->strings || !res::FindStringInTable(t->strings, t->stringsSize, id, text)) return 0;
  // Truncation stays on character boundaries. With max 4 (limit 3) and text "a" followed by two
  // double-byte characters, n goes 1, 3, then 5 > 3 stops it, so 3 bytes are copied. A lead byte
  // in the last position counts as one byte.
  size_t limit = static_cast<size_t>(max - 1);
  size_t n = 0;
  while (n < text.size()) {
    size_t step = (_ismbblead(static_cast<unsigned char>(text[n])) && n + 1 < text.size()) ? 2 : 1;
    if (n + step > limit) break;
    n += step;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

namespace res {

bool FindStringInTable(const void* block, size_t size, UINT id, std::string& out) {
  const unsigned char* p = static_cast<const unsigned char*>(block);
  // Needs at least the full 12-byte header.
  if (!p || size < 12 || std::memcmp(p, "CVST", 4) != 0) return false;
  uint32_t total = ReadU32(p + 4);
  // From here on, total bounds every read, so a header claiming more than the buffer holds is
  // rejected.
  if (total > size || total < 12) return false;
  uint32_t count = ReadU32(p + 8);
  // Written as a division so count * 12 cannot overflow. With total 40, at most (40 - 12) / 12 = 2
  // records, and p + 12 + i * 12 stays inside total.
  if (count > (total - 12) / 12) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* e = p + 12 + i * 12;
    if (ReadU32(e) != id) continue;
    uint32_t offset = ReadU32(e + 4);
    uint32_t length = ReadU32(e + 8);
    // Checked without adding offset and length, so the sum cannot wrap. A bad record for the
    // wanted id fails the whole lookup.
    if (offset > total || length > total - offset) return false;
    out.assign(reinterpret_cast<const char*>(p + offset), length);
    return true;
  }
  return false;
}

bool LoadStringFromProgramFile(const std::string& hostPath, UINT id, std::string& out) {
  // Only the headers, the section names and the string section are read:
  // a folder may hold large files, and none of them is trusted.
  const int fd = OpenRegularFileForReading(hostPath);
  if (fd < 0) return false;
  // The deleter closes fd on every return path below.
  std::unique_ptr<int, void (*)(int*)> held(new int(fd), [](int* open) {
    close(*open);
    delete open;
  });
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  // Every read is bounds-checked against the fstat size first. It loops over short preads, retries
  // EINTR, and fails on end of file or error.
  auto read = [&](uint64_t offset, uint64_t size, void* to) {
    if (offset > fileSize || size > fileSize - offset) return false;
    char* at = static_cast<char*>(to);
    while (size > 0) {
      ssize_t got = pread(fd, at, size, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      at += got;
      offset += static_cast<uint64_t>(got);
      size -= static_cast<uint64_t>(got);
    }
    return true;
  };
  Elf64_Ehdr eh;
  if (!read(0, sizeof eh, &eh)) return false;
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return false;
  // The header count times the entry size must fit after e_shoff; the division avoids overflow.
  // The name-table index must also be in range.
  if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shoff > fileSize ||
      eh.e_shnum > (fileSize - eh.e_shoff) / sizeof(Elf64_Shdr) || eh.e_shstrndx >= eh.e_shnum)
    return false;
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  if (!read(eh.e_shoff, sections.size() * sizeof(Elf64_Shdr), sections.data())) return false;
  const Elf64_Shdr& names = sections[eh.e_shstrndx];
  // SHT_NOBITS sections occupy no bytes in the file, so there is nothing to read.
  if (names.sh_type == SHT_NOBITS || names.sh_offset > fileSize || names.sh_size > fileSize - names.sh_offset)
    return false;
  std::vector<char> nameBytes(names.sh_size);
  if (!read(names.sh_offset, names.sh_size, nameBytes.data())) return false;
  size_t wanted = std::strlen(kStringSectionName);
  for (const Elf64_Shdr& sh : sections) {
    // Room for the name plus its terminator is required, and the terminator is compared too, so
    // only an exact name matches, not a prefix.
    if (sh.sh_name >= nameBytes.size() || nameBytes.size() - sh.sh_name < wanted + 1) continue;
    if (std::memcmp(nameBytes.data() + sh.sh_name, kStringSectionName, wanted + 1) != 0) continue;
    // The first section with the wanted name decides the result; a bad one fails without searching
    // further.
    if (sh.sh_type == SHT_NOBITS || sh.sh_offset > fileSize || sh.sh_size > fileSize - sh.sh_offset) return false;
    std::vector<char> block(sh.sh_size);
    if (!read(sh.sh_offset, sh.sh_size, block.data())) return false;
    return FindStringInTable(block.data(), block.size(), id, out);
  }
  return false;
}

}  // namespace res
