#pragma once
// The 32 anchors that background pieces can follow, by link key. An anchor
// registers from its Init and leaves from its Release; registering binds
// the pieces of its key, leaving unbinds them, and a new piece finds its
// anchor here. The table is walked and changed under the object manager's
// lock.

class cObj;
class cScrollLinkObj;

namespace ScrollLinkTable {

constexpr int kEntries = 32;
constexpr int kFree = -1;

// Every entry free (object manager start and end).
void Clear();
// Nothing for null, for a key already in the table or a full table; else
// the first free entry takes the key and the object, and the pieces of the
// key are bound to it. 1 when registered.
int Register(cScrollLinkObj* object);
// When the entry under the object's key holds this very object: the pieces
// of the key are unbound and the entry freed; 1. Else 0, nothing changed.
int Unregister(cScrollLinkObj* object);
// The anchor registered under the key, or null.
cScrollLinkObj* Find(int key);
int Count();

} // namespace ScrollLinkTable
