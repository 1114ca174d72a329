#pragma once
// What the catalogue tests share: the distinct classes of the factory
// table, a member trace that records every construction and release, and
// the table's rows by kind.

#include "obj/ObjFactoryTable.h"
#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/cObj.h"

#include <map>
#include <set>
#include <vector>

namespace cattest {

// Every class the table creates (by create function, first row's class),
// then the classes without rows.
inline std::vector<const ObjClass*> DistinctClasses()
{
    std::vector<const ObjClass*> out;
    std::set<ObjCreateFunc> seen;
    for (int part = 1; part <= 4; ++part)
        for (const ObjFactoryRow& row : ObjFactoryPart(part))
            if (seen.insert(row.create).second)
                out.push_back(ObjFactoryClassOf(row));
    return out;
}

// The rows of all four parts in table order.
inline std::vector<const ObjFactoryRow*> AllRows()
{
    std::vector<const ObjFactoryRow*> rows;
    for (int part = 1; part <= 4; ++part)
        for (const ObjFactoryRow& row : ObjFactoryPart(part))
            rows.push_back(&row);
    return rows;
}

struct cEvent {
    const cObj* owner;
    ObjMem::eKind kind;
    const void* member;
    int built;
};

// Records every trace event while alive.
struct cTraceRecorder {
    static inline std::vector<cEvent>* events = nullptr;
    std::vector<cEvent> log;

    cTraceRecorder()
    {
        log.reserve(1 << 16);
        events = &log;
        ObjSetMemberTrace([](const cObj* owner, ObjMem::eKind kind, const void* member, int built) {
            if (events != nullptr)
                events->push_back({owner, kind, member, built});
        });
    }
    ~cTraceRecorder()
    {
        ObjSetMemberTrace(nullptr);
        events = nullptr;
    }
    // The events of one object.
    std::vector<cEvent> Of(const cObj* owner) const
    {
        std::vector<cEvent> out;
        for (const cEvent& e : log)
            if (e.owner == owner)
                out.push_back(e);
        return out;
    }
};

// The members a class builds, counted per kind.
inline int MemberCount(const ObjClass& cls)
{
    const ObjClass& src = cls.MemberSource();
    int n = 0;
    for (int m = 0; m < src.memberCount; ++m)
        n += src.members[m].count;
    return n;
}

} // namespace cattest
