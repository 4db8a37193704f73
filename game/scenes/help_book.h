// The database's help texts as the help menu shows them: one category per
// parent heading, in order of first appearance, each with its topics
// (heading and pages) in table order.
#pragma once

#include <string>
#include <vector>

#include "datamodel/containers.h"
#include "datamodel/media.h"
#include "datamodel/skill.h"

// One help record: its heading and one text per page.
struct HelpTopic {
  std::string heading;
  std::vector<std::string> pages;
};

// The topics under one parent heading.
struct HelpCategory {
  std::string parent;
  std::vector<HelpTopic> topics;
};

class HelpBook {
 public:
  // Groups the records by parent heading (compared byte for byte).
  void Build(const VECTOR_CLASS<cEdHelp>& table);
  const std::vector<HelpCategory>& Categories() const { return m_vCategories; }
  // One enabled command per category, its text the parent heading.
  VECTOR_CLASS<cCmd> CategoryCommands() const;
  // One enabled command per topic of a category (none for a bad index).
  VECTOR_CLASS<cCmd> TopicCommands(int category) const;
  // The topic, or null when either index is out of range.
  const HelpTopic* Topic(int category, int topic) const;

 private:
  std::vector<HelpCategory> m_vCategories;
};
