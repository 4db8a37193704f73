// What the database sheet needs of each of its pages, beside the dialog:
// the write-back of the page's working data and the fitting of that data
// to the database after a save.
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
  // Brings working copies into line with the tables after a save.
  virtual void FitToDatabase() {}
};
