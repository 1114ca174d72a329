/*
 * Sets up the two enemy-carried weapon copies and plays their motions by code from fixed tables.
 * InitEnemyCopy does the start both share, then each Init adds its gun kind and time channel.
 * wp0182 also runs its own Update, where workI carries the end of a motion into the next frame.
 */
#include "weapon/wp0180.h"

namespace {

constexpr const char* kWp0180Motions[wp0180::kMotionCodes] = {
    "wp0180.dat\\wp0009_000.mot", "wp0180.dat\\wp0009_001.mot", "wp0180.dat\\wp0009_027.mot",
    "wp0180.dat\\wp0009_028.mot", "wp0180.dat\\wp0180_000.mot", "wp0180.dat\\wp0180_003.mot",
    "wp0180.dat\\wp0180_001.mot", "wp0180.dat\\wp0180_002.mot",
};
struct cWp0182Code {
    const char* mot;
    const char* seq;
};
constexpr cWp0182Code kWp0182Motions[wp0182::kMotionCodes] = {
    {"wp0182.dat\\wp000b_000.mot", nullptr},
    {"wp0182.dat\\wp000b_001.mot", nullptr},
    {"wp0182.dat\\wp000b_001.mot", "wp0182.dat\\wp0182_001_9.seq"},
    {"wp0182.dat\\wp000b_004.mot", nullptr},
    {"wp0182.dat\\wp000b_005.mot", nullptr},
    {"wp0182.dat\\wp0182_000.mot", nullptr},
    {"wp0182.dat\\wp0182_001.mot", nullptr},
    {"wp0182.dat\\wp0182_002.mot", nullptr},
    {"wp0182.dat\\wp0182_003.mot", nullptr},
};

// The enemy copies' common start: model, first motion, draw words.
int InitEnemyCopy(cPlayerWeapon& w, std::uint32_t id, const char* tag, const char* firstMotion)
{
    // The id is tested first, so a wrong object loads nothing.
    if (w.objId != id || cPlayerWeapon::LoadIdModel(w, tag) == 0)
        return 0;
    w.UpdateMatrices();
    cPlayerWeapon::PlayPackMotionOn(w, firstMotion, nullptr, 0.0f, 1.0f);
    w.motion.Update();
    w.SetMeshFlag10(1);
    w.SetDrawLayer(wp0180::kLayer);
    w.SetLightMask(wp0180::kSortKey);
    w.effectFlag = 0;
    return 1;
}

} // namespace

int wp0180::Init()
{
    if (InitEnemyCopy(*this, 0x30180, "wp0180", kWp0180Motions[0]) == 0)
        return 0;
    gunKind = 2;
    BindTimeChannel();
    return 1;
}

void wp0180::SetMotion(int code)
{
    // An unknown code is still passed on, with a null path.
    PlayMotionCode(code, code >= 0 && code < kMotionCodes ? kWp0180Motions[code] : nullptr, nullptr, 0.0f);
}

int wp0182::Init()
{
    if (InitEnemyCopy(*this, 0x30182, "wp0182", kWp0182Motions[0].mot) == 0)
        return 0;
    gunKind = 4;
    SetAllBoneFlags(1);
    workI = 0;
    workD = workE = 1.0f;
    BindTimeChannel();
    return 1;
}

// Clearing workI keeps Update from replacing the new motion at once. An unknown code clears the
// work words too, but the current motion goes on.
void wp0182::SetMotion(int code)
{
    workA = workB = 0;
    workC = 0.0f;
    workI = 0;
    if (code >= 0 && code < kMotionCodes)
        PlayPackMotion(kWp0182Motions[code].mot, kWp0182Motions[code].seq, 0.0f, timeScale);
}

void wp0182::Update()
{
    if (IsPlayerPaused() != 0)
        return;
    // Code 0 returns one update after the end. autoReturn is set back to 1 below, so clearing it
    // holds off the return for one unpaused update only.
    if (workI != 0 && autoReturn != 0)
        SetMotion(0);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    workI = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    autoReturn = 1;
}
