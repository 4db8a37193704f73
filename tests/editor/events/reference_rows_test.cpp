// Placeholder rows for references past their tables.
#include "editor/events/reference_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(ReferenceRows, PadsUpToTheReferenceOnly) {
  struct Case {
    const char* name;
    int first, value, width, offset;
    std::vector<std::string> rows;
  };
  // Every case pads the same two rows, which stand for references first and first+1, so with first
  // 1 the values 2, 0 and -1 add nothing; 5000 adds nothing either.
  const Case cases[] = {
      {"has its row", 1, 2, 2, 0, {"01 a", "02 b"}},
      {"below the first", 1, 0, 2, 0, {"01 a", "02 b"}},
      {"new action", 1, -1, 2, 0, {"01 a", "02 b"}},
      {"two past", 1, 4, 2, 0, {"01 a", "02 b", "03 ？", "04 ？"}},
      {"shown from 1", 0, 2, 3, 1, {"01 a", "02 b", "003 ？"}},
      {"damaged", 1, 5000, 2, 0, {"01 a", "02 b"}},
  };
  for (const Case& c : cases) {
    VECTOR_CLASS<std::string> rows;
    rows.push_back("01 a");
    rows.push_back("02 b");
    // Added rows are numbered value plus offset, zero-padded to width: with first 0 and offset 1,
    // value 2 is one past the rows and gives "003 ？".
    PadMissingRows(rows, c.first, c.value, c.width, c.offset);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.end()), c.rows) << c.name;
  }
}

}  // namespace
