// The author's road through the editor, one step after another, on the
// editor running in this process: each step works through the editor's own
// windows with the headless harness, as an author would with the mouse and
// the keys, and checks what it made.
#pragma once

namespace author {

// In a folder holding only the bundled game: the editor starts, the copy
// question is answered Yes and the stage editor shows.
void StartEditor();

// A new class, ally and skill made on the database pages and applied.
void MakeDatabaseEntries();

// A new 20 x 15 stage painted with the pen, line, rectangle and fill tools,
// the allies' position group and the end condition; saved as the stage file.
void MakeStageMap();

// Two enemies placed with their movement AI and the stage event that clears
// the stage when no enemy is left; saved.
void PlaceEnemiesAndEvent();

// The world map given a point for the stage; saved.
void PlaceStageOnWorldMap();

// F5: the real game program starts for a test play; the editor sees it
// start and, once the game is closed, end.
void TestPlay();

// The editor closed as an author closes it.
void CloseEditor();

}  // namespace author
