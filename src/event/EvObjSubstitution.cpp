#include "event/EvObjSubstitution.h"

#include "event/Module.h"
#include "file/ObjectId.h"
#include "obj/ObjSet.h"
#include "obj/cGameObj.h"
#include "scene/BattleEntries.h"
#include "scene/SceneManager.h"

void EvObjSubstitution::Start(int room, int kind, int number)
{
    list_ = FindActorSubstitutionList(room, kind, number);
    row_ = nullptr;
    rowId_ = rowIndex_ = -1;
}

void EvObjSubstitution::Select(int id, int index)
{
    row_ = FindActorSubstitutionRow(id, index, list_, switch_);
    if (row_ == nullptr)
        row_ = FindActorSubstitutionRow(id, index, DefaultActorSubstitutions, switch_);
    rowId_ = RemapObjectId(id);
    rowIndex_ = index;
}

cGameObj* EvObjSubstitution::FindObject(const Module& module) const
{
    if (row_ == nullptr)
        return nullptr;
    switch (row_->lookup) {
    case ActorSubstitution::kPlaced: {
        const int entry = row_->a == kAnyActorKey ? rowIndex_ : row_->a;
        cObj* o = ObjSetFindObj(static_cast<std::uint32_t>(UnmapObjectId(rowId_)), entry, SceneManager::GetRoomId());
        return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
    }
    case ActorSubstitution::kSetEnemy:
        return FindEnemyInSet(static_cast<std::uint32_t>(rowId_), row_->a);
    case ActorSubstitution::kActorPart:
        return module.GetActorPart(rowId_, RemapObjectId(row_->a), row_->b == kAnyActorKey ? rowIndex_ : row_->b,
                                   row_->c);
    default:
        return nullptr;
    }
}
