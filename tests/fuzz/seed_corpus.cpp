#include "tests/fuzz/seed_corpus.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "datamodel/data_file.h"
#include "datamodel/record_kinds.h"
#include "platform/core/memory_file.h"
#include "platform/res/resource.h"
#include "platform/res/resource_formats.h"
#include "tests/fuzz/seed_builders.h"
#include "tools/rc/rc_parser.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Files below folder (sorted) whose extension is one of exts, small enough.
std::vector<fs::path> FilesWith(const std::string& folder, std::initializer_list<const char*> exts) {
  std::vector<fs::path> found;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return found;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Build folders inside a source tree hold copies and outputs.
    if (it->is_directory(ec) && it.depth() == 0 && it->path().filename().string().rfind("build", 0) == 0) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec) || it->file_size(ec) > SeedCorpus::kMaxSeedBytes) continue;
    const std::string ext = Lower(it->path().extension().string());
    for (const char* e : exts)
      if (ext == e) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

void AddFiles(std::vector<Seed>& seeds, const std::string& folder, std::initializer_list<const char*> exts) {
  for (const fs::path& p : FilesWith(folder, exts)) {
    // Names of the game's files may be Japanese: the corpus uses its own.
    seeds.push_back({"file" + std::to_string(seeds.size()) + p.extension().string(), ReadWhole(p)});
  }
}

// The data-file target's input: the kind's index, then the file.
Seed KindSeed(size_t kind, const std::string& name, const std::vector<uint8_t>& file) {
  Seed s{name, {static_cast<uint8_t>(kind)}};
  s.bytes.insert(s.bytes.end(), file.begin(), file.end());
  return s;
}

// A freshly built record of the kind, as a whole file of that kind.
std::vector<uint8_t> DefaultRecordFile(const RecordKind& kind) {
  HANDLE file = CreateMemoryFile();
  if (!kind.headerless) {
    DWORD version = DATA_VERSION;
    WriteField(file, &version, 4);
  }
  if (kind.isTable) WriteCount(file, 2);
  for (int i = 0; i < (kind.isTable ? 2 : 1); ++i) kind.make()->Save(file);
  std::string bytes = GetMemoryFileBytes(file);
  CloseHandle(file);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void DataFileSeeds(std::vector<Seed>& seeds, const std::string& game) {
  const std::vector<RecordKind>& kinds = RecordKinds();
  for (const fs::path& p : FilesWith(game, {".dat", ".stg2", ".plt"})) {
    const RecordKind* kind = FindRecordKindForFile(p.string());
    if (kind) seeds.push_back(KindSeed(static_cast<size_t>(kind - kinds.data()), kind->name + std::to_string(seeds.size()) + ".game", ReadWhole(p)));
  }
  for (size_t i = 0; i < kinds.size(); ++i) seeds.push_back(KindSeed(i, kinds[i].name + ".new", DefaultRecordFile(kinds[i])));
}

// Every resource of the project's scripts, as its encoded block.
void ResourceBlockSeeds(std::vector<Seed>& seeds, const std::string& source) {
  for (const fs::path& p : FilesWith(source, {".rc"})) {
    rc::Script script;
    try {
      rc::RcParser().ParseFile(p.string(), script);
    } catch (const std::exception&) {
      continue;  // a script of the tests that needs its folder's headers
    }
    for (const rc::Resource& r : script.resources) seeds.push_back({"block" + std::to_string(seeds.size()), r.data});
    if (!script.strings.empty())
      seeds.push_back({"strings" + std::to_string(seeds.size()), res::EncodeStringTable(script.strings)});
  }
  for (auto& built : seedbuild::ResourceBlocks()) seeds.push_back({"built" + std::to_string(seeds.size()), built});
}

}  // namespace

const std::vector<std::string>& SeedCorpus::Targets() {
  static const std::vector<std::string> names = {"datafile",  "dib_bmp",     "dib_png",    "d3d_bmp",
                                                 "d3d_png",   "picture",     "wave",       "ogg",
                                                 "midi_file", "midi_stream", "res_blocks", "program_marker",
                                                 "rc_compiler", "skill_csv"};
  return names;
}

std::vector<Seed> SeedCorpus::For(const std::string& target, const std::string& game, const std::string& source) {
  std::vector<Seed> seeds;
  if (target == "datafile") {
    DataFileSeeds(seeds, game);
  } else if (target == "dib_bmp" || target == "d3d_bmp") {
    AddFiles(seeds, game, {".bmp"});
    for (auto& b : seedbuild::Bitmaps()) seeds.push_back({"built" + std::to_string(seeds.size()) + ".bmp", b});
  } else if (target == "dib_png" || target == "d3d_png") {
    AddFiles(seeds, game, {".png"});
    seeds.push_back({"built.png", seedbuild::SmallPng()});
  } else if (target == "picture") {
    AddFiles(seeds, game, {".png", ".bmp"});
    for (auto& b : seedbuild::Bitmaps()) seeds.push_back({"built" + std::to_string(seeds.size()) + ".bmp", b});
    seeds.push_back({"built.png", seedbuild::SmallPng()});
  } else if (target == "wave") {
    AddFiles(seeds, game, {".wav"});
    seeds.push_back({"built.wav", seedbuild::SmallWave()});
  } else if (target == "ogg") {
    AddFiles(seeds, game, {".ogg"});
    seeds.push_back({"built.ogg", seedbuild::SmallOgg()});
  } else if (target == "midi_file" || target == "midi_stream") {
    AddFiles(seeds, game, {".mid"});
    seeds.push_back({"built.mid", seedbuild::SmallMidi()});
  } else if (target == "res_blocks") {
    ResourceBlockSeeds(seeds, source);
  } else if (target == "program_marker") {
    seeds.push_back({"built.elf", seedbuild::SmallProgram()});
  } else if (target == "rc_compiler") {
    AddFiles(seeds, source, {".rc"});
    std::string text = seedbuild::SmallScript();
    seeds.push_back({"built.rc", std::vector<uint8_t>(text.begin(), text.end())});
  } else if (target == "skill_csv") {
    std::string text = seedbuild::SmallSkillCsv();
    seeds.push_back({"built.csv", std::vector<uint8_t>(text.begin(), text.end())});
  }
  return seeds;
}
