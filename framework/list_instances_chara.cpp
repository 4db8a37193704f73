// The editor's list controls for classes, characters and their AI: one file per group of
// records, so that the instances compile side by side.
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

template class CTRL_LIST_CLASS<cOrgSlotList>;
template class CTRL_LIST_CLASS<cClass>;
template class CTRL_LIST_CLASS<cSlot>;
template class CTRL_LIST_CLASS<cInfl>;
template class CTRL_LIST_CLASS<cCompatiType>;
template class CTRL_LIST_CLASS<cBattleAICond>;
template class CTRL_LIST_CLASS<cBattleAI>;
template class CTRL_LIST_CLASS<cEnemy>;
template class CTRL_LIST_CLASS<cLearnSkill>;
template class CTRL_LIST_CLASS<cFriend>;
