/*
 * Collects pack ids with their memory area; Add puts the id in first, then its listed
 * dependencies, without following theirs in turn.
 */
#include "scene/EquipKeepList.h"

#include "file/ObjFileManager.h"
#include "file/ObjectId.h"

void cEquipKeepList::AddOne(int id, int area)
{
    if (id == -1 || IsResidentObjectId(id) || count_ >= kCapacity)
        return;
    entries_[count_++] = {id, area, -1, 0};
}

void cEquipKeepList::Add(int id, int area)
{
    if (id == -1)
        return;
    AddOne(id, area);
    const cObjDependency* d = FindObjectDependencies(id, 0);
    for (int i = 0; d != nullptr && i < kObjDependencyCount && d->dependencies[i] != 0; ++i)
        AddOne(d->dependencies[i], area);
}

const cObjLoadRecord* cEquipKeepList::Find(int id) const
{
    // Duplicates are not filtered by AddOne, so the first one added wins.
    for (int i = 0; i < count_; ++i)
        if (entries_[i].id == id)
            return &entries_[i];
    return nullptr;
}
