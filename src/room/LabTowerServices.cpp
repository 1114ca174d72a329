/*
 * Records what the tower rooms ask for in one log and answers their queries from it. Requests for
 * ID data also go on to the layout cache, and piece breaks to the break objects. Camera callbacks
 * and the serials of broken objects sit in two tables outside the log, which Reset clears along
 * with it.
 */
#include "room/LabTowerServices.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "prop/break/cBreakObj.h"
#include "ui/layout/IdDataManager.h"

#include <set>

cLabTowerLog gLabTowerLog;

namespace {

// A whole-room entry is a key of its own: ForcedLayer looks up the exact layer and does not
// combine the two.
constexpr int kWholeRoom = 0xffff;

std::uint32_t LabLayerKey(int room, int layer)
{
    // Room 0x520 with layer 3 gives 0x05200003. The mask keeps a negative layer from spilling into
    // the room's half.
    return static_cast<std::uint32_t>(room) << 16 | (static_cast<std::uint32_t>(layer) & 0xffffu);
}

std::map<std::uint32_t, LabTowerServices::CameraAreaCallback>& LabCameraAreaCallbacks()
{
    static std::map<std::uint32_t, LabTowerServices::CameraAreaCallback> table;
    return table;
}

std::set<std::uint32_t>& LabBrokenSerials()
{
    static std::set<std::uint32_t> serials;
    return serials;
}

} // namespace

namespace LabTowerServices {

void Reset()
{
    gLabTowerLog = cLabTowerLog{};
    LabCameraAreaCallbacks().clear();
    ForgetBreaks();
}

void ForceHide(int room, int layer)
{
    gLabTowerLog.forcedLayers[LabLayerKey(room, layer)] = 0;
}

void ForceShow(int room, int layer)
{
    gLabTowerLog.forcedLayers[LabLayerKey(room, layer)] = 1;
}

void ForceHideAll(int room)
{
    ForceHide(room, kWholeRoom);
}

void ForceShowAll(int room)
{
    ForceShow(room, kWholeRoom);
}

void ClearForced()
{
    gLabTowerLog.forcedLayers.clear();
    ++gLabTowerLog.forcedClears;
}

int ForcedLayer(int room, int layer)
{
    auto it = gLabTowerLog.forcedLayers.find(LabLayerKey(room, layer));
    return it != gLabTowerLog.forcedLayers.end() ? it->second : -1;
}

void SetProgressBits(std::uint32_t bits)
{
    // Bits are only added: 1 and then 4 leaves 5.
    gLabTowerLog.progressBits |= bits;
}

void SoundSetAreaMode(int mode)
{
    gLabTowerLog.areaMode = mode;
}

void SetKeepFlag(int on)
{
    gLabTowerLog.keepFlag = on != 0 ? 1 : 0;
}

// The ID data a room holds from its load to its release: one reference
// a key, taken in the layout cache; nothing to wait for when the cache took
// no request.
void RoomIdDataRequest(int kind, int number)
{
    HwDebugPrint("[LabTower] ID data (%d, %d) requested", kind, number);
    ++gLabTowerLog.idRequests;
    const std::pair<int, int> key{kind, number};
    // A repeated request raises the counter but takes no second reference, so a single release is
    // enough.
    if (gLabTowerLog.idHeld.count(key) != 0)
        return;
    if (IdDataManager::Request(kind, number) != 0)
        gLabTowerLog.idHeld.insert(key);
}

int RoomIdDataIsReady(int kind, int number)
{
    if (gLabTowerLog.idHeld.count({kind, number}) == 0)
        return 1;
    return IdDataManager::IsReady(kind, number) != 0 ? 1 : 0;
}

void RoomIdDataRelease(int kind, int number)
{
    ++gLabTowerLog.idReleases;
    // The erase tells whether the key was held, so the cache sees one release for each reference
    // taken.
    if (gLabTowerLog.idHeld.erase({kind, number}) != 0)
        IdDataManager::Release(kind, number);
}

void SetTextureBankForGroup(const char* file, int room, int group)
{
    // The pointer is stored and not the text, so the string must outlive the entry, as a literal
    // does.
    gLabTowerLog.groupBanks[LabLayerKey(room, group)] = file;
}

void ClearTextureBankForGroup(int room, int group)
{
    gLabTowerLog.groupBanks.erase(LabLayerKey(room, group));
}

void ClearMeshTexturesForGroup(int, int)
{
    ++gLabTowerLog.meshTextureClears;
}

const char* GroupTextureBank(int room, int group)
{
    auto it = gLabTowerLog.groupBanks.find(LabLayerKey(room, group));
    return it != gLabTowerLog.groupBanks.end() ? it->second : nullptr;
}

void CameraAreaSetCallback(int room, int area, CameraAreaCallback callback)
{
    LabCameraAreaCallbacks()[LabLayerKey(room, area)] = callback;
}

CameraAreaCallback GetCameraAreaCallback(int room, int area)
{
    auto it = LabCameraAreaCallbacks().find(LabLayerKey(room, area));
    return it != LabCameraAreaCallbacks().end() ? it->second : nullptr;
}

int AllPiecesBroken(cObj* object)
{
    if (object == nullptr)
        return 0;
    // A cBreakObj answers from its own pieces; another object counts as broken once BreakPiece has
    // stored its serial.
    if (dynamic_cast<cBreakObj*>(object) != nullptr)
        return ObjAllPiecesBroken(object);
    return LabBrokenSerials().count(object->serial) != 0 ? 1 : 0;
}

void BreakPiece(cObj* object, int piece)
{
    if (object == nullptr)
        return;
    ++gLabTowerLog.pieceBreaks;
    ObjBreakPieces(object, piece);
    // For an object that is no cBreakObj, only a negative piece marks it broken; piece 2 alone
    // leaves AllPiecesBroken at 0.
    if (dynamic_cast<cBreakObj*>(object) == nullptr && piece < 0)
        LabBrokenSerials().insert(object->serial);
}

void ForgetBreaks()
{
    LabBrokenSerials().clear();
}

} // namespace LabTowerServices
