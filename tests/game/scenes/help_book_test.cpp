/*
 * Checks that HelpBook turns a table of help records into categories by parent heading, each with
 * its topics and pages, and that indexes outside the book find nothing.
 */
#include "game/scenes/help_book.h"

#include <gtest/gtest.h>

namespace {

// Clears the text vector first so the record holds exactly the given pages.
cEdHelp Record(const char* parent, const char* heading, std::initializer_list<const char*> pages) {
  cEdHelp record;
  record.m_strParent = parent;
  record.m_strHeading = heading;
  record.m_vText.clear();
  for (const char* p : pages) {
    record.m_vText.emplace_back();
    record.m_vText.back().m_strText = p;
  }
  return record;
}

// Records with the same parent heading form one category, topics in table
// order; categories in order of first appearance.
TEST(HelpBookTest, RecordsGroupByParentHeading) {
  VECTOR_CLASS<cEdHelp> table;
  table.push_back(Record("操作", "移動", {"a"}));
  table.push_back(Record("戦闘", "攻撃", {"b", "c"}));
  table.push_back(Record("操作", "決定", {}));
  table.push_back(Record("操作 ", "余白", {"d"}));  // a trailing blank is another heading
  HelpBook book;
  book.Build(table);
  ASSERT_EQ(book.Categories().size(), 3u);
  const auto cmds = book.CategoryCommands();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].m_strText, "操作");
  EXPECT_EQ(cmds[1].m_strText, "戦闘");
  // The third category, from the heading with a trailing blank, is enabled like the others.
  EXPECT_EQ(cmds[2].m_bEnabled, 1);
  const auto topics = book.TopicCommands(0);
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0].m_strText, "移動");
  EXPECT_EQ(topics[1].m_strText, "決定");
  // Category 1 holds a single topic whose pages come through in order.
  ASSERT_NE(book.Topic(1, 0), nullptr);
  EXPECT_EQ(book.Topic(1, 0)->pages, (std::vector<std::string>{"b", "c"}));
  // A record with no pages still becomes a topic.
  EXPECT_TRUE(book.Topic(0, 1)->pages.empty());
}

TEST(HelpBookTest, OutOfRangeIndexesFindNothing) {
  HelpBook book;
  book.Build({});
  EXPECT_TRUE(book.Categories().empty());
  EXPECT_TRUE(book.TopicCommands(0).empty());
  EXPECT_EQ(book.Topic(0, 0), nullptr);
  // Negative indexes also find nothing.
  EXPECT_EQ(book.Topic(-1, 0), nullptr);
}

}  // namespace
