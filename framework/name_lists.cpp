/*
 * Builds the common variables' combo texts from record 1, numbered to three digits.
 */
#include "framework/name_lists.h"

#include "datamodel/g_val_info.h"

const char kMissingName[] = "？";

void MakeVarNameList(VECTOR_CLASS<std::string>& result, VECTOR_CLASS<cGValInfo>& variables) {
  MakeNameList(result, variables, nullptr, 1, 1, 3, 0);
}
