// What the database sheet needs of each of its pages, beside the dialog:
// the write-back of the page's working data, and after a save its return
// to what was stored and its fitting to the database.
#pragma once

class DLG_CLASS;

class DB_PAGE {
 public:
  virtual ~DB_PAGE() = default;
  // The page as a dialog of the sheet.
  virtual DLG_CLASS* Dialog() = 0;
  // Copies the working data over the global data; a page whose tab was
  // never shown changes nothing. 1 when it copied.
  virtual int Apply() = 0;
  // After a save that wrote every file: the working data becomes what was
  // stored (the save's own fix-ups included), so nothing is left to apply.
  virtual void TakeStored() {}
  // Brings working copies into line with the tables after a save.
  virtual void FitToDatabase() {}
};
