// The editor's entry point behind main().
#pragma once

int EditorMain(int argc, char** argv);
