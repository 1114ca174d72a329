/*
 * Plays the accessory's motions by type number and runs its cloth, growth and texture scroll.
 * PlayMotion turns a type into a pack path and clears motionEnded; Update sets that flag again
 * when a step ends the motion, and on its next run asks NextType what follows. PostUpdate goes
 * inactive with the carrier, then either animates the look or ends the effects. The time scale
 * read in Update also drives the cloth, and a player pause freezes all three updates.
 */
#include "weapon/wp0132.h"

#include "esp/EspCallEffect.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/cObjSeqEvents.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>

namespace {

struct cAccessoryMotion {
    const char* number;
    const char* seq;
};

// Types 0-44.
constexpr cAccessoryMotion kAccessoryMotions[wp0132::kTypes] = {
    {"000", nullptr}, {"001", "wp0132.dat\\wp0009_001_0.seq"},
    {"027", nullptr}, {"028", nullptr}, {"002", nullptr}, {"003", nullptr}, {"004", nullptr}, {"005", nullptr},
    {"006", nullptr}, {"007", nullptr}, {"00d", nullptr}, {"030", "wp0132.dat\\wp0009_030_0.seq"},
    {"00e", "wp0132.dat\\wp0009_00e_0.seq"}, {"031", "wp0132.dat\\wp0009_031_0.seq"}, {"009", nullptr},
    {"00a", nullptr}, {"00b", nullptr}, {"00c", nullptr}, {"00f", nullptr}, {"029", nullptr}, {"02a", nullptr},
    {"02b", nullptr}, {"010", nullptr}, {"011", nullptr}, {"012", nullptr}, {"013", nullptr}, {"008", nullptr},
    {"014", nullptr}, {"015", nullptr}, {"016", nullptr}, {"017", nullptr}, {"018", nullptr}, {"019", nullptr},
    {"01a", nullptr}, {"01b", nullptr}, {"01c", nullptr}, {"01d", nullptr}, {"01e", nullptr}, {"01f", nullptr},
    {"020", nullptr}, {"021", nullptr}, {"022", nullptr}, {"023", nullptr}, {"024", nullptr}, {"025", nullptr},
};

constexpr float kAccessoryClothWeight = 0.5f;
constexpr int kAccessoryScaleBone = 1, kAccessoryUvMesh = 3;

// Brings v into 0 up to but not including 1: a scroll of 0 plus -0.02 becomes 0.98. The second
// loop must come last, since a tiny negative plus 1 can round to exactly 1.0, which it then turns
// into 0.
float WrapUnit(float v)
{
    while (v < 0.0f)
        v += 1.0f;
    while (v >= 1.0f)
        v -= 1.0f;
    return v;
}

} // namespace

wp0132* AsWp0132(cObj* object)
{
    return dynamic_cast<wp0132*>(object);
}

cCloth* wp0132::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

// Type 11 gives "030" and its sequence. A type outside 0-44 gives "000" and a null sequence, so
// the caller has a playable number for any input.
const char* wp0132::MotionOf(int type, const char** seq)
{
    const bool known = type >= 0 && type < kTypes;
    if (seq != nullptr)
        *seq = known ? kAccessoryMotions[type].seq : nullptr;
    return known ? kAccessoryMotions[type].number : "000";
}

// Type 16 leads to 13, then to 0, which repeats itself; type 11 leads to 12, which stays.
int wp0132::NextType(int type)
{
    switch (type) {
    case 11: return 12;
    case 12:
    case 15: return -1;
    case 16:
    case 17:
    case 18:
    case 21: return 13;
    default: return 0;
    }
}

int wp0132::Init()
{
    if (objId != kId || cPlayerWeapon::LoadIdModel(*this, "wp0132") == 0)
        return 0;
    if (cCloth* cloth = Cloth()) {
        std::uint32_t size = 0;
        const void* clp = cPlayerWeapon::PackFile("wp0132.dat\\wp0132_0_0.clp", &size);
        // A missing file loads an empty cloth.
        cloth->LoadClp(clp, size, this, this, kAccessoryClothWeight);
    }
    LoadSoundBank();
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    boneScale = 1.0f;
    motionType = 0;
    cPlayerWeapon::PlayPackMotionOn(*this, "wp0132.dat\\wp0009_000.mot", nullptr, 0.0f, 1.0f);
    motionEnded = 0;
    return 1;
}

void wp0132::PlayMotion(int type)
{
    const char* seq = nullptr;
    const char* number = MotionOf(type, &seq);
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, "wp0132.dat\\wp0009_%s.mot", number);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, seq, 0.0f, timeScale);
    // Stores the type really played: 50 plays "000" and is kept as 0, so NextType continues from
    // the right motion.
    motionType = type >= 0 && type < kTypes ? type : 0;
    motionEnded = 0;
}

void wp0132::Update()
{
    if (cPlayerWeapon::IsPlayerPaused() != 0)
        return;
    timeScale = timeScaleHandle.GetScale();
    // The flag comes from the previous update's step, so a follower starts one update after the
    // end. With -1 nothing is played and the old motion goes on being stepped.
    if (motionEnded != 0)
        if (const int next = NextType(motionType); next >= 0)
            PlayMotion(next);
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    cObjSeqEvents events(*this);
    motion.seq.FireEvents(&events, motion.GetLastStep());
}

void wp0132::PostUpdate()
{
    if (cPlayerWeapon::IsPlayerPaused() != 0)
        return;
    // Comes before the activity test below, so the effects end in the same frame in which the
    // carrier goes inactive.
    if (cGameObj* carrier = GetAttachParent(); carrier != nullptr && carrier->IsActive() == 0)
        Deactivate();
    if (IsActive() != 0) {
        effectOn = 1;
        // Grows by a fixed step per unpaused frame, whatever the time scale: 1.0, 1.1 and so on,
        // reaching the 1.5 cap at the fifth.
        boneScale = boneScale + kBoneScaleStep < kBoneScaleTop ? boneScale + kBoneScaleStep : kBoneScaleTop;
        if (cModelNode* bone = GetBone(kAccessoryScaleBone))
            bone->scale = D3DXVECTOR4(boneScale, boneScale, boneScale, 1.0f);
        UpdateAttach();
        UpdateMatrices();
        uvOffset[1] = WrapUnit(uvOffset[1] + kUvStep);
        if (cModelMesh* mesh = GetMesh(kAccessoryUvMesh))
            mesh->SetUvScroll(uvOffset[0], uvOffset[1]);
    } else if (effectOn != 0) {
        // effectOn remembers that the last unpaused frame was active, so the kills run once per
        // switch-off.
        effectOn = 0;
        EspManager::KillByKey(0, this, 0);
        EspManager::KillByKey(1, this, 0);
    }
}

void wp0132::UpdateCloth()
{
    if (cPlayerWeapon::IsPlayerPaused() != 0 || IsActive() == 0 || clothEnabled == 0)
        return;
    if (cCloth* cloth = Cloth())
        cloth->Simulate(timeScale);
}
