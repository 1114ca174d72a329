#pragma once
// Creation by id: each row gives the create function of an id's class and
// its update category. The table has four parts: every kind but scene props
// and background objects (a miss: the default row), scene props (kind 0xb;
// a miss: the part's last row), background objects (kind 4, matched by the
// thousands digit; a miss: the default row) and the default row (a generic
// game object, category 9). The first matching row of a part wins.
//
// The rows come from the class catalogues (src/obj/catalogue). Lookups go
// through an index built with the table at its first use, which keeps the
// first match and the fall-backs; the linear scan stays as the reference.

#include <cstddef>
#include <cstdint>
#include <span>

class cObj;
class cObjHeap;
struct ObjClass;

using ObjCreateFunc = cObj* (*)(cObjHeap& heap);

struct ObjFactoryRow {
    std::uint32_t id;
    ObjCreateFunc create;
    std::int32_t category;
};

constexpr std::uint32_t kObjFactoryDefaultId = 0xFFFFFFFF;
constexpr std::int32_t kObjFactoryDefaultCategory = 9;

// Never null.
const ObjFactoryRow& ObjFactoryLookup(std::uint32_t id);
// The same answer by the table's linear search.
const ObjFactoryRow& ObjFactoryLookupLinear(std::uint32_t id);
std::int32_t ObjFactoryCategory(std::uint32_t id);
// The row's create function on the heap; null when the heap is full.
cObj* ObjFactoryCreate(cObjHeap& heap, std::uint32_t id);

// The rows of part 1-4 in table order.
std::span<const ObjFactoryRow> ObjFactoryPart(int part);
// The class a row of the table creates; null for other rows.
const ObjClass* ObjFactoryClassOf(const ObjFactoryRow& row);

// Rows searched by equal id before the table (test and tool classes);
// null/0 removes them. The rows must outlive their use.
void ObjFactorySetExtraRows(const ObjFactoryRow* rows, std::size_t count);

// The create function of the default row.
cObj* ObjCreateGeneric(cObjHeap& heap);
