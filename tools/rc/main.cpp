// cv_rc: compiles resource scripts into a C++ source file.
//   cv_rc -o OUTPUT.cpp SCRIPT.rc...
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/rc/rc_output.h"
#include "tools/rc/rc_parser.h"

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> scripts;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A trailing -o with no value falls through and is taken as a script path.
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else {
      scripts.push_back(a);
    }
  }
  if (output.empty()) {
    std::fprintf(stderr, "usage: cv_rc -o OUTPUT.cpp SCRIPT.rc...\n");
    return 2;
  }
  try {
    rc::Script script;
    std::string origin;
    // Each script gets a fresh parser, so #define symbols do not carry over to the next script.
    // All resources and strings collect in one Script, so a string id repeated across scripts
    // fails.
    for (auto& s : scripts) {
      rc::RcParser parser;
      parser.ParseFile(s, script);
      size_t slash = s.find_last_of('/');
      origin += (origin.empty() ? "" : ", ") + (slash == std::string::npos ? s : s.substr(slash + 1));
    }
    std::string source = rc::GenerateSource(script, origin.empty() ? "no scripts" : origin);
    // Writing to a temporary file and then renaming it leaves any earlier output untouched when
    // writing fails.
    std::string temp = output + ".tmp";
    {
      std::ofstream f(temp, std::ios::binary);
      f << source;
      if (!f.flush()) throw std::runtime_error("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) throw std::runtime_error("cannot write " + output);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cv_rc: %s\n", e.what());
    return 1;
  }
  return 0;
}
