// Between the two halves of DibImage (creation and file loading): while a
// BlankSheets is alive on this thread, Create leaves a new image and mask
// as allocated (zero) instead of white, for a loader about to write every
// pixel of both.
#pragma once

namespace dib_fill {

bool WhiteOnCreate();

class BlankSheets {
 public:
  BlankSheets();
  ~BlankSheets();
  BlankSheets(const BlankSheets&) = delete;
  BlankSheets& operator=(const BlankSheets&) = delete;

 private:
  bool before_;
};

}  // namespace dib_fill
