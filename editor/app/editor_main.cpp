#include "editor/app/editor_main.h"

int EditorMain(int, char**) { return 0; }
