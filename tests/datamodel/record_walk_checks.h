// The generic checks every record's field walk must pass, shared by the
// typed record tests: save/load round trips, copies, comparison of every
// stored field and carriage-return removal. Each takes the record to walk.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "datamodel/serial.h"
#include "tests/datamodel/model_fixture.h"

// A text field of the saved image: an empty text (01 00 00 00) at `at`
// replaced by `text`.
inline std::string WithText(const std::string& image, size_t at, const std::string& text) {
  Bytes b;
  b.Text(text);
  return image.substr(0, at) + b.str() + image.substr(at + 4);
}

// `a` saves, loads back equal and storing the same bytes; a copy made by
// construction and one made by CopyFrom compare equal to it.
template <class T>
void CheckRoundTripAndCopies(T& a) {
  std::string image = SaveBody(a);
  T b;
  ASSERT_TRUE(LoadBody(b, image));
  EXPECT_TRUE(Equal(a, b));
  EXPECT_EQ(SaveBody(b), image);
  T c(a);
  EXPECT_TRUE(Equal(c, a));
  T d;
  d.CopyFrom(a);
  EXPECT_TRUE(Equal(d, a));
}

// Every byte of the stored form of `base` is changed in turn. Whenever the
// changed image loads, the record compares equal to `base` exactly when it
// stores the same bytes (a reference clamp may undo a change), and a copy of
// it is equal and stores the same bytes. At least one change must show.
template <class T>
void CheckEveryStoredFieldTakesPartInCompareAndCopy(T& base) {
  std::string image = SaveBody(base);
  int differences = 0;
  for (size_t i = 0; i < image.size(); ++i) {
    std::string changed = image;
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    T loaded;
    if (!LoadBody(loaded, changed)) continue;
    bool equal = Equal(loaded, base);
    T copy;
    copy.CopyFrom(loaded);
    EXPECT_TRUE(Equal(copy, loaded)) << "byte " << i;
    std::string stored = SaveBody(loaded);
    EXPECT_EQ(equal, stored == image) << "byte " << i;
    EXPECT_EQ(SaveBody(copy), stored) << "byte " << i;
    differences += equal ? 0 : 1;
  }
  EXPECT_GT(differences, 0);
}

// Every empty text of the stored form of `base` is given a carriage return in
// turn: the editor keeps it, Normalize and the game's load remove it. Returns
// how many texts were found.
template <class T>
int CheckNormalizeRemovesCarriageReturns(T& base) {
  std::string image = SaveBody(base);
  int texts = 0;
  for (size_t i = 0; i + 4 <= image.size(); ++i) {
    if (image.compare(i, 4, std::string("\x01\0\0\0", 4)) != 0) continue;
    std::string withCr = WithText(image, i, "a\r\nb");
    // Both probes must load and round-trip for the place to be a text.
    T probe;
    if (!LoadBody(probe, WithText(image, i, "q")) || SaveBody(probe) != WithText(image, i, "q")) continue;
    T kept;
    if (!LoadBody(kept, withCr) || SaveBody(kept) != withCr) continue;
    ++texts;
    EXPECT_FALSE(Equal(kept, base)) << "text at " << i;
    kept.Normalize();
    EXPECT_EQ(SaveBody(kept), WithText(image, i, "a\nb")) << "text at " << i;
    g_bNormalizeOnLoad = 1;
    T game;
    EXPECT_TRUE(LoadBody(game, withCr));
    EXPECT_EQ(SaveBody(game), WithText(image, i, "a\nb")) << "text at " << i;
    g_bNormalizeOnLoad = 0;
  }
  return texts;
}
