/*
 * These tests cover the field walk that saves, loads, copies, compares, resets and normalizes
 * records. A record's Serialize lists its fields once through FieldWalk, and the mode argument
 * picks which of those operations the walk performs. Texts are stored as a length that counts a
 * closing NUL, followed by the bytes, and the golden cases pin that form down. Bodies go through
 * memory files, and a full read is checked to consume every byte. Equal must see any single
 * changed field however deeply nested, and copying or comparing across different classes must do
 * nothing.
 */
#include "datamodel/serial.h"

#include "platform/core/memory_file.h"
#include "tests/datamodel/data_fixture.h"

namespace {

class SerialTest : public DataTest {};

// A record with a fixed array of nested records and a base-class field.
class cPair : public cTestInner {
 public:
  // Fields are walked in stored order: the base-class m_nValue, both parts in turn, then both
  // doubles. That is the byte order the expected body in FixedArraysOfRecordsAndDoubles checks.
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override {
    FieldWalk<cPair> w(this, mode, other, file, version);
    w.Int("m_nValue", &cTestInner::m_nValue);
    w.ObjectArray("m_aPart", &cPair::m_aPart);
    w.DoubleArray("m_aRate", &cPair::m_aRate);
    return w.Result();
  }
  cTestInner m_aPart[2];
  // Nonzero defaults make the doubles visible in the stored bytes.
  double m_aRate[2] = {0.5, -1.0};
};

std::string WriteText(std::string text) {
  HANDLE h = CreateMemoryFile();
  StrWrite(text, h);
  std::string bytes = GetMemoryFileBytes(h);
  CloseHandle(h);
  return bytes;
}

// An empty text is stored as length 1 and a lone NUL. A text with an embedded NUL is cut there, so
// it reads back as its c_str prefix, and "old" is fully replaced.
TEST_F(SerialTest, TextFieldGoldenBytes) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"", std::string("\x01\x00\x00\x00", 4)},
      {"abc", std::string("\x04\x00\x00\x00"
                          "abc\x00",
                          8)},
      {std::string("ab\0cd", 5), std::string("\x03\x00\x00\x00"
                                             "ab\x00",
                                             7)},  // cut at the NUL
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteText(c.text), c.bytes);
    std::string back = "old";
    HANDLE h = CreateMemoryFile(c.bytes);
    EXPECT_EQ(StrRead(back, h), 1);
    EXPECT_EQ(back, std::string(c.text.c_str()));
    CloseHandle(h);
  }
}

// A length of 3 with no NUL among the three bytes still reads as "xyz" and leaves the file intact.
TEST_F(SerialTest, TextBlockWithoutNulIsTakenWhole) {
  HANDLE h =
      CreateMemoryFile(std::string("\x03\x00\x00\x00"
                                   "xyz",
                                   7));
  std::string text;
  EXPECT_EQ(StrRead(text, h), 1);
  EXPECT_EQ(text, "xyz");
  EXPECT_TRUE(DataFileIntact(h));
  CloseHandle(h);
}

TEST_F(SerialTest, WriteMatchesHandBuiltBodyAndReadsItBack) {
  cTestRecord r = FilledRecord();
  HANDLE h = CreateMemoryFile();
  r.Save(h);
  EXPECT_EQ(GetMemoryFileBytes(h), FilledRecordBody());
  CloseHandle(h);

  // The body below is read as version 230, and DataBytesRemaining 0 shows that the whole body was
  // consumed.
  g_ReadVersion = 230;
  cTestRecord back;
  h = CreateMemoryFile(FilledRecordBody());
  EXPECT_EQ(back.Load(h), 1);
  EXPECT_EQ(DataBytesRemaining(h), 0);
  CloseHandle(h);
  EXPECT_EQ(Equal(back, r), 1);
}

TEST_F(SerialTest, ClearCopyCompareAndNormalize) {
  cTestRecord r = FilledRecord();
  cTestRecord copy;
  EXPECT_EQ(copy.CopyFrom(r), 1);
  EXPECT_EQ(Equal(copy, r), 1);
  EXPECT_EQ(copy.m_Inner.m_strNote, "note");  // nested record copied too
  EXPECT_EQ(copy.Reset(), 1);
  EXPECT_EQ(Equal(copy, cTestRecord()), 0);  // m_nLate: 0 after Reset, 7 from the constructor
  copy.m_nLate = 7;
  EXPECT_EQ(Equal(copy, cTestRecord()), 1);

  copy.CopyFrom(r);
  // Normalize returns 1 and changes both the name and the nested note, so the copy no longer
  // equals r.
  EXPECT_EQ(copy.Normalize(), 1);
  EXPECT_EQ(copy.m_strName, "勇者\nA");
  EXPECT_EQ(copy.m_vInner[0].m_strNote, "in");
  EXPECT_EQ(Equal(copy, r), 0);
}

// Changing any one field, however deep, makes Equal 0.
TEST_F(SerialTest, EqualSeesEveryFieldDeepInside) {
  using Change = void (*)(cTestRecord&);
  const Change changes[] = {
      [](cTestRecord& r) { r.m_nId++; },
      [](cTestRecord& r) { r.m_sSmall++; },
      [](cTestRecord& r) { r.m_cFlag++; },
      [](cTestRecord& r) { r.m_dRate += 0.5; },
      [](cTestRecord& r) { r.m_aStat[2]++; },
      [](cTestRecord& r) { r.m_strName += "x"; },
      [](cTestRecord& r) { r.m_Inner.m_vNum[1]++; },
      [](cTestRecord& r) { r.m_vInner[0].m_strNote = "x"; },
      [](cTestRecord& r) { r.m_vInner[1].m_vNum.push_back(0); },
      [](cTestRecord& r) { r.m_vNum.pop_back(); },
      [](cTestRecord& r) { r.m_vText[1] = "裏"; },
      [](cTestRecord& r) { r.m_vGrid[0][1]++; },
      [](cTestRecord& r) { r.m_vPoint[0].y++; },
      [](cTestRecord& r) { r.m_nLate++; },
  };
  const cTestRecord base = FilledRecord();
  int i = 0;
  for (Change change : changes) {
    cTestRecord changed = base;
    change(changed);
    // Both argument orders are checked, so Equal must not depend on which side holds the change.
    EXPECT_EQ(Equal(changed, base), 0) << "change " << i;
    EXPECT_EQ(Equal(base, changed), 0) << "change " << i;
    ++i;
  }
}

TEST_F(SerialTest, CopyAndCompareNeedARecordOfTheSameClass) {
  cTestRecord r = FilledRecord();
  cTestInner other;
  EXPECT_EQ(Equal(r, other), 0);
  cTestRecord before = r;
  r.CopyFrom(other);  // nothing to copy from
  EXPECT_EQ(Equal(r, before), 1);
}

TEST_F(SerialTest, FixedArraysOfRecordsAndDoubles) {
  cPair p;
  p.m_nValue = 1;
  p.m_aPart[1].m_strNote = "b";
  p.m_aPart[1].m_vNum = {4};
  HANDLE h = CreateMemoryFile();
  p.Save(h);
  Bytes expected;
  // Value 1; part 0 as 0, an empty note and no numbers; part 1 as 0, "b" and one number, 4; then
  // the two doubles.
  expected.I32(1).I32(0).Text("").I32(0).I32(0).Text("b").I32(1).I32(4).F64(0.5).F64(-1.0);
  EXPECT_EQ(GetMemoryFileBytes(h), expected.str());
  CloseHandle(h);

  cPair copy;
  copy.CopyFrom(p);
  EXPECT_EQ(Equal(copy, p), 1);
  copy.m_aPart[1].m_vNum[0] = 5;
  EXPECT_EQ(Equal(copy, p), 0);
  ASSERT_EQ(p.SaveFile("Pair.dat"), 1);
  ASSERT_EQ(copy.LoadFile("Pair.dat"), 1);
  EXPECT_EQ(Equal(copy, p), 1);
}

}  // namespace
