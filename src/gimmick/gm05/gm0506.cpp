/*
 * Plays one motion and one effect, both started in step 0, and each update sets mesh flag 8 from
 * the distance to the player. Matrices are rebuilt last, after the motion has moved.
 */
#include "gimmick/gm05/gm0506.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/RocketStructures.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"

namespace {

using Gm0506Actions = ObjActionTable<gm0506, gm0506::kActionCount>;
constexpr int kGm0506NoKey = static_cast<int>(0x80000000u);

} // namespace

int gm0506::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, GetName());
    // The pack's collision is built, not kept.
    CreateCollisionFromPack(0, -1, 1);
    UpdateMatrices();
    return 1;
}

void gm0506::Update()
{
    static constexpr Gm0506Actions::Handler kTable[kActionCount] = {&gm0506::ExecPlay};
    timeScale = timeScaleHandle.GetScale();
    Gm0506Actions::RunEntry(*this, kTable);
    // Without a player the flag keeps its last value. At 199.9 it is cleared, at exactly 200 it is
    // set.
    if (gPlayer != nullptr)
        SetMeshFlag8(Hw::Distance(gPlayer->Position(), Position()) >= kDrawRange ? 1 : 0);
    UpdateMatrices();
}

void gm0506::ExecPlay()
{
    if (step == 0) {
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, kGm0506NoKey, nullptr, 0);
        RocketStructures::PlayNumbered(*this, 0);
        // The motion first advances in the next update, as step 1 is the other branch.
        step = 1;
    } else if (step == 1) {
        motion.SetSpeed(timeScale);
        motion.Update();
    }
}


gm0506* AsGm0506(cObj* object)
{
    return object != nullptr && object->objId == gm0506::kId ? dynamic_cast<gm0506*>(object) : nullptr;
}
