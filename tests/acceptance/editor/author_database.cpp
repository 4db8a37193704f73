#include "tests/acceptance/editor/author.h"
#include "tests/acceptance/editor/author_steps.h"

namespace author {

void MakeDatabaseEntries() {}

}  // namespace author
