#pragma once
// Objects the soldiers create that need no pack in the tests: each id made
// as a game object without a model (its Init succeeds), and the built-in
// pack tables with these ids (and the given others) needing no pack. Both
// undone when the holder goes.

#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/cGameObj.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace enemytest {

struct cPlainObj : cGameObj {
    int Init() override { return 1; }
};
inline cObj* CreatePlainObj(cObjHeap& heap)
{
    return ObjNew<cPlainObj>(heap.GetHeap());
}

struct cPlainObjects {
    std::vector<ObjFactoryRow> rows;
    std::vector<int> ids;
    cObjPackTables tables;

    // plain: made as plain objects; packless: their own class, no pack.
    cPlainObjects(std::initializer_list<std::uint32_t> plain, std::initializer_list<std::uint32_t> packless = {})
        : tables(ObjPackTables::Get())
    {
        for (const int* p = tables.noPackIds; p != nullptr && *p != -1; ++p)
            ids.push_back(*p);
        for (std::uint32_t id : plain) {
            rows.push_back({id, CreatePlainObj, 9});
            ids.push_back(static_cast<int>(id));
        }
        for (std::uint32_t id : packless)
            ids.push_back(static_cast<int>(id));
        ids.push_back(-1);
        tables.noPackIds = ids.data();
        ObjPackTables::Set(&tables);
        ObjFactorySetExtraRows(rows.data(), rows.size());
    }
    ~cPlainObjects()
    {
        ObjFactorySetExtraRows(nullptr, 0);
        ObjPackTables::Set(nullptr);
    }
    cPlainObjects(const cPlainObjects&) = delete;
    cPlainObjects& operator=(const cPlainObjects&) = delete;
};

} // namespace enemytest
