/*
 * Lights zones around a fixed structure as the player comes near their points. Init poses the
 * model once and clears two flags per zone, one for being lit now and one for having been visited.
 * Each frame Update tests the player against every zone: entering starts sound, effects and pad
 * vibration, and leaving ends the zone's effects. The zone's index in the table ties these
 * together, since it selects the flags and also serves as the effect key.
 */
#include "gimmick/gm02/gm020b.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm02Common.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

namespace {

constexpr const char* kPoseMotion = "gm020b.dat\\gm020b_000.mot";
// Looked up by bare name in the object's own pack, so it has no pack prefix, unlike the motion
// path above.
constexpr const char* kPoseSeq = "gm020b_000_0.seq";

} // namespace

// Points in world space; a missing point is the origin.
constinit const gm020b::cZone gm020b::kZoneTable[kZones] = {
    {{{-290.3f, 54.7f, -174.0f}, {-286.3f, 54.0f, -174.1f}, {}}, 2, 39},
    {{{-288.5f, 49.4f, -157.8f}, {-293.4f, 48.5f, -159.9f}, {}}, 0, 37},
    {{{-279.5f, 69.4f, -166.1f}, {-279.5f, 73.7f, -166.1f}, {}}, 8, 45},
    {{{-288.8f, 103.5f, -157.8f}, {-291.5f, 103.0f, -158.5f}, {}}, 18, 55},
    {{{-280.0f, 103.0f, -169.3f}, {-280.0f, 102.0f, -163.7f}, {-279.5f, 97.7f, -165.8f}}, 17, 54},
    {{{-291.0f, 90.7f, -173.5f}, {-291.0f, 92.5f, -173.5f}, {-291.0f, 95.5f, -173.5f}}, 15, 52},
    {{{-296.0f, 73.4f, -165.5f}, {-296.0f, 72.7f, -167.8f}, {}}, 10, 47},
    {{{-283.8f, 152.1f, -159.1f}, {-283.8f, 155.2f, -159.1f}, {}}, 23, 60},
    {{{-292.0f, 155.6f, -173.0f}, {-292.0f, 159.1f, -173.0f}, {}}, 24, 61},
    {{{-295.0f, 160.6f, -162.3f}, {-295.4f, 164.2f, -163.3f}, {-295.4f, 162.2f, -169.3f}}, 25, 62},
    {{{-294.7f, 177.0f, -161.3f}, {-292.7f, 178.4f, -159.3f}, {-292.7f, 181.4f, -159.3f}}, 31, 68},
    {{{-281.4f, 163.4f, -161.6f}, {-280.8f, 165.3f, -163.8f}, {-280.8f, 166.1f, -168.6f}}, 27, 64},
    {{{-280.3f, 174.6f, -168.6f}, {-280.3f, 173.6f, -163.6f}, {-282.7f, 173.6f, -159.6f}}, 29, 66},
    {{{-290.7f, 178.0f, -173.6f}, {-286.0f, 179.0f, -173.6f}, {-283.7f, 176.5f, -173.6f}}, 30, 67},
    {{{-280.7f, 183.6f, -169.6f}, {-280.0f, 183.1f, -165.7f}, {-281.2f, 182.2f, -161.9f}}, 32, 69},
    {{{-283.1f, 191.5f, -159.3f}, {-286.6f, 191.5f, -158.0f}, {-291.1f, 190.7f, -158.4f}}, 34, 71},
    {{{-283.0f, 146.2f, -159.2f}, {-284.7f, 144.2f, -158.5f}, {}}, 21, 58},
    {{{-284.7f, 135.6f, -158.5f}, {-283.9f, 138.6f, -158.7f}, {}}, 19, 56},
    {{{-279.9f, 91.4f, -166.4f}, {-279.9f, 88.7f, -166.2f}, {}}, 14, 51},
    {{{-291.0f, 93.5f, -158.4f}, {-291.0f, 97.0f, -158.4f}, {}}, 16, 53},
    {{{-291.0f, 87.5f, -158.4f}, {-290.0f, 85.3f, -158.1f}, {}}, 13, 50},
    {{{-286.6f, 75.9f, -158.1f}, {-285.1f, 79.9f, -158.1f}, {-290.1f, 79.9f, -158.1f}}, 11, 48},
    {{{-287.1f, 66.9f, -157.9f}, {-287.1f, 69.5f, -157.9f}, {}}, 7, 44},
    {{{-286.2f, 81.0f, -173.9f}, {-290.2f, 81.3f, -173.9f}, {-291.2f, 84.3f, -173.5f}}, 12, 49},
    {{{-286.5f, 74.1f, -174.0f}, {-286.9f, 70.5f, -174.2f}, {}}, 9, 46},
    {{{-287.7f, 65.0f, -174.2f}, {-285.0f, 64.4f, -173.7f}, {}}, 5, 42},
    {{{-295.8f, 64.9f, -168.4f}, {-295.8f, 65.0f, -164.4f}, {-295.8f, 67.9f, -164.7f}}, 6, 43},
    {{{-295.8f, 58.7f, -164.4f}, {-295.8f, 58.1f, -167.8f}, {}}, 3, 40},
    {{{-279.8f, 59.7f, -166.1f}, {-279.8f, 62.7f, -165.3f}, {}}, 4, 41},
    {{{-279.8f, 53.7f, -166.9f}, {-280.0f, 53.1f, -164.2f}, {}}, 1, 38},
    {{{-291.3f, 137.5f, -173.2f}, {-291.3f, 141.3f, -173.2f}, {}}, 20, 57},
    {{{-291.3f, 146.7f, -173.2f}, {-291.3f, 149.7f, -173.5f}, {}}, 22, 59},
    {{{-291.3f, 162.0f, -158.5f}, {-285.2f, 160.4f, -158.2f}, {-285.5f, 163.7f, -158.0f}}, 26, 63},
    {{{-295.4f, 169.8f, -162.7f}, {-296.1f, 168.9f, -166.2f}, {}}, 28, 65},
    {{{-284.3f, 188.5f, -173.4f}, {-290.8f, 189.0f, -173.6f}, {-286.2f, 194.0f, -173.4f}}, 33, 70},
    {{{-280.2f, 192.2f, -163.3f}, {-280.2f, 192.5f, -168.8f}, {}}, 35, 72},
    {{{-281.6f, 190.2f, -165.5f}, {-291.2f, 192.7f, -161.0f}, {-291.2f, 192.7f, -171.0f}}, 75, 77},
    {{{-295.5f, 188.4f, -163.2f}, {-295.8f, 188.7f, -168.4f}, {}}, 76, 78},
    {{{-281.3f, 183.3f, -169.8f}, {-281.3f, 181.5f, -162.1f}, {}}, 79, 80},
};

int gm020b::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // Posed once by its motion; never advanced again.
    if (const MotFile m = gm02::OwnMotion(*this, kPoseMotion)) {
        std::uint32_t seqSize = 0;
        const void* seq = ownPack.FindByName(kPoseSeq, &seqSize);
        // The sequence is optional: without it the same motion plays alone and the pose is still
        // set.
        if (seq != nullptr)
            motion.PlaySeq(m, seq, seqSize, 0.0f, 0.0f, timeScale, 0, 0);
        else
            motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
        // One update is needed after starting the motion so that the pose is evaluated before
        // UpdateMatrices uses it below.
        motion.Update();
    }
    // Clearing the visited flags also means that a new Init lets every zone play its first-visit
    // effect again.
    for (int i = 0; i < kZones; ++i)
        zoneLit[i] = zoneVisited[i] = 0;
    SetAction(kModeNormal, 0, 0, 0);
    UpdateMatrices();
    return 1;
}

void gm020b::Release()
{
    ReleaseEffectBank();
    cRoomObj::Release();
}

void gm020b::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    Deactivate();
    UpdateZones();
    UpdateMatrices();
}

// Returns 1 as soon as one point is near enough, so a zone is the union of spheres of equal radius
// around its three points. Squared lengths are compared, which needs no root: an offset of (1, 2,
// 2) gives 1 + 4 + 4 = 9, to be held against kReach squared. A distance of exactly kReach counts
// as outside. An empty third point is not skipped but tested as the world origin, far from the
// listed positions.
int gm020b::IsInside(const cZone& zone, const D3DXVECTOR4& p)
{
    constexpr float kReach2 = kReach * kReach;
    for (const auto& q : zone.points) {
        const float x = p.x - q[0], y = p.y - q[1], z = p.z - q[2];
        if (x * x + y * y + z * z < kReach2)
            return 1;
    }
    return 0;
}

void gm020b::StartZoneEffect(int i, int effect)
{
    // The bank is objId, the same id Init loads it under. The zone index and this object go along
    // as the key, which UpdateZones must repeat to end the effect.
    EspManager::CallEffect(nullptr, objId, effect, &timeScaleHandle, this, nullptr, nullptr, i, this, 0);
}

// Called on every frame the player is inside, so the flags turn presence into events. On the first
// visit both blocks run; while the player stays neither does; after leaving and coming back only
// the first runs, because zoneVisited is not cleared on the way out.
void gm020b::Enter(int i)
{
    const cZone& zone = kZoneTable[i];
    if (zoneLit[i] == 0) {
        zoneLit[i] = 1;
        HwDebugPrint("[gm020b] zone %d lit\n", i);
        ObjSoundPlaySeOnObject("gm020b", 0, this, -1);
        StartZoneEffect(i, zone.entryEffect);
        SetPadVibration(0, 0.5f, 0.6f, 15, 3);
    }
    if (zoneVisited[i] == 0) {
        zoneVisited[i] = 1;
        ObjSoundPlaySeOnObject("gm020b", 1, this, -1);
        StartZoneEffect(i, zone.onceEffect);
    }
}

void gm020b::UpdateZones()
{
    const cGameObj* player = gPlayer;
    // Without a player nothing changes: lit zones stay lit, and leaving is noticed only once a
    // player exists again.
    if (player == nullptr)
        return;
    const D3DXVECTOR4 p = const_cast<cGameObj*>(player)->Position();
    // Zones are tested independently, so several can be lit at once where their spheres overlap.
    for (int i = 0; i < kZones; ++i) {
        if (IsInside(kZoneTable[i], p) != 0) {
            Enter(i);
        } else if (zoneLit[i] != 0) {
            // Clearing the flag makes the end call happen once per exit and lets the next entry
            // light the zone again. Both of the zone's effects were started under key i, so this
            // one call addresses the first-visit effect as well as the entry effect.
            zoneLit[i] = 0;
            EspManager::EndByKey(kFadeFrames, i, this, 0);
        }
    }
}
