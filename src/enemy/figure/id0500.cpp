/*
 * Shows em0000's model as a standing figure. Init and CreateChildren build on em0000's own steps,
 * with the object id choosing variant, pose and extras, while Update runs its own sequence: cloth,
 * time scale, look and face, ground, then pose and matrices.
 */
#include "enemy/figure/id0500.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "event/figure/FigureOps.h"
#include "model/MotFile.h"
#include "model/cCloth.h"

#include <iterator>

namespace {

constexpr id0500::cVariant kVariants[] = {
    {0xa0500, 1, 0x20000}, {0xa0501, 2, 0x20000}, {0xa0502, 0, 0x20002}, {0xa0503, 9, 0x20000},
    {0xa0504, 0, 0x20001}, {0xa0505, 6, 0x20000}, {0xa0506, 4, 0x20000}, {0xa0507, 0, 0x20004},
    {0xa0527, 0, 0x20007},
};

constexpr std::uint32_t kArmedId = 0xa0502, kKneelingId = 0xa0503;
constexpr std::uint32_t kAuraIds[] = {0xa0504, 0xa0527};
constexpr std::uint32_t kSoldierBank = 0x20000;
constexpr int kAuraEffect = 147, kAuraKey = 6;
constexpr float kFigureGravity = 0.01f;

} // namespace

// Null for an id outside the table, in which case Init leaves the variant unchanged.
const id0500::cVariant* id0500::VariantOf(std::uint32_t id)
{
    for (const cVariant& v : kVariants)
        if (v.id == id)
            return &v;
    return nullptr;
}

// The number is printed as three hex digits in the pose's file name, so 0x309 is em0000_309.
int id0500::PoseOf(std::uint32_t id)
{
    return id == kKneelingId ? 0x309 : id == kArmedId ? 0x008 : 0x000;
}

int id0500::Init()
{
    // em0000's model load takes its type from the id and this variant.
    if (const cVariant* v = VariantOf(objId))
        variant = v->variant;
    const int result = em0000::Init();
    // The cloth settling count restarts only when the load succeeded.
    if (result != 0)
        settleFrames = 0;
    return result;
}

void id0500::CreateChildren()
{
    em0000::CreateChildren();
    const int pose = PoseOf(objId);
    motion.Play(FigurePoseMotion("em0000", pose), 0.0f, 0.0f, 1.0f, 0, 0);
    HwDebugPrint("[id%04x] source em0000 variant %d pose ra80.dat\\em0000_%03x.mot\n",
                 static_cast<unsigned>(objId & 0xffff), static_cast<int>(variant), static_cast<unsigned>(pose));
    // Only this id poses its held object, and only if that child exists and has a motion.
    if (objId == kArmedId)
        if (auto* held = dynamic_cast<cObjMot*>(Child(childWp0200)))
            held->motion.Play(FigureMotion("ra80.dat\\wp0107_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    for (std::uint32_t id : kAuraIds)
        if (objId == id)
            EspManager::CallEffectOnObject(kSoldierBank, kAuraEffect, &timeScaleHandle, this, kAuraKey, this, 0);
}

void id0500::Update()
{
    cCloth* cloths[] = {&Cloth()};
    SettleFigureCloth(settleFrames, cloths, static_cast<int>(std::size(cloths)), FigureOps::kPushY);
    Activate();
    // Taken before SettleOnGround, so it holds the position from before this frame's ground step.
    previousPosition = Position();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    BeginFrame();
    // Set again each frame, after BeginFrame and ahead of the ground step.
    gravity = kFigureGravity;
    parried = 0;
    UpdateLookAt();
    UpdateFaceMotion();
    UpdateHeldObject();
    // The pose step moves the bones again and reads no matrix: the
    // matrices after it are the frame's only ones.
    SettleOnGround(false);
    StepFigureMotion(*this);
    UpdateMatrices();
}
