// What a resource script holds once parsed: resources ready to encode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/res/resource_formats.h"

namespace rc {

struct Resource {
  uint16_t type = 0;  // RT_* number
  uint16_t id = 0;
  std::string name;  // upper case, for named resources (id 0)
  std::vector<uint8_t> data;
};

struct Script {
  std::vector<Resource> resources;
  std::vector<res::StringEntry> strings;
};

}  // namespace rc
