#pragma once
// The UI elements the text players' call codes started, each with its
// player: 32 pairs at most. A player's page change, replay and finish close
// and drop its elements. Every operation takes the list's own lock.

class cHudWork;
class cMessPlayerHud;

namespace CallEffectList {

constexpr int kPlaces = 32;

void Startup();
void Shutdown();
// 0 (nothing entered) for a null player or element, a full list, or
// before Startup.
int Add(cMessPlayerHud* player, cHudWork* element);
// Each element of the player's pairs closed and its pair dropped.
void RemoveByPlayer(const cMessPlayerHud* player);
int Count();

} // namespace CallEffectList
