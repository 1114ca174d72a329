#pragma once
// What the laboratory tower (room 0x520), the em0500 battle (room 0x530)
// and the rocket ascent (room 0x5a0, the keep flag) ask of systems that do
// not offer it yet: forced display layers, the camera-area callbacks, a
// mesh group's texture bank, the breakables' piece state, the area sound
// mode and the room intro's keep flag. Least forms: each call is kept in
// gLabTowerLog (tests read it) and logged. Room 0x530's ID data is held in
// the layout cache.

#include <cstdint>
#include <map>
#include <set>
#include <utility>

class cObj;
class cRoom;

struct cLabTowerLog {
    // (room << 16 | layer) -> 1 forced shown, 0 forced hidden; cleared by
    // ClearForced. A whole room forced is layer 0xffff.
    std::map<std::uint32_t, int> forcedLayers;
    std::int32_t forcedClears = 0;
    // Bits of the progress record's flag word room 0x530 sets.
    std::uint32_t progressBits = 0;
    std::int32_t areaMode = -1;
    std::int32_t keepFlag = -1;
    std::int32_t idRequests = 0;
    std::int32_t idReleases = 0;
    // The ID data held, by kind and number.
    std::set<std::pair<int, int>> idHeld;
    // (room << 16 | group) -> the texture bank file bound, null none.
    std::map<std::uint32_t, const char*> groupBanks;
    std::int32_t meshTextureClears = 0;
    std::int32_t bankBinds = 0;
    std::int32_t bankUnbinds = 0;
    std::int32_t pieceBreaks = 0;
};

extern cLabTowerLog gLabTowerLog;

namespace LabTowerServices {

void Reset();
void ForceHide(int room, int layer);
void ForceShow(int room, int layer);
void ForceHideAll(int room);
void ForceShowAll(int room);
void ClearForced();
// -1 when nothing was forced.
int ForcedLayer(int room, int layer);
void SetProgressBits(std::uint32_t bits);
void SoundSetAreaMode(int mode);
void SetKeepFlag(int on);
void RoomIdDataRequest(int kind, int number);
int RoomIdDataIsReady(int kind, int number);
void RoomIdDataRelease(int kind, int number);
void SetTextureBankForGroup(const char* file, int room, int group);
void ClearTextureBankForGroup(int room, int group);
void ClearMeshTexturesForGroup(int room, int group);
const char* GroupTextureBank(int room, int group);
// A camera area's callback of the room (null: none).
using CameraAreaCallback = void (*)(cRoom& room);
void CameraAreaSetCallback(int room, int area, CameraAreaCallback callback);
CameraAreaCallback GetCameraAreaCallback(int room, int area);
// Breakables: every piece broken (a break object's pieces, or one broken
// through BreakPiece); BreakPiece breaks the addressed pieces.
int AllPiecesBroken(cObj* object);
void BreakPiece(cObj* object, int piece);
// The breakables' states kept for objects that are no break object.
void ForgetBreaks();

} // namespace LabTowerServices
