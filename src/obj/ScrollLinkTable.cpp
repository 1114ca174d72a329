/*
 * Keeps key and object pairs in a fixed array that is searched from the front. The public
 * functions take the object manager's lock before they touch the array, and the file's own lookup
 * relies on its caller holding it. Register and Unregister bind and unbind the pieces inside the
 * same lock, so table and bindings change together.
 */
#include "obj/ScrollLinkTable.h"

#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjManager.h"
#include "obj/cScrollLinkObj.h"

namespace ScrollLinkTable {
namespace {

struct cEntry {
    int key = kFree;
    cScrollLinkObj* object = nullptr;
};

cEntry gEntries[kEntries];

cEntry* EntryOf(int key)
{
    // Asking for kFree finds nothing, so a free entry cannot pass for a hit.
    for (cEntry& e : gEntries)
        if (e.key != kFree && e.key == key)
            return &e;
    return nullptr;
}

} // namespace

void Clear()
{
    HwLockGuard hold(ObjManager::Lock());
    for (cEntry& e : gEntries)
        e = cEntry{};
}

int Register(cScrollLinkObj* object)
{
    if (object == nullptr)
        return 0;
    HwLockGuard hold(ObjManager::Lock());
    const int key = object->GetLinkKey();
    if (key == kFree || EntryOf(key) != nullptr)
        return 0;
    for (cEntry& e : gEntries) {
        if (e.key == kFree) {
            e = cEntry{key, object};
            ObjManager::BindScrollPieces(object);
            return 1;
        }
    }
    return 0;
}

int Unregister(cScrollLinkObj* object)
{
    if (object == nullptr)
        return 0;
    HwLockGuard hold(ObjManager::Lock());
    // The key is read from the object again, so it must still be the one it registered with.
    cEntry* e = EntryOf(object->GetLinkKey());
    // An object refused by Register as a duplicate can still come here; comparing the pointers
    // keeps it from evicting the anchor that holds the key.
    if (e == nullptr || e->object != object)
        return 0;
    ObjManager::UnbindScrollPieces(object);
    *e = cEntry{};
    return 1;
}

cScrollLinkObj* Find(int key)
{
    HwLockGuard hold(ObjManager::Lock());
    const cEntry* e = EntryOf(key);
    return e != nullptr ? e->object : nullptr;
}

int Count()
{
    HwLockGuard hold(ObjManager::Lock());
    int n = 0;
    for (const cEntry& e : gEntries)
        n += e.key != kFree ? 1 : 0;
    return n;
}

} // namespace ScrollLinkTable
