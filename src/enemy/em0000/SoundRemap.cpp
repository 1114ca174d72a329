// The em0000's cue remap: its steps in water, on slopes and for grade 5,
// the voices without the helmet, and the voice set of the large bodies.

#include "enemy/em0000.h"

#include "esp/EspBankTable.h"
#include "hit/cColck.h"
#include "esp/EspCallEffect.h"
#include "obj/ObjectSoundTable.h"

namespace {

// Takes the cue index asked for and returns the one to use instead, or -1 where no cue is left to
// return. Footsteps come first and may start effects and cues of their own on the way; voices are
// then shifted for the missing helmet, and the result goes through the large-body table last. A
// call is therefore not a plain lookup: repeating it for a step repeats the effect and the sound.
constexpr int kRoomTable = 0;
constexpr int kWaterEffect = 105, kTiltEffect = 107;
constexpr int kWaterCue[2] = {79, 80}, kTiltCue = 20;
// A ground surface that answers a step with its own effect and cue.
constexpr std::uint32_t kStepSurface = 0x10000000u;
constexpr int kStepSurfaceEffect = 101, kStepSurfaceCue = 22;
constexpr int kGrade5StepCue = 138;
constexpr int kGrade5Step[2] = {91, 92};
constexpr int kFootBone[2] = {32, 40};
constexpr int kHelmetOff = 4;
constexpr int kInWaterVoice = 67, kInWaterVoiceWet = 68;
constexpr int kGrade5Only = 139;

// The large bodies' voices: [from, to] -> first.
struct cVoiceMove {
    int from, to, first;
};
// Both ends of a range are included and the place within it is kept: 108 lies in 106 to 111 and
// gives 174 + 2 = 176. The ranges do not overlap, so their order does not matter.
constexpr cVoiceMove kLargeVoices[] = {
    {22, 25, 151},  {26, 29, 157},  {30, 30, 161},  {31, 31, 162},  {32, 32, 167},  {46, 46, 166},
    {103, 103, 165}, {104, 104, 164}, {105, 105, 150}, {106, 111, 174}, {125, 125, 155}, {126, 126, 156},
    {127, 127, 163}, {128, 133, 168},
};

// The result indexes kFootBone, kWaterCue and kGrade5Step, so it must stay 0 or 1 for a step; -1
// marks any other cue.
int FootOf(int index)
{
    switch (index) {
    case 0:
    case 65:
        return 0;
    case 1:
    case 66:
        return 1;
    default:
        return -1;
    }
}

} // namespace

int em0000::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    // Indices of other owners' tables pass through unchanged, as the same number means another cue
    // there.
    if (table == nullptr || table->ownerId != kFamilyOwner)
        return index;
    const bool helmetOff = (partBits & PartBit(1)) != 0;
    const bool grade5Intact = weaponClass == 5 && (partBits & PartBit(0)) == 0;
    const int foot = FootOf(index);
    if (foot >= 0 && airborne == 0) {
        const cModelNode* bone = GetBone(kFootBone[foot]);
        const D3DXVECTOR3 at = bone != nullptr ? D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43)
                                               : D3DXVECTOR3(Position().x, Position().y, Position().z);
        // Water is tested first and returns, so neither the surface nor the tilt adds a second
        // sound to a wet step.
        if (inWater != 0) {
            EspManager::CallEffectAt(EspManager::kCoreOwner, kWaterEffect, &timeScaleHandle, &at, nullptr, -1, this, 0);
            PlaySe(kWaterCue[foot], kRoomTable, 1, 0);
            return -1;
        }
        // Unlike water and tilt this does not return: its cue is played on top of whatever the
        // code below chooses, be it the tilt cue, the grade 5 pair or the plain step.
        if ((ownerQuery().Result().GetSurfaceFlags() & kStepSurface) != 0) {
            EspManager::CallEffectAt(EspManager::kCoreOwner, kStepSurfaceEffect, &timeScaleHandle, &at, nullptr, -1,
                                     this, 0);
            PlaySe(kStepSurfaceCue, kRoomTable, 1, 0);
        }
        if (tilted != 0) {
            EspManager::CallEffectAt(EspManager::kCoreOwner, kTiltEffect, &timeScaleHandle, &at, nullptr, -1, this, 0);
            PlaySe(kTiltCue, kRoomTable, 1, 0);
            return -1;
        }
        if (grade5Intact) {
            PlaySe(kGrade5StepCue, static_cast<int>(kFamilyOwner), 1, 0);
            return kGrade5Step[foot];
        }
    }
    // This shift must come before the large-body table, which has separate ranges for both sets.
    // Index 22 without the helmet becomes 26, and on a large body 157; with the helmet it would be
    // 151.
    if (index >= 22 && index <= 25 && helmetOff)
        index += kHelmetOff;
    else if (index == kInWaterVoice && groundFlag != 0 && inWater != 0)
        return kInWaterVoiceWet;
    else if (helmetOff && (index == 94 || index == 95 || index == 101))
        index = index == 101 ? 102 : index + 2;
    else if (index == kGrade5Only && !grade5Intact)
        return -1;
    if (Scale().y > 1.0f)
        for (const cVoiceMove& m : kLargeVoices)
            if (index >= m.from && index <= m.to)
                return m.first + (index - m.from);
    return index;
}
