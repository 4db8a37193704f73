// The shape the character- and effect-animation pages share: the animation
// list of the page pattern, the frame list of the selected animation with
// insert, edit and delete through the page's frame dialog, the preview
// graphic with its picker, and a picture that plays the animation through
// the editor's one preview stepper. A page names its kind (list id, cell
// size, drawing, picker, frame dialog) and its step-list builder.
#pragma once

#include <string>

#include "editor/database/db_list_page.h"
#include "editor/database/preview_anim.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_ops.h"
#include "framework/ctrl_picture_class.h"
#include "framework/image/dib_image.h"

// Control ids both animation pages use.
enum DbAnimPageId {
  IDC_ANIM_NAME = 1044,
  IDC_ANIM_GRAPHIC = 1036,
  IDC_ANIM_GRAPHIC_SPIN = 1501,
  IDC_ANIM_PICK = 1227,
  IDC_ANIM_PREVIEW = 1070,
  IDC_ANIM_FRAMES = 1504,
  IDC_ANIM_INSERT = 1502,
  IDC_ANIM_EDIT = 1503,
  IDC_ANIM_DELETE = 1071,
  IDA_ANIM_FRAMES = 117,
  IDM_ANIM_FRAMES = 116,
};

// What differs between the two animation pages.
template <class Pat, class Frame>
struct AnimPageKind {
  int nListId;
  int nFrameDialog;
  short nMaxGraphic;
  int nCell;  // preview size in pixels
  void (*lpfnDrawCell)(DibImage& image, int x, int y, int graphic, int cell);
  int (*lpfnPick)(int* graphic, DLG_CLASS* parent, CTRL_CLASS* anchor);
  void (*lpfnBuild)(const Pat& anim);
  typename ListSetup<Pat>::RowTextFn lpfnRowText;
  typename ListSetup<Frame>::RowTextFn lpfnFrameText;
};

template <class D, class Pat, class Frame, class FrameDlg>
class DB_ANIM_PAGE : public DB_LIST_PAGE<D, Pat> {
 public:
  using Kind = AnimPageKind<Pat, Frame>;

  DB_ANIM_PAGE(int resourceId, DLG_CLASS* parent, WindowList* list, VECTOR_CLASS<Pat>* table,
               const Kind& kind)
      : DB_LIST_PAGE<D, Pat>(resourceId, parent, list, table, kind.nListId, kind.lpfnRowText), m_Kind(kind) {
    m_Strs.resize(1);
    m_Strs[0].m_Setup.nId = IDC_ANIM_NAME;
    m_Strs[0].m_Setup.lpField = &this->m_Current.m_strName;
    m_Strs[0].m_Setup.nMaxLength = 13;
    m_Strs[0].m_Setup.nLineChars = 12;
    m_Strs[0].m_Setup.nLines = 1;
    m_Strs[0].m_Setup.bMessageMode = 1;
    m_Vals.resize(1);
    m_Vals[0].m_Setup = {IDC_ANIM_GRAPHIC, &this->m_Current.m_nPreview, 1,
                         kind.nMaxGraphic, IDC_ANIM_GRAPHIC_SPIN,       1};
    m_Preview.m_Setup = {IDC_ANIM_PREVIEW, kind.nCell, kind.nCell, -1, -1};
    m_Buttons.resize(1);
    m_Buttons[0].m_Setup.nId = IDC_ANIM_PICK;
    ListSetup<Frame>& setup = m_FrameList.m_Setup;
    setup.nID = IDC_ANIM_FRAMES;
    setup.lpVector = &this->m_Current.m_vFrame;
    setup.nMin = 1;
    setup.nMax = 99;
    setup.lpfnRowText = kind.lpfnFrameText;
  }
  ~DB_ANIM_PAGE() override {
    delete m_lpFrameDlg;
    m_lpFrameDlg = nullptr;
  }

  // Once the page is shown and an animation is selected: puts the stored
  // graphic back after a change, then one tick of the preview.
  void OnIdle() override {
    const int row = this->m_List.GetDataPos();
    if (!this->m_bReady || row < 0) return;
    if (m_bGraphicChanged) {
      m_bGraphicChanged = 0;
      const short stored = this->m_vWork[static_cast<size_t>(row)].m_nPreview;
      if (stored != m_Vals[0].GetValue()) m_Vals[0].SetValueForce(stored);
    }
    StepPreview(1);
  }
  // The preview, advanced one tick when advance is 1.
  void StepPreview(int advance) { DrawPreview(IDC_ANIM_PREVIEW, advance); }
  // The stepper's cell (0 while it holds no pattern) on the graphic now in
  // the graphic edit, on black.
  void DrawPreview(int id, int advance) {
    if (!this->m_bReady) return;
    CTRL_PICTURE_CLASS* picture = id == m_Preview.m_Setup.nId ? &m_Preview : nullptr;
    if (!picture || !picture->m_Back.Exists()) return;
    picture->m_Back.Clear(RGB(0, 0, 0));
    AnimPlayer& player = PreviewAnim();
    int cell = 0;
    if (PreviewHasSteps()) cell = advance == 1 ? player.Advance() : player.Current();
    // A step code (an animation without frames) shows nothing.
    if (cell >= 0) m_Kind.lpfnDrawCell(picture->m_Back, 0, 0, m_Vals[0].GetValue(), cell);
    picture->Present();
  }

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<short>> m_Vals;
  CTRL_PICTURE_CLASS m_Preview;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;
  CTRL_LIST_CLASS<Frame> m_FrameList;
  // The running frame dialog, if any.
  FrameDlg* m_lpFrameDlg = nullptr;
  // Set when the selected row's graphic differs from the edit's.
  int m_bGraphicChanged = 0;

 protected:
  void AddPageCtrls() override {
    m_FrameList.Attach(this, m_FrameList.m_Setup);
    this->AddCtrl(&m_FrameList);
    AddCtrls(this, m_Vals);
    AddCtrls(this, m_Strs);
    AddCtrls(this, m_Buttons);
    m_Preview.Attach(this, m_Preview.m_Setup);
    this->AddCtrl(&m_Preview);
    this->AddAccelerators(m_FrameList.Window(), IDA_ANIM_FRAMES);
    m_FrameList.SetKeyCommands(40030, 40031, 40032, 0, 40069, 0, 40034);
    m_FrameList.SetMenu(IDM_ANIM_FRAMES, 40027, 40024, 40025, 0, 40070, 0, 40029);
  }
  // The graphic check.
  void EnableRules() override {
    const int row = this->m_List.GetDataPos();
    if (row >= 0 && this->m_vWork[static_cast<size_t>(row)].m_nPreview != m_Vals[0].GetValue())
      m_bGraphicChanged = 1;
  }
  // Every command restarts the preview on the edit buffer.
  void AfterCommand() override {
    if (this->m_bReady) m_Kind.lpfnBuild(this->m_Current);
  }
  void OnPageCommand(WORD id, WORD code) override {
    if (RunFrameCommand(id, code)) this->m_List.StoreCurrent();
  }
  void OnOtherRightClick(POINT point) override {
    if (m_FrameList.SelectAtPoint(point)) this->ShowPopupMenu(m_FrameList.PopupMenu());
  }

 private:
  // 1 when the edit buffer's frames changed.
  int RunFrameCommand(WORD id, WORD code) {
    switch (id) {
      case IDC_ANIM_DELETE:
        return m_FrameList.Delete(-1, 0);
      case IDC_ANIM_INSERT:
        return m_FrameList.InsertWithDialog(m_lpFrameDlg, m_Kind.nFrameDialog, this->m_lpWindowList, 0, 1);
      case IDC_ANIM_EDIT:
        return EditFrame();
      case IDC_ANIM_FRAMES:
        if (code == LBN_SELCHANGE) m_FrameList.OnSelChange();
        return code == LBN_DBLCLK ? EditFrame() : 0;
      case IDC_ANIM_PICK:
        PickGraphic();
        return 0;
      default:
        return m_FrameList.OnKeyCommand(id) || m_FrameList.OnMenuCommand(id);
    }
  }
  int EditFrame() {
    return m_FrameList.EditWithDialog(m_lpFrameDlg, m_Kind.nFrameDialog, this->m_lpWindowList, 0, 1) ? 1 : 0;
  }
  // The chosen graphic is shown in the edit; the command's tail stores it.
  void PickGraphic() {
    int graphic = m_Vals[0].GetValue();
    if (m_Kind.lpfnPick(&graphic, this, &m_Buttons[0])) m_Vals[0].SetValueForce(graphic);
  }

  Kind m_Kind;
};
