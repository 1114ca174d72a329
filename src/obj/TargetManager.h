#pragma once
// The list of objects that lock-on and searches pick from. Stand-in: the
// list holds nothing yet, so removing an object has nothing to do.

class cObj;

namespace TargetManager {

// Forgets the object wherever the list holds it.
void Remove(const cObj* object);

} // namespace TargetManager
