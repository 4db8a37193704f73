// Both programs start only in a game folder whose own name the stored paths
// can carry: every absolute path they build (the editor's log, chooser
// starts) begins with it.
#pragma once

// True when the working folder's name reads back from the stored form;
// otherwise a box names the folder and the cause, and false.
bool CheckGameFolderName();
