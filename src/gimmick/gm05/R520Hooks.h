#pragma once
// What room r520's gimmicks ask of the room above them: the room installs
// each call as it starts and clears them all at its release; a call not
// installed does nothing. Safe from any worker (the calls post to the
// room's own queue).
//
// A new call: its hook type, a setter and the call here, and its line in
// ClearAll.

namespace R520Hooks {

// The room's death count (a death in the climb counts a retry).
using CountDeathHook = void (*)();
void SetCountDeath(CountDeathHook hook);
void CountDeath();

// Every hook cleared (the room's release).
void ClearAll();

} // namespace R520Hooks
