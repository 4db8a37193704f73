/*
 * Serves LoadLibraryA/W, GetProcAddress and FreeLibrary from a fixed table of two built-in
 * modules, each with its own export list. A handle is the address of the module's table entry, and
 * it is accepted only while that module's load count is above zero. Names listed as absent, from
 * CV_ABSENT_MODULES at first use or through SetBuiltinModuleAbsent, fail the same way unknown
 * names do. One registry mutex guards the load counts and the absent set.
 */
#include "platform/audio/modules.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "platform/audio/ggs4_engine.h"
#include "platform/audio/ogg_player.h"

namespace {

// Callers cast proc back to the entry's real type before calling it.
struct Export {
  const char* name;
  FARPROC proc;
};

// loads counts LoadLibrary calls that FreeLibrary has not yet matched; unload, when set, runs as
// the count returns to zero.
struct BuiltinModule {
  const char* name;
  const Export* exports;
  size_t exportCount;
  void (*unload)();
  int loads = 0;
};

template <typename F>
FARPROC Proc(F f) {
  return reinterpret_cast<FARPROC>(f);
}

const Export kVoxExports[] = {{"CreateVox", Proc(&CreateVox)}};

const Export kGgs4Exports[] = {
    {"GGS4OpenDevice", Proc(&GGS4OpenDevice)},
    {"GGS4CloseDevice", Proc(&GGS4CloseDevice)},
    {"GGS4Play", Proc(&GGS4Play)},
    {"GGS4Stop", Proc(&GGS4Stop)},
    {"GGS4Pause", Proc(&GGS4Pause)},
    {"GGS4Restart", Proc(&GGS4Restart)},
    {"GGS4SetMasterVolume", Proc(&GGS4SetMasterVolume)},
    {"GGS4GetPlayerStatus", Proc(&GGS4GetPlayerStatus)},
    {"GGS4AddListFromFileA", Proc(&GGS4AddListFromFileA)},
};

// Made once on the heap and never freed, so the entry addresses handed out as handles stay fixed.
struct Registry {
  std::mutex mutex;
  BuiltinModule modules[2] = {
      {"Vox.dll", kVoxExports, std::size(kVoxExports), nullptr},
      {"GuruGuruSMF4.dll", kGgs4Exports, std::size(kGgs4Exports), &Ggs4Engine::Unload},
  };
  std::set<std::string> absent;
};

std::string LowerName(const char* name) {
  std::string s = name;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

Registry& TheRegistry() {
  static Registry* registry = [] {
    auto* r = new Registry;
    // Splits on ';' and skips empty pieces, so "Vox.dll;;X" yields "vox.dll" and "x".
    if (const char* env = std::getenv("CV_ABSENT_MODULES")) {
      std::string list = env;
      size_t start = 0;
      while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start) r->absent.insert(LowerName(list.substr(start, end - start).c_str()));
        start = end + 1;
      }
    }
    return r;
  }();
  return *registry;
}

// The last path component (either separator).
const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') base = p + 1;
  }
  return base;
}

BuiltinModule* Find(Registry& r, const char* name) {
  for (BuiltinModule& m : r.modules) {
    if (strcasecmp(m.name, name) == 0) return &m;
  }
  return nullptr;
}

BuiltinModule* FromHandle(Registry& r, HMODULE handle) {
  for (BuiltinModule& m : r.modules) {
    // The count check also rejects a handle whose module has been freed back to zero loads.
    if (reinterpret_cast<HMODULE>(&m) == handle && m.loads > 0) return &m;
  }
  return nullptr;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR name) {
  if (name == nullptr) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  const char* base = BaseName(name);
  BuiltinModule* m = Find(r, base);
  if (m == nullptr || r.absent.count(LowerName(base)) != 0) return nullptr;
  ++m->loads;
  return reinterpret_cast<HMODULE>(m);
}

HMODULE LoadLibraryW(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  // Module names are ASCII; anything else cannot name a built-in module.
  std::string narrow;
  for (const wchar_t* p = name; *p != 0; ++p) {
    // Any code above 0x7F fails at once; the rest narrow one unit per char.
    if (*p > 0x7F) return nullptr;
    narrow.push_back(static_cast<char>(*p));
  }
  return LoadLibraryA(narrow.c_str());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (name == nullptr) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  BuiltinModule* m = FromHandle(r, module);
  if (m == nullptr) return nullptr;
  for (size_t i = 0; i < m->exportCount; ++i) {
    // Export names compare case-sensitively, unlike module names.
    if (std::strcmp(m->exports[i].name, name) == 0) return m->exports[i].proc;
  }
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  Registry& r = TheRegistry();
  void (*unload)() = nullptr;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    BuiltinModule* m = FromHandle(r, module);
    if (m == nullptr) return FALSE;
    if (--m->loads == 0) unload = m->unload;
  }
  // Runs after the lock is released, so an unload routine that calls back into these functions
  // cannot block on the non-recursive mutex.
  if (unload != nullptr) unload();
  return TRUE;
}

void SetBuiltinModuleAbsent(const char* name, bool absent) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (absent) {
    r.absent.insert(LowerName(name));
  } else {
    r.absent.erase(LowerName(name));
  }
}

int BuiltinModuleLoadCount(const char* name) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Takes a bare name, with no path stripping; unknown names report 0.
  BuiltinModule* m = Find(r, name);
  return m != nullptr ? m->loads : 0;
}
