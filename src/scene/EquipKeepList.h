#pragma once
// A keep list: which memory area an equipment pack lives in. Adding an id
// adds its dependencies too; resident ids (no pack) are skipped and entries
// past the capacity are dropped.

#include "file/ObjPackTables.h"

class cEquipKeepList {
public:
    static constexpr int kCapacity = 32;

    void Clear() { count_ = 0; }
    // The id and each id of its dependency entry; -1 adds nothing.
    void Add(int id, int area);
    // The entry of the id, or null.
    const cObjLoadRecord* Find(int id) const;
    int Count() const { return count_; }
    const cObjLoadRecord& At(int i) const { return entries_[i]; }

private:
    void AddOne(int id, int area);

    cObjLoadRecord entries_[kCapacity] = {};
    int count_ = 0;
};
