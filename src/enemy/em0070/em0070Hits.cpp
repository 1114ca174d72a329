// The em0070's hit sounds: the cue of its own table by attack type (the
// slow-motion cues in place of five while it runs), the cue of the gm018a
// table for the types 244-246, and none for 257, 264 and 265.

#include "enemy/em0070.h"

#include "obj/AttackTypeTables.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjectSoundTable.h"
#include "obj/SlowMotionManager.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"

namespace {

using AttackTypes::TypeSpan;

constexpr float kNone = -1.0f, kOtherTable = -2.0f;
constexpr TypeSpan kCueSpans[] = {
    {0, 2, 23},     {4, 4, 23},     {3, 3, 62},     {5, 7, 24},     {12, 12, 20},   {16, 17, 20},
    {21, 21, 20},   {23, 23, 20},   {28, 30, 20},   {34, 34, 20},   {36, 45, 20},   {222, 223, 20},
    {262, 263, 20}, {266, 267, 20}, {273, 276, 20}, {13, 13, 26},   {24, 25, 26},   {46, 46, 26},
    {191, 191, 26}, {219, 219, 26}, {18, 18, 21},   {19, 19, 22},   {20, 20, 18},   {31, 33, 18},
    {47, 112, 25},  {268, 268, 25}, {113, 114, 28}, {116, 135, 147}, {152, 169, 147}, {229, 243, 29},
    {254, 254, 29}, {244, 246, kOtherTable}, {257, 257, kNone}, {264, 265, kNone},
};
constexpr AttackTypes::TypeTable kCues{kCueSpans, 17};
constexpr int kOtherTableCue = 2;

} // namespace

em0070::cHitCue em0070::HitCue(int type, bool slowMotion)
{
    const float v = kCues.Lookup(type);
    if (v == kNone)
        return {-1, false};
    if (v == kOtherTable)
        return {kOtherTableCue, true};
    int cue = static_cast<int>(v);
    if (slowMotion) {
        if (cue == 17 || cue == 18 || cue == 20 || cue == 26)
            cue = 39;
        else if (cue == 25)
            cue = 144;
    }
    return {cue, false};
}

void em0070::PlayHitSound(int type, const D3DXVECTOR4& contact)
{
    const cHitCue c = HitCue(type, SlowMotionManager::IsRunning() != 0);
    if (c.cue < 0)
        return;
    if (c.otherTable)
        ObjSoundPlaySeOnObject("gm018a", c.cue, this, 0);
    else
        PlaySeAtPos(contact, c.cue, static_cast<int>(kOwner), 1, 0);
}

// The own table and table 3: the footfalls 0 and 1 start their dust at the
// feet (bones 29 and 36), 8 and 9 are not played, and under the opaque
// scene bits none is; every other table as it is.
int em0070::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (table == nullptr || (table->ownerId != kOwner && table->ownerId != 3))
        return index;
    constexpr std::uint32_t kSilentBits = 0xc0400000u;
    if ((GameFlags::Get(ObjFlags::kAppWord) & kSilentBits) != 0)
        return -1;
    if (index == 8 || index == 9)
        return -1;
    if (index == 0 || index == 1) {
        if (const cModelNode* foot = GetBone(index == 0 ? 29 : 36))
            EspManager::CallEffectMatrixDefault(kOwner, objId == kEm0076 ? 81 : 7, &timeScaleHandle, &foot->world, -1,
                                                nullptr, 0x80000000u);
    }
    return index;
}
