/*
 * Sets the heap's growth steps before passing the arguments to EditorMain and returning its exit
 * code.
 */
#include "editor/app/editor_main.h"
#include "platform/core/heap_steps.h"

int main(int argc, char** argv) {
  UseLargeHeapSteps();
  return EditorMain(argc, argv);
}
