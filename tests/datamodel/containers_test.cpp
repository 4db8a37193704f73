/*
 * Checks the project's VECTOR_CLASS, LIST_CLASS and InlineVector, which keeps up to N elements in
 * place before moving to the heap. A bad index in At writes "err V[i] ( size , element bytes )",
 * or L for lists, to both Report.txt and EC.txt, asks the main window to close and hands back a
 * spare element instead of a real one. Index and address edits refuse out-of-range targets by
 * returning 0, assignment resizes and copies, and a read starts each element from defaults.
 * InlineVector's serialized bytes and read outcomes must match VECTOR_CLASS<int>, and allocation
 * watches bound the heap a read uses.
 */
#include "datamodel/containers.h"

#include "platform/core/memory_file.h"
#include "reportlog/report_log.h"
#include "tests/datamodel/data_fixture.h"
#include "tests/support/allocation_watch.h"

namespace {

class ContainersTest : public DataTest {
 protected:
  // Both logs are opened so a test can compare them; the EC log is switched off before the base
  // teardown.
  void SetUp() override {
    DataTest::SetUp();
    ASSERT_EQ(CreateLogFile("Report.txt"), 1);
    SetEcLogFile(1, "EC.txt");
  }
  void TearDown() override {
    SetEcLogFile(0, "EC.txt");
    DataTest::TearDown();
  }
  // Three elements valued 10, 11 and 12.
  static VECTOR_CLASS<cTestInner> Three() {
    VECTOR_CLASS<cTestInner> v(3);
    for (int i = 0; i < 3; ++i) v[i].m_nValue = 10 + i;
    return v;
  }
};

TEST_F(ContainersTest, BadIndexReportsClosesAndHandsBackAScratchElement) {
  struct Case {
    ProgramKind program;
    bool explicitPost;
    MainWindowClose expected;
  };
  // The editor destroys the main window outright and the game posts a close, unless the caller
  // passes MAINWND_POST_CLOSE itself.
  const Case cases[] = {
      {PROGRAM_EDITOR, false, MAINWND_DESTROY},
      {PROGRAM_GAME, false, MAINWND_POST_CLOSE},
      {PROGRAM_EDITOR, true, MAINWND_POST_CLOSE},  // the framework's slot tables
  };
  std::string expectedLog;
  for (const Case& c : cases) {
    headless::ResetServices();
    SetProgramKind(c.program);
    VECTOR_CLASS<cTestInner> v = Three();
    cTestInner& got = c.explicitPost ? v.At(-1, MAINWND_POST_CLOSE) : v.At(-1);
    EXPECT_EQ(got.m_nValue, 0);
    got.m_nValue = 99;  // a caller writing into it changes no real record
    EXPECT_EQ(v[0].m_nValue, 10);
    EXPECT_EQ(v.At(3).m_nValue, 0);  // the scratch is reset on each use
    // An in-range index returns the real element, not the spare.
    EXPECT_EQ(&v.At(2), &v[2]);
    auto closes = headless::CloseRequests();
    // One close per bad index, -1 and 3.
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_EQ(closes[0].how, c.expected);
    std::string size = std::to_string(sizeof(cTestInner));
    // The log grows across cases, as ResetServices leaves it; each line is the index, the size and
    // sizeof the element, ending in CRLF.
    expectedLog += "err V[-1] ( 3 , " + size + " )\r\nerr V[3] ( 3 , " + size + " )\r\n";
  }
  EXPECT_EQ(TempFolder::Read("Report.txt"), expectedLog);
  EXPECT_EQ(TempFolder::Read("EC.txt"), expectedLog);
}

TEST_F(ContainersTest, EmptyVectorAndListsReportToo) {
  VECTOR_CLASS<int> empty;
  EXPECT_EQ(empty.At(0), 0);
  LIST_CLASS<int> list{1, 2, 3};
  EXPECT_EQ(list.At(2), 3);
  int& spare = list.At(3);
  spare = 5;
  EXPECT_EQ(list.At(-1), 5);  // a list's spare keeps what was written
  EXPECT_EQ(list.size(), 3u);
  // A list logs L instead of V; 4 is sizeof(int).
  EXPECT_EQ(TempFolder::Read("Report.txt"),
            "err V[0] ( 0 , 4 )\r\nerr L[3] ( 3 , 4 )\r\nerr L[-1] ( 3 , 4 )\r\n");
  EXPECT_EQ(headless::CloseRequests().size(), 3u);
}

TEST_F(ContainersTest, RemoveEraseAndInsertByAddressAndIndex) {
  VECTOR_CLASS<cTestInner> v = Three(), other = Three();
  // Out-of-range indexes and another vector's element addresses are refused with 0 and, as the
  // last check shows, raise no close.
  EXPECT_EQ(v.EraseAt(3), 0);
  EXPECT_EQ(v.EraseAt(-1), 0);
  EXPECT_EQ(v.Remove(&other[0]), 0);
  EXPECT_EQ(v.InsertBefore(&other[0], other[0]), 0);
  EXPECT_EQ(v.size(), 3u);
  cTestInner x;
  x.m_nValue = 77;
  EXPECT_EQ(v.InsertAt(0, x), 1);
  EXPECT_EQ(v[0].m_nValue, 77);
  EXPECT_EQ(v.InsertAt(4, x), 1);  // index == size appends
  // Trace: 3 elements, 77 inserted at 0 makes 4, at index 4 makes 5, and index 100 still appends,
  // giving 6 with 77 last.
  EXPECT_EQ(v.InsertAt(100, x), 1);
  EXPECT_EQ(v.size(), 6u);
  EXPECT_EQ(v[5].m_nValue, 77);
  // v is 77, 10, 11, 12, 77, 77: removing v[1] drops 10, then erasing index 0 drops the first 77.
  EXPECT_EQ(v.Remove(&v[1]), 1);
  EXPECT_EQ(v[1].m_nValue, 11);
  EXPECT_EQ(v.EraseAt(0), 1);
  EXPECT_EQ(v[0].m_nValue, 11);
  VECTOR_CLASS<int> empty;
  EXPECT_EQ(empty.InsertAt(0, 5), 1);
  EXPECT_EQ(empty, VECTOR_CLASS<int>{5});
  EXPECT_TRUE(headless::CloseRequests().empty());
}

TEST_F(ContainersTest, AssignmentResizesAndCopiesEachElement) {
  // Each size pair covers growing and shrinking the target, for vectors and lists alike.
  for (size_t from : {2u, 5u}) {
    for (size_t to : {2u, 5u}) {
      VECTOR_CLASS<cTestInner> src(from), dst(to);
      for (size_t i = 0; i < from; ++i) src[i].m_strNote = "s" + std::to_string(i);
      dst = src;
      ASSERT_EQ(dst.size(), from);
      EXPECT_EQ(dst.EqualAll(src), 1);
      LIST_CLASS<cTestInner> lsrc(src.begin(), src.end()), ldst(to);
      ldst = lsrc;
      ASSERT_EQ(ldst.size(), from);
      EXPECT_EQ(ldst.back().m_strNote, "s" + std::to_string(from - 1));
    }
  }
  VECTOR_CLASS<int> ints(4);
  ints.SetAll(-1);
  EXPECT_EQ(ints, (VECTOR_CLASS<int>{-1, -1, -1, -1}));
}

TEST_F(ContainersTest, MemberReadStartsEveryElementFromDefaults) {
  VECTOR_CLASS<cTestInner> v(5);
  for (auto& e : v) e.m_strNote = "stale";
  Bytes b;
  // Count 2, then per element an int, a text and a counted int vector; the first note, read over
  // "stale", must come back empty, so each element starts from defaults.
  b.I32(2).I32(1).Text("").I32(0).I32(2).Text("x").I32(1).I32(3);
  HANDLE h = CreateMemoryFile(b.str());
  v.ReadAll(h);
  EXPECT_TRUE(DataFileIntact(h));
  CloseHandle(h);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].m_strNote, "");
  EXPECT_EQ(v[1].m_strNote, "x");
  EXPECT_EQ(v[1].m_vNum, VECTOR_CLASS<int>{3});

  h = CreateMemoryFile();
  VECTOR_CLASS<cTestInner> none;
  none.WriteAll(h);
  // An empty vector writes only its zero count.
  EXPECT_EQ(GetMemoryFileBytes(h), Bytes().I32(0).str());
  CloseHandle(h);
}

// A count of N with N bytes left passes the count check (one byte per
// record) but builds only the records the bytes really hold.
TEST_F(ContainersTest, CountPastWhatTheBytesHoldBuildsNoRecordsUpFront) {
  if (!AllocationWatch::Available()) GTEST_SKIP() << "needs the sanitizer build";
  const int count = 200000;
  Bytes b;
  b.I32(count);
  HANDLE h = CreateMemoryFile(b.str() + std::string(count, '\0'));
  VECTOR_CLASS<cTestInner> v;
  long long peak = 0;
  {
    AllocationWatch watch;
    EXPECT_EQ(LoadVector(v, h), 0);
    peak = watch.PeakBytes();
  }
  CloseHandle(h);
  // The peak must stay under a quarter of what reserving every record up front would take.
  EXPECT_LT(peak, static_cast<long long>(count) * sizeof(cTestInner) / 4);
}

TEST_F(ContainersTest, VectorsDifferingInsideOneNestedVectorAreUnequal) {
  VECTOR_CLASS<cTestInner> a = Three(), b = Three();
  EXPECT_EQ(a.EqualAll(b), 1);
  b[2].m_vNum.push_back(1);
  EXPECT_EQ(a.EqualAll(b), 0);
  VECTOR_CLASS<VECTOR_CLASS<int>> ga{{1, 2}}, gb{{1, 3}};
  EXPECT_EQ(ga.Serial(SERIAL_COMPARE, &gb, INVALID_HANDLE_VALUE), 0);
}

using Ints6 = InlineVector<int, 6>;

std::vector<int> Values(const Ints6& v) { return {v.begin(), v.end()}; }
// n consecutive ints starting at from.
std::vector<int> Count(int n, int from) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(from + i);
  return values;
}

// Sizes either side of the inline room, through growth, copies and moves.
TEST_F(ContainersTest, InlineVectorKeepsItsValuesAcrossTheInlineLimit) {
  // 0, 1 and 6 fit the inline room of 6; 7 and 26 move to the heap, which the capacity check tells
  // apart.
  for (int n : {0, 1, 6, 7, 26}) {
    Ints6 v;
    for (int x : Count(n, 100)) v.push_back(x);
    ASSERT_EQ(Values(v), Count(n, 100)) << n;
    EXPECT_EQ(v.capacity() > 6, n > 6) << n;

    Ints6 copy(v);
    copy.push_back(-1);  // a copy shares nothing
    EXPECT_EQ(Values(v), Count(n, 100)) << n;
    Ints6 assigned{9, 9, 9, 9, 9, 9, 9, 9};
    assigned = v;
    EXPECT_EQ(assigned, v) << n;
    // Self-assignment must leave the values intact.
    assigned = assigned;
    EXPECT_EQ(assigned, v) << n;

    Ints6 moved(std::move(copy));
    EXPECT_TRUE(copy.empty()) << n;
    copy.push_back(5);  // a moved-from list is usable
    EXPECT_EQ(Values(copy), std::vector<int>{5});
    std::vector<int> want = Count(n, 100);
    want.push_back(-1);
    EXPECT_EQ(Values(moved), want) << n;
    // target starts on the heap with nine values, so the move replaces heap storage.
    Ints6 target{1, 2, 3, 4, 5, 6, 7, 8, 9};
    target = std::move(moved);
    EXPECT_EQ(Values(target), want) << n;
    EXPECT_TRUE(moved.empty());

    // Shrinking to 3 then growing to 8 fills with 7; below 3 the shrink keeps all n.
    v.resize(3, 7);
    v.resize(8, 7);
    std::vector<int> resized = Count(std::min(n, 3), 100);
    resized.resize(8, 7);
    EXPECT_EQ(Values(v), resized) << n;
    v.assign(2, 4);
    EXPECT_EQ(Values(v), (std::vector<int>{4, 4})) << n;
  }
  Ints6 full{0, 1, 2, 3, 4, 5};
  full.push_back(full[0]);  // its own value, across the limit
  EXPECT_EQ(Values(full), (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
}

TEST_F(ContainersTest, InlineVectorBadIndexReportsAsAVectorDoes) {
  SetProgramKind(PROGRAM_EDITOR);
  Ints6 v{1, 2, 3};
  int& got = v.At(3);
  EXPECT_EQ(got, 0);
  got = 99;
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(&v.At(2), &v[2]);
  Ints6 empty;
  // An empty inline vector reports a count of 0, as an empty vector does.
  EXPECT_EQ(empty.At(-1), 0);
  EXPECT_EQ(TempFolder::Read("Report.txt"), "err V[3] ( 3 , 4 )\r\nerr V[-1] ( 0 , 4 )\r\n");
  EXPECT_EQ(headless::CloseRequests().size(), 2u);
}

// Stored as a VECTOR_CLASS<int> is: the same bytes written, and the same
// outcome (values, file state) when reading good and damaged bytes.
TEST_F(ContainersTest, InlineVectorReadsAndWritesAsAVectorOfInts) {
  for (int n : {0, 6, 7, 26}) {
    std::vector<int> values = Count(n, -3);
    VECTOR_CLASS<int> vector(values.begin(), values.end());
    Ints6 inlined;
    inlined.assign(values.begin(), values.end());
    HANDLE a = CreateMemoryFile(), b = CreateMemoryFile();
    // For each size, inline or heap, both types write the same bytes.
    vector.Serial(SERIAL_WRITE, nullptr, a);
    inlined.Serial(SERIAL_WRITE, nullptr, b);
    EXPECT_EQ(GetMemoryFileBytes(b), GetMemoryFileBytes(a)) << n;
    CloseHandle(a);
    CloseHandle(b);
  }
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Good counts, a negative count, a count past the bytes and a stream too short for a count; the
  // 42 after the zero count must stay unread.
  const Case cases[] = {
      {"empty", Bytes().I32(0).I32(42).str()},
      {"inline", Bytes().I32(2).I32(5).I32(-6).str()},
      {"heap", Bytes().I32(7).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).str()},
      {"negative count", Bytes().I32(-1).I32(1).str()},
      {"count past the end", Bytes().I32(3).I32(1).I32(2).str()},
      {"no count", Bytes().I16(1).str()},
  };
  for (const Case& c : cases) {
    // Stale contents of 2 and 9 start the target inline and on the heap; both types must end with
    // the same values, damage flag and bytes left.
    for (int stale : {2, 9}) {
      std::vector<int> values = Count(stale, 50);
      VECTOR_CLASS<int> vector(values.begin(), values.end());
      Ints6 inlined;
      inlined.assign(values.begin(), values.end());
      HANDLE a = CreateMemoryFile(c.bytes), b = CreateMemoryFile(c.bytes);
      vector.Serial(SERIAL_READ, nullptr, a);
      inlined.Serial(SERIAL_READ, nullptr, b);
      EXPECT_EQ(Values(inlined), std::vector<int>(vector.begin(), vector.end())) << c.what << " " << stale;
      EXPECT_EQ(DataFileIntact(b), DataFileIntact(a)) << c.what;
      EXPECT_EQ(DataBytesRemaining(b), DataBytesRemaining(a)) << c.what;
      CloseHandle(a);
      CloseHandle(b);
    }
  }
}

// The point of the type: a short list read from a file takes no heap.
TEST_F(ContainersTest, InlineVectorReadsAShortListWithoutTheHeap) {
  if (!AllocationWatch::Available()) GTEST_SKIP() << "needs the sanitizer build";
  for (int n : {6, 7}) {
    Bytes b;
    b.I32(n);
    for (int i = 0; i < n; ++i) b.I32(i);
    HANDLE h = CreateMemoryFile(b.str());
    Ints6 v;
    long long peak = 0;
    {
      AllocationWatch watch;
      v.Serial(SERIAL_READ, nullptr, h);
      peak = watch.PeakBytes();
    }
    CloseHandle(h);
    EXPECT_EQ(Values(v), Count(n, 0));
    // Six ints are read in place without allocating; the seventh forces a heap block.
    EXPECT_EQ(peak > 0, n > 6) << n;
  }
}

}  // namespace
