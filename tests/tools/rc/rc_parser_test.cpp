// The resource compiler on hostile scripts: each is refused with an error
// naming its file and line, never a crash or a silently wrong value.
#include "tools/rc/rc_parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// The error a script raises ("" when it parses), and the value of X.
std::string ErrorOf(const std::string& text, long long* x = nullptr) {
  // Each call gets a fresh script and parser. The case's text is followed by a string table whose
  // id is X, so a case that parses yields X's value. Because that table comes after the case's
  // lines, an error in them keeps the line number it has in the case text.
  rc::Script script;
  rc::RcParser parser;
  try {
    parser.ParseText(text + "\nSTRINGTABLE BEGIN X \"x\" END\n", "t.rc", ".", script);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  // x is written only when parsing succeeded and a string was stored, so otherwise the caller's
  // starting value shows through.
  if (x && !script.strings.empty()) *x = script.strings.front().id;
  return "";
}

TEST(RcParserTest, HostileExpressionsAndNumbersAreRefusedWithTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  } cases[] = {
      {"deep_parens", "\n#define X " + std::string(20000, '(') + "1" + std::string(20000, ')'),
       "t.rc:2: expression nested too deeply"},
      {"deep_minus", "#define X " + std::string(20000, '-') + "1", "t.rc:1: expression nested too deeply"},
      {"sum_overflow", "#define X 9223372036854775807 + 1", "t.rc:1: arithmetic overflow"},
      {"difference_overflow", "\n\n#define X -9223372036854775807 - 2", "t.rc:3: arithmetic overflow"},
      {"beyond_64_bits", "#define X 99999999999999999999", "t.rc:1: number too large 99999999999999999999"},
      {"letters_after_digits", "#define X 9abc", "t.rc:1: bad number 9abc"},
      {"octal_eight", "#define X 08", "t.rc:1: bad number 08"},
      {"bare_hex_prefix", "#define X 0x", "t.rc:1: bad number 0x"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.name;
}

TEST(RcParserTest, WellFormedNumbersKeepTheirValues) {
  struct Case {
    const char* text;
    long long value;
  } cases[] = {{"#define X 0x1F", 31}, {"#define X 010", 8}, {"#define X 7L", 7},
               {"#define X 9UL", 9},   {"#define X (2 + 3) - -1", 6}};
  for (const Case& c : cases) {
    // Starting at -1 keeps a case that stores no string from passing with an earlier value; (2 +
    // 3) - -1 must give 6.
    long long x = -1;
    EXPECT_EQ(ErrorOf(c.text, &x), "") << c.text;
    EXPECT_EQ(x, c.value) << c.text;
  }
}

TEST(RcParserTest, IncludeCycleIsRefusedAtTheIncludingLine) {
  TempFolder temp;
  std::ofstream("self.h") << "#define A 1\n#include \"self.h\"\n";
  std::ofstream("other.h") << "#include \"back.h\"\n";
  std::ofstream("back.h") << "\n#include \"other.h\"\n";
  struct Case {
    const char* include;
    std::string error;
  } cases[] = {{"self.h", "./self.h:2: #include cycle through ./self.h"},
               {"other.h", "./back.h:2: #include cycle through ./other.h"}};
  for (const Case& c : cases) {
    rc::Script script;
    rc::RcParser parser;
    std::string error;
    try {
      parser.ParseText(std::string("#include \"") + c.include + "\"\n", "inc.rc", ".", script);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.include;
  }
}

}  // namespace
