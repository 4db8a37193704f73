/*
 * Groups the flat list of help records into categories keyed by parent heading, then builds menu
 * command lists and looks up topics from them. Build must run first; the other methods only read
 * the categories it stored and return empty or null for indices it never made.
 */
#include "game/scenes/help_book.h"

#include <algorithm>

namespace {

void AddCommand(VECTOR_CLASS<cCmd>& list, const std::string& text) {
  list.emplace_back(text.c_str());
  // Each entry is marked enabled, so a menu that counts enabled commands sees every category and
  // topic.
  list.back().m_bEnabled = 1;
}

}  // namespace

void HelpBook::Build(const VECTOR_CLASS<cEdHelp>& table) {
  m_vCategories.clear();
  for (const cEdHelp& record : table) {
    // A linear search keeps categories in the order their parent first appears. A record whose
    // parent was seen earlier joins that category, even when other parents came between.
    auto it = std::find_if(m_vCategories.begin(), m_vCategories.end(),
                           [&](const HelpCategory& c) { return c.parent == record.m_strParent; });
    if (it == m_vCategories.end())
      it = m_vCategories.insert(m_vCategories.end(), HelpCategory{record.m_strParent, {}});
    HelpTopic topic{record.m_strHeading, {}};
    for (const cEdHelpText& page : record.m_vText) topic.pages.push_back(page.m_strText);
    it->topics.push_back(std::move(topic));
  }
}

VECTOR_CLASS<cCmd> HelpBook::CategoryCommands() const {
  VECTOR_CLASS<cCmd> list;
  for (const HelpCategory& c : m_vCategories) AddCommand(list, c.parent);
  return list;
}

VECTOR_CLASS<cCmd> HelpBook::TopicCommands(int category) const {
  VECTOR_CLASS<cCmd> list;
  if (category < 0 || category >= static_cast<int>(m_vCategories.size())) return list;
  for (const HelpTopic& t : m_vCategories[static_cast<size_t>(category)].topics) AddCommand(list, t.heading);
  return list;
}

const HelpTopic* HelpBook::Topic(int category, int topic) const {
  if (category < 0 || category >= static_cast<int>(m_vCategories.size())) return nullptr;
  const auto& topics = m_vCategories[static_cast<size_t>(category)].topics;
  if (topic < 0 || topic >= static_cast<int>(topics.size())) return nullptr;
  return &topics[static_cast<size_t>(topic)];
}
