// The editor's list controls for media, animations, help and world chips: one file per group of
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

template class CTRL_LIST_CLASS<cEdBack>;
template class CTRL_LIST_CLASS<cEdBgm>;
template class CTRL_LIST_CLASS<cCharaAnimPat>;
template class CTRL_LIST_CLASS<cCharaAnim>;
template class CTRL_LIST_CLASS<int>;
template class CTRL_LIST_CLASS<VECTOR_CLASS<int>>;
template class CTRL_LIST_CLASS<cEffectAnim>;
template class CTRL_LIST_CLASS<cEffectAnimPat>;
template class CTRL_LIST_CLASS<cEdHelpText>;
template class CTRL_LIST_CLASS<cEdHelp>;
template class CTRL_LIST_CLASS<cEdPicture>;
template class CTRL_LIST_CLASS<cEdSound>;
template class CTRL_LIST_CLASS<cWorldChip>;
