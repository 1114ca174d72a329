#pragma once
// The jukebox demo (this project's own): when the screen of "[DEV_SCREEN]"
// holds the jukebox list (0x60900022) on a track, the jukebox room's texts
// ("ra30.mes") are requested and pad 0 drives the list: R1 the next page,
// L1 the previous one, down the next row (from a page's last row the next
// page, from the last page the first), A plays the current row's track
// (its highlight). The log names each page it shows ("[DevJukebox] page
// 0: 24 tracks, 0-23"), each row the cursor reaches ("[DevJukebox] row 1:
// track 247"), once a page's current row plays its name and subtitle
// ("[DevJukebox] page 0: names shown") and each play ("[DevJukebox]
// playing 1").

class cHudScreen;
class cJukeboxList;

namespace DevJukebox {

inline constexpr int kJukeboxRoom = 0xa30;

// Once a frame after DevScreen's step, with its open screen (or null).
void Step(cHudScreen* screen);
void End();
// The list found on the screen, or null.
cJukeboxList* GetList();

} // namespace DevJukebox
