/*
 * Narrows a general object to the anchor interface; the id test spares other objects the run-time
 * cast.
 */
#include "scene/cEnemySetAnchor.h"

#include "obj/cObj.h"
#include "scene/EnemySet.h"

cEnemySetAnchor* AsEnemySetAnchor(cObj* object)
{
    return object != nullptr && object->objId == EnemySet::kAnchorId ? dynamic_cast<cEnemySetAnchor*>(object)
                                                                       : nullptr;
}
