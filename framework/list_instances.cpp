// The list control for every record type the editor's dialogs list.
#include "datamodel/ai.h"
#include "datamodel/anim.h"
#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/compati.h"
#include "datamodel/end_cond.h"
#include "datamodel/event.h"
#include "datamodel/event_act.h"
#include "datamodel/event_act_plt.h"
#include "datamodel/event_page.h"
#include "datamodel/group_pos.h"
#include "datamodel/land.h"
#include "datamodel/media.h"
#include "datamodel/put_enemy.h"
#include "datamodel/skill.h"
#include "datamodel/skill_list.h"
#include "datamodel/slot.h"
#include "datamodel/world_chip.h"
#include "datamodel/world_event.h"
#include "framework/ctrl_list_class.h"

// Each line is an explicit instantiation definition that compiles every member of CTRL_LIST_CLASS
// for that element type here. The data-model headers above are included because each type must be
// complete at that point.
template class CTRL_LIST_CLASS<cPutEnemy>;
template class CTRL_LIST_CLASS<cMoveAI>;
template class CTRL_LIST_CLASS<cEvent>;
template class CTRL_LIST_CLASS<cEventActPlt>;
template class CTRL_LIST_CLASS<cEventPage>;
template class CTRL_LIST_CLASS<cEventAct>;
template class CTRL_LIST_CLASS<cGroupPos>;
template class CTRL_LIST_CLASS<cMoveAITemplate>;
template class CTRL_LIST_CLASS<cEndCond>;
template class CTRL_LIST_CLASS<cWorldEvent>;
template class CTRL_LIST_CLASS<cWorldEventPage>;
template class CTRL_LIST_CLASS<cEdBack>;
template class CTRL_LIST_CLASS<cEdBgm>;
template class CTRL_LIST_CLASS<cCharaAnimPat>;
template class CTRL_LIST_CLASS<cCharaAnim>;
// Besides record types, the list is also built over a plain int and over VECTOR_CLASS<int>, so
// every member must compile for those too.
template class CTRL_LIST_CLASS<int>;
template class CTRL_LIST_CLASS<VECTOR_CLASS<int>>;
template class CTRL_LIST_CLASS<cOrgSlotList>;
template class CTRL_LIST_CLASS<cClass>;
template class CTRL_LIST_CLASS<cSlot>;
template class CTRL_LIST_CLASS<cInfl>;
template class CTRL_LIST_CLASS<cCompatiType>;
template class CTRL_LIST_CLASS<cEffectAnim>;
template class CTRL_LIST_CLASS<cEffectAnimPat>;
template class CTRL_LIST_CLASS<cBattleAICond>;
template class CTRL_LIST_CLASS<cBattleAI>;
template class CTRL_LIST_CLASS<cEnemy>;
template class CTRL_LIST_CLASS<cLearnSkill>;
template class CTRL_LIST_CLASS<cFriend>;
template class CTRL_LIST_CLASS<cEdHelpText>;
template class CTRL_LIST_CLASS<cEdHelp>;
template class CTRL_LIST_CLASS<cLand>;
template class CTRL_LIST_CLASS<cEdPicture>;
template class CTRL_LIST_CLASS<cPtVal>;
template class CTRL_LIST_CLASS<cAcqCond>;
template class CTRL_LIST_CLASS<cCateg>;
template class CTRL_LIST_CLASS<cSkillList>;
template class CTRL_LIST_CLASS<cEdSound>;
template class CTRL_LIST_CLASS<cWorldChip>;
template class CTRL_LIST_CLASS<cElem>;
template class CTRL_LIST_CLASS<cSkill>;
