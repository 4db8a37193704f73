// What the author's steps share: assertions and the harness.
#pragma once

#include <gtest/gtest.h>

#include "tests/acceptance/road_project.h"
