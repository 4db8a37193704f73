/*
 * Gathers each fuzz target's seed inputs. For chooses by target name: it takes files with matching
 * extensions from the game folder or the source tree and adds inputs built here or by seedbuild.
 * Some targets take a wrapped form: a leading kind index for the data-file target, an offset and
 * flag header for the save-file target, and a packed list of files for the random-name target. An
 * unknown target name gets no seeds, and a missing folder drops only the seeds that would come
 * from it.
 */
#include "tests/fuzz/seed_corpus.h"

#include <elf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "datamodel/data_file.h"
#include "datamodel/record_kinds.h"
#include "datamodel/stage.h"
#include "platform/core/memory_file.h"
#include "platform/res/resource.h"
#include "platform/res/resource_formats.h"
#include "tests/fuzz/scratch_file.h"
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
  // An empty or missing folder yields no files instead of an error. An error during the walk ends
  // it, keeping what was found so far.
  std::vector<fs::path> found;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return found;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Build folders inside a source tree hold copies and outputs.
    if (it->is_directory(ec) && it.depth() == 0 && it->path().filename().string().rfind("build", 0) == 0) {
      it.disable_recursion_pending();
      continue;
    }
    // Files over kMaxSeedBytes are left out, and the extension test ignores case, so Foo.BMP
    // matches ".bmp".
    if (!it->is_regular_file(ec) || it->file_size(ec) > SeedCorpus::kMaxSeedBytes) continue;
    const std::string ext = Lower(it->path().extension().string());
    for (const char* e : exts)
      if (ext == e) found.push_back(it->path());
  }
  // Sorting makes the result independent of the walk's order, so the same tree yields the same
  // seeds in the same order.
  std::sort(found.begin(), found.end());
  return found;
}

void AddFiles(std::vector<Seed>& seeds, const std::string& folder, std::initializer_list<const char*> exts) {
  // Each name counts the seeds already in the list, so names stay distinct within one target:
  // file0.bmp, file1.bmp and so on.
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
  // Headerless kinds have no leading version word; the rest start with the four bytes of
  // DATA_VERSION.
  if (!kind.headerless) {
    DWORD version = DATA_VERSION;
    WriteField(file, &version, 4);
  }
  // A table kind is written as a count of 2 followed by two default records; any other kind as one
  // record.
  if (kind.isTable) WriteCount(file, 2);
  for (int i = 0; i < (kind.isTable ? 2 : 1); ++i) kind.make()->Save(file);
  std::string bytes = GetMemoryFileBytes(file);
  CloseHandle(file);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void DataFileSeeds(std::vector<Seed>& seeds, const std::string& game) {
  const std::vector<RecordKind>& kinds = RecordKinds();
  for (const fs::path& p : FilesWith(game, {".dat", ".stg2", ".plt"})) {
    // Files whose kind is not found are skipped. The index sent is the kind's position in
    // RecordKinds(), taken by pointer difference.
    const RecordKind* kind = FindRecordKindForFile(p.string());
    if (kind)
      seeds.push_back(KindSeed(static_cast<size_t>(kind - kinds.data()),
                               kind->name + std::to_string(seeds.size()) + ".game", ReadWhole(p)));
  }
  // Each kind also gets one freshly made file, so kinds with no file in the game still have a
  // seed.
  for (size_t i = 0; i < kinds.size(); ++i)
    seeds.push_back(KindSeed(i, kinds[i].name + ".new", DefaultRecordFile(kinds[i])));
}

// Every resource of the project's scripts, as its encoded block.
void ResourceBlockSeeds(std::vector<Seed>& seeds, const std::string& source) {
  for (const fs::path& p : FilesWith(source, {".rc"})) {
    rc::Script script;
    try {
      // A script that fails to parse is skipped as a whole. One that parses adds each resource's
      // data and, if it has strings, one encoded string table.
      rc::RcParser().ParseFile(p.string(), script);
    } catch (const std::exception&) {
      continue;  // a script of the tests that needs its folder's headers
    }
    for (const rc::Resource& r : script.resources)
      seeds.push_back({"block" + std::to_string(seeds.size()), r.data});
    if (!script.strings.empty())
      seeds.push_back({"strings" + std::to_string(seeds.size()), res::EncodeStringTable(script.strings)});
  }
  for (auto& built : seedbuild::ResourceBlocks())
    seeds.push_back({"built" + std::to_string(seeds.size()), built});
}

// Inputs of the save-file target: an offset, a flag and bytes laid over its
// template save (unchanged, cut short, overwritten in places).
void SaveFileSeeds(std::vector<Seed>& seeds) {
  // Each input is the offset as four bytes in host order, then the flag byte, then the bytes to
  // lay over. On a little-endian host, overlay(600, 1, {}) gives 58 02 00 00 01.
  auto overlay = [](uint32_t offset, uint8_t flags, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> input(5);
    std::memcpy(input.data(), &offset, 4);
    input[4] = flags;
    input.insert(input.end(), bytes.begin(), bytes.end());
    return input;
  };
  seeds.push_back({"template", overlay(0, 0, {})});
  seeds.push_back({"cut", overlay(600, 1, {})});
  seeds.push_back({"count", overlay(8, 0, {0xFF, 0xFF, 0xFF, 0x7F})});
  seeds.push_back({"middle", overlay(4000, 0, {1, 0, 0, 0, 0xE6, 0, 0, 0})});
}

// A key configuration bound to joystick 0 (its stick, then buttons 1 to 8),
// the table switch on, and some frames of that joystick.
std::vector<uint8_t> KeyConfigSeed() {
  std::vector<uint8_t> bytes;
  auto put = [&bytes](uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t codes[12] = {256, 512, 1024, 2048, 1, 2, 4, 8, 16, 32, 64, 128};
  // Twelve entries of eight bytes each: four zero bytes, the code as two bytes low byte first,
  // then two zero bytes.
  for (uint32_t code : codes) {
    put(0, 4);
    put(code, 2);
    put(0, 2);
  }
  put(12, 4);
  put(1, 4);
  put(1, 4);
  const uint32_t frames[][3] = {{0, 32767, 0}, {1000, 32767, 1}, {65535, 0, 3}, {32767, 65535, 0x80}};
  // Each frame is nine bytes: a zero byte, two 16-bit values and a 32-bit value, each low byte
  // first.
  for (const auto& f : frames) {
    put(0, 1);
    put(f[0], 2);
    put(f[1], 2);
    put(f[2], 4);
  }
  return bytes;
}

// The game's random-name files in the target's layout.
std::vector<uint8_t> RandomNameSeed(const std::string& game) {
  std::vector<uint8_t> input;
  std::error_code ec;
  const fs::path folder = fs::path(game) / "default" / "random_name";
  // No game or no random_name folder gives an empty input, which For then leaves out.
  if (game.empty() || !fs::is_directory(folder, ec)) return input;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (size_t k = 0; k < files.size() && k < 8; ++k) {
    const std::string name = files[k].filename().string();
    const size_t cut = name.find('_');
    // The part after the first underscore, less a ".txt" ending, names the file: "x_first.txt"
    // gives "first", and a name with no underscore gives an empty part.
    std::string part = cut == std::string::npos ? "" : name.substr(cut + 1);
    if (part.size() > 4 && part.compare(part.size() - 4, 4, ".txt") == 0) part.resize(part.size() - 4);
    std::vector<uint8_t> text = ReadWhole(files[k]);
    // At most eight files, in name order, are taken. The text is cut to 4000 bytes so its length
    // fits the two bytes written for it.
    if (text.size() > 4000) text.resize(4000);
    // Each record is the file's index byte, the part's length (at most 31) and that many bytes,
    // then the text length low byte first, then the text.
    input.push_back(static_cast<uint8_t>(k));
    input.push_back(static_cast<uint8_t>(std::min<size_t>(part.size(), 31)));
    input.insert(input.end(), part.begin(),
                 part.begin() + static_cast<long>(std::min<size_t>(part.size(), 31)));
    input.push_back(static_cast<uint8_t>(text.size() & 0xFF));
    input.push_back(static_cast<uint8_t>(text.size() >> 8));
    input.insert(input.end(), text.begin(), text.end());
  }
  return input;
}

// The game's first stage with one more event, on cell (0, 0), whose page
// runs at the stage's start an action of every kind, each as a new action
// of its kind stands.
std::vector<uint8_t> EveryActionStage(const std::string& game) {
  std::error_code ec;
  const fs::path first = fs::path(game) / "default" / "stg" / "Stage01.stg2";
  // Without a game or its first stage file the seed is empty, and For adds nothing.
  if (game.empty() || !fs::is_regular_file(first, ec)) return {};
  DATA_VERSION = 230;
  cStage stage;
  if (!stage.LoadFile(first.string().c_str())) return {};
  cEvent event;
  cEventPage& page = event.m_vPage[0];
  page.m_nTrigger = 21;  // the stage's start
  // One action for each kind from 0 to kEventActKinds - 1, each with the parameters
  // NormaliseParams gives it.
  for (int kind = 0; kind < kEventActKinds; ++kind) {
    cEventAct action;
    action.m_nKind = kind;
    action.NormaliseParams();
    page.m_vAct.push_back(action);
  }
  stage.PutEventAt(event, 0, 0);
  // The stage is saved to a scratch file and read back, so the seed holds exactly the bytes
  // SaveFile writes.
  const std::string path = ScratchFile::Folder() + "/every_action.stg2";
  if (!stage.SaveFile(path.c_str())) return {};
  return ReadWhole(path);
}

}  // namespace

const std::vector<std::string>& SeedCorpus::Targets() {
  // These are the names For matches and the folders corpus_main writes, one per target.
  static const std::vector<std::string> names = {
      "datafile",  "dib_bmp",    "dib_png",     "d3d_bmp",     "d3d_png",        "picture",     "wave",
      "ogg",       "midi_file",  "midi_stream", "res_blocks",  "program_marker", "rc_compiler", "skill_csv",
      "save_file", "system_ini", "key_config",  "start_event", "random_names",   "stage_events"};
  return names;
}

std::vector<Seed> SeedCorpus::For(const std::string& target, const std::string& game,
                                  const std::string& source) {
  std::vector<Seed> seeds;
  // Each branch appends the seeds of one target; a name not listed matches no branch and gets an
  // empty vector.
  if (target == "datafile") {
    DataFileSeeds(seeds, game);
  } else if (target == "dib_bmp" || target == "d3d_bmp") {
    AddFiles(seeds, game, {".bmp"});
    for (auto& b : seedbuild::Bitmaps())
      seeds.push_back({"built" + std::to_string(seeds.size()) + ".bmp", b});
  } else if (target == "dib_png" || target == "d3d_png") {
    AddFiles(seeds, game, {".png"});
    seeds.push_back({"built.png", seedbuild::SmallPng()});
  } else if (target == "picture") {
    AddFiles(seeds, game, {".png", ".bmp"});
    for (auto& b : seedbuild::Bitmaps())
      seeds.push_back({"built" + std::to_string(seeds.size()) + ".bmp", b});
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
    for (const auto& [name, text] : {std::pair{"built.csv", seedbuild::SmallSkillCsv()},
                                     std::pair{"long_cell.csv", seedbuild::LongCellSkillCsv()}})
      seeds.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
  } else if (target == "save_file") {
    SaveFileSeeds(seeds);
  } else if (target == "system_ini") {
    std::error_code ec;
    // The game's own System.ini if present, then a built file whose last line holds no '='.
    if (!game.empty() && fs::is_regular_file(fs::path(game) / "System.ini", ec))
      seeds.push_back({"game.ini", ReadWhole(fs::path(game) / "System.ini")});
    const std::string text = "WindowMode=2\r\nColor=1\r\nVSync=0\r\nFrameRate=75\r\nShowFps=2\r\nExit\r\n";
    seeds.push_back({"built.ini", std::vector<uint8_t>(text.begin(), text.end())});
  } else if (target == "key_config") {
    seeds.push_back({"built.keys", KeyConfigSeed()});
  } else if (target == "start_event") {
    std::error_code ec;
    const fs::path file = fs::path(game) / "default" / "database" / "StartEvent.dat";
    if (!game.empty() && fs::is_regular_file(file, ec)) seeds.push_back({"game.dat", ReadWhole(file)});
  } else if (target == "random_names") {
    std::vector<uint8_t> names = RandomNameSeed(game);
    if (!names.empty()) seeds.push_back({"game.names", names});
    // File 0 named "a" holding two names, the last without a line end.
    seeds.push_back({"built.names", {0, 1, 'a', 6, 0, 'a', 'b', '\r', '\n', 'c', 'd'}});
  } else if (target == "stage_events") {
    // With no game the folder stays empty and AddFiles adds nothing; otherwise only the stage
    // folder is walked.
    AddFiles(seeds, game.empty() ? game : game + "/default/stg", {".stg2"});
    std::vector<uint8_t> every = EveryActionStage(game);
    if (!every.empty()) seeds.push_back({"every_action.stg2", every});
  }
  return seeds;
}
