// The editor's list controls for skills, terrain and party variables: one file per group of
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

template class CTRL_LIST_CLASS<cLand>;
template class CTRL_LIST_CLASS<cPtVal>;
template class CTRL_LIST_CLASS<cAcqCond>;
template class CTRL_LIST_CLASS<cCateg>;
template class CTRL_LIST_CLASS<cSkillList>;
template class CTRL_LIST_CLASS<cElem>;
template class CTRL_LIST_CLASS<cSkill>;
