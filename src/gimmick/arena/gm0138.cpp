/*
 * Moves a colosseum post between its rest height and a point 1 below it, driven by one flag that
 * is written from outside. SetOn stores the flag, and the action handler that Update runs reads it
 * and picks the next action, so the writer touches neither position nor collision. Init must
 * record the rest height before it lowers the post, because both moving actions measure from it.
 */
#include "gimmick/arena/gm0138.h"

#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"

namespace {

using PostActions = ObjActionTable<gm0138, gm0138::kActionCount>;

} // namespace

std::int32_t gm0138::onWords[gm0138::kPosts] = {};

int gm0138::Init()
{
    UpdateRotationMatrix();
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    SetSolidOff(true);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    LoadSoundBank();
    restPosition = Position();
    Position().y -= kDrop;
    raise.store(0, std::memory_order_relaxed);
    SetAction(kModeNormal, kActionDown, 0, 0);
    return 1;
}

void gm0138::Update()
{
    static constexpr PostActions::Handler kTable[kActionCount] = {&gm0138::ActDown, &gm0138::ActRising,
                                                                  &gm0138::ActSinking, &gm0138::ActGone};
    timeScale = timeScaleHandle.GetScale();
    PostActions::Run(*this, kTable);
    UpdateMatrices();
}

void gm0138::SetSolidOff(bool on)
{
    if (collisionMesh == nullptr)
        return;
    if (on)
        collisionMesh->SetFlagsChain(kSolidOffFlag);
    else
        collisionMesh->ClearFlagsChain(kSolidOffFlag);
}

void gm0138::ActDown()
{
    Deactivate();
    step = 1;
    SetSolidOff(true);
    if (Raised())
        SetAction(kModeNormal, kActionRising, 0, 0);
}

void gm0138::ActRising()
{
    Activate();
    SetSolidOff(false);
    // Closes 2% of the remaining gap per frame at time scale 1: from 1 below, the first step is
    // 0.02 and the next 0.0196. There is no arrival test, so the post stays in this action for as
    // long as it is up.
    Position().y += (restPosition.y - Position().y) * timeScale * kRiseRate;
    if (!Raised())
        SetAction(kModeNormal, kActionSinking, 0, 0);
}

void gm0138::ActSinking()
{
    Activate();
    const float floor = restPosition.y - kDrop;
    // A constant rate: the full drop of 1 takes about 100 frames at time scale 1. The clamp below
    // catches the last step's overshoot.
    Position().y -= timeScale * kSinkSpeed;
    if (Position().y < floor) {
        Position().y = floor;
        SetSolidOff(true);
        SetAction(kModeNormal, kActionDown, 0, 0);
    }
    if (Raised())
        SetAction(kModeNormal, kActionRising, 0, 0);
}

void gm0138::ActGone()
{
    Deactivate();
    SetSolidOff(true);
    if (step == 0) {
        timer = static_cast<float>(kGoneFrames);
        step = 1;
    }
    timer -= timeScale;
    if (timer <= 0.0f)
        Retire();
}

// onWords is static and Init does not reset it, so the post's own flag is compared too: a new post
// with raise 0 is still written when its entry already holds 1.
void gm0138::SetOn(cGameObj* post, int entry, int on)
{
    if (post == nullptr || entry < 0 || entry >= kPosts)
        return;
    const std::int32_t word = on != 0 ? 1 : 0;
    gm0138* p = AsGm0138(post);
    // The room writes again while its zone holds: a post that has the word
    // already is left alone, unlogged.
    if (onWords[entry] == word && (p == nullptr || p->raise.load(std::memory_order_relaxed) == word))
        return;
    onWords[entry] = word;
    if (p != nullptr)
        p->raise.store(word, std::memory_order_relaxed);
    HwDebugPrint("[gm0138] post %d on %d\n", entry, onWords[entry]);
}

gm0138* AsGm0138(cObj* object)
{
    return object != nullptr && object->objId == gm0138::kId ? dynamic_cast<gm0138*>(object) : nullptr;
}
