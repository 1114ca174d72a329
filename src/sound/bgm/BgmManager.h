#pragma once
// The music manager. Stand-in: no music bank is loaded yet, so no track is
// a battle track.

namespace BgmManager {

// 1 when the track of the bank is a battle track.
int IsBattleTrack(int bank, int track);

} // namespace BgmManager
