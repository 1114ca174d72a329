// The sinking tower gm0516 and its storeys gm0515.

#include "gimmick/gm05/gm0516.h"

#include "camera/Gm0516Words.h"
#include "camera/RoomScriptStateWords.h"
#include "esp/EspCallEffect.h"
#include "gimmick/gm05/gm0539.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCarry.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <cmath>
#include <numbers>

namespace {

using StoreyActions = ObjActionTable<gm0515, gm0515::kActionCount>;
using SinkingTowerActions = ObjActionTable<gm0516, gm0516::kActionCount>;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDropStart = 0.025f, kDropAccel = 0.03f;
constexpr std::uint32_t kModelFlagBit31 = 0x80000000u;
constexpr std::uint32_t kMeshChainFlag32 = 32;

int CallOwnEffect(gm0515& storey, int effect)
{
    return EspManager::CallEffectOnObject(gm0515::kId, effect, &storey.timeScaleHandle, &storey, effect, &storey, 0);
}

} // namespace

// ---- gm0515

int gm0515::Init()
{
    if (InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    if (mesh != nullptr)
        mesh->ClearFlagsChain(kMeshChainFlag32);
    LoadEffectBank(kId, "gm0515");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    flags.fetch_and(~kFlagTargetable);
    SetHp(1, -1);
    DisableCollision();
    Activate();
    ShowLook(0);
    dropSpeed = 0.0f;
    dropStep.store(0.0f, std::memory_order_release);
    broken = landSound = 0;
    centre = Position();
    centreY.store(centre.y, std::memory_order_release);
    SetDrawLayer(1);
    SetModelFlags(kModelFlagBit31, 1);
    return 1;
}

void gm0515::ShowLook(int set)
{
    HideAllMeshes();
    look.store(set, std::memory_order_release);
    if (set == 0) {
        ShowMeshesByName("base");
        ShowMeshesByName("side");
    } else {
        ShowMeshesByName("after_A");
    }
}

void gm0515::CreateChildren()
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = D3DXVECTOR4(0.0f, -8.7f, 24.28f, 1.0f);
    if (auto* o = dynamic_cast<cGameObj*>(ObjManager::Create(gm0539::kId, &spawn, -1))) {
        o->AttachToBone(this, 0);
        o->Position() = spawn.position;
        if (auto* piece = dynamic_cast<gm0539*>(o))
            piece->ShowBroken();
        child.Set(o);
    }
    cObjRef* sides[2] = {&pieceLeft, &pieceRight};
    for (int side = 0; side < 2; ++side) {
        spawn.Init();
        spawn.position = D3DXVECTOR4(side == 0 ? -16.5f : 16.5f, 0.0f, 26.61f, 1.0f);
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 0.1f;
        spawn.angles[2] = side == 0 ? kPi / 2.0f : -kPi / 2.0f;
        spawn.spawnWordA = 1;
        if (auto* o = dynamic_cast<cGameObj*>(ObjManager::Create(kPieceId, &spawn, -1))) {
            o->AttachToBone(this, 0);
            o->Position() = spawn.position;
            sides[side]->Set(o);
        }
    }
}

void gm0515::ApplyCommand(std::int32_t command, std::int32_t)
{
    switch (command) {
    case kCmdStartDrop:
        ++dropRequests;
        StartDrop();
        break;
    case kCmdStartCollapse: StartCollapse(); break;
    case kCmdSetLandSound: SetLandSound(); break;
    case kCmdBreak: Break(); break;
    default: break;
    }
}

void gm0515::Update()
{
    timeScale = timeScaleHandle.GetScale();
    // Commands go first, so a drop queued by Advance can take its first step in this same update.
    ObjCommandQueue::DrainInto(*this);
    previousPosition = Position();
    static constexpr StoreyActions::Handler kTable[kActionCount] = {&gm0515::ExecIdle, &gm0515::ExecDrop,
                                                                    &gm0515::ExecCollapse};
    const float before = Position().y;
    StoreyActions::Run(*this, kTable);
    // Taken from the real change of height, after ExecDrop has trimmed any overshoot, so
    // CarryRider can move the rider exactly as far. Downward is positive.
    dropStep.store(before - Position().y, std::memory_order_release);
    UpdateMatrices();
    UpdateCenter();
    centreY.store(centre.y, std::memory_order_release);
}

// Falls exactly one kHeight with growing speed, then goes idle. At time scale 1 the first three
// frames move 0.055, 0.085 and 0.115, or 0.255 together. The scale acts on both speed and
// distance: at 0.5 the first frame moves 0.02.
void gm0515::ExecDrop()
{
    if (step == 0) {
        dropped = 0.0f;
        dropSpeed = kDropStart;
        step = 2;
    }
    if (step != 2)
        return;
    dropSpeed += timeScale * kDropAccel;
    const float d = dropSpeed * timeScale;
    Position().y -= d;
    dropped += d;
    // The last step can pass kHeight, so the excess is given back; without this the storeys would
    // lose their even spacing. dropped stays untrimmed, so the next test still ends the fall.
    if (dropped > kHeight)
        Position().y += dropped - kHeight;
    if (dropped >= kHeight) {
        SetAction(0, kIdle, 0, 0);
        dropSpeed = 0.0f;
        if (landSound != 0) {
            PlaySe(2, -1, 0.0f);
            CallOwnEffect(*this, 2);
        }
    }
}

// Step 0 switches the storey off and starts its effect and sound; the object then waits out
// kLifetime and retires itself. It must do that itself, as Advance has put the next storey in slot
// 1 and the tower may no longer refer to this one.
void gm0515::ExecCollapse()
{
    if (step == 0) {
        Deactivate();
        MeshOff();
        CallOwnEffect(*this, 0);
        PlaySe(0, -1, 0.0f);
        step = 1;
        lifetime = kLifetime;
        return;
    }
    lifetime -= timeScale;
    if (lifetime <= 0.0f) {
        Deactivate();
        Retire();
    }
}

void gm0515::Break()
{
    // ShakeStorey can queue a second break before the first is applied; this test keeps the effect
    // and sound from repeating.
    if (broken == 1)
        return;
    broken = 1;
    Activate();
    ShowLook(1);
    CallOwnEffect(*this, 1);
    PlaySe(1, -1, 0.0f);
}

void gm0515::SetSwitch(int value)
{
    if (value == 0)
        PlaySe(0, -1, 0.0f);
}

void gm0515::Show()
{
    cRoomObj::Show();
    ForChild([](cObj& o) { o.Show(); });
}

void gm0515::Hide()
{
    cRoomObj::Hide();
    ForChild([](cObj& o) { o.Hide(); });
}

void gm0515::Disable()
{
    cRoomObj::Disable();
    ForChild([](cObj& o) { o.Disable(); });
}

void gm0515::Enable()
{
    cRoomObj::Enable();
    ForChild([](cObj& o) { o.Enable(); });
}

void gm0515::Activate()
{
    cRoomObj::Activate();
    ForChild([](cObj& o) { o.Activate(); });
}

void gm0515::Deactivate()
{
    cRoomObj::Deactivate();
    ForChild([](cObj& o) { o.Deactivate(); });
}

void gm0515::Release()
{
    RetireChild(child);
    RetireChild(pieceLeft);
    RetireChild(pieceRight);
    cCatalogueObj<cRoomObj>::Release();
}

// ---- gm0516

int gm0516::Init()
{
    ObjSpawnInfo spawn;
    spawnVariant = 0;
    for (int i = 0; i < kStoreys; ++i) {
        spawn.Init();
        D3DXMatrixIdentity(&spawn.rotation);
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 1.0f;
        spawn.angles[0] = spawn.angles[2] = 0.0f;
        spawn.angles[1] = Angles().y;
        // Storeys stand one kHeight apart, the same distance ExecDrop falls, so after an advance
        // each dropped storey rests where the one below it stood.
        spawn.position = D3DXVECTOR4(Position().x, Position().y + static_cast<float>(i) * gm0515::kHeight + kBaseOffset,
                                     Position().z, 1.0f);
        spawn.spawnWordA = static_cast<std::uint32_t>(spawnVariant);
        spawnVariant = spawnVariant == 0 ? 1 : 0;
        cObj* made = ObjManager::Create(gm0515::kId, &spawn, -1);
        // This check lets Storey use a plain static_cast later. One failure retires the storeys
        // made so far and fails the whole tower.
        if (dynamic_cast<gm0515*>(made) == nullptr) {
            HwDebugPrint("[gm0516] storey %d not made\n", i);
            if (made != nullptr)
                made->Retire();
            RetireStoreys();
            return 0;
        }
        storeys[i].Set(made);
    }
    spawnVariant = 0;
    rider.Clear();
    timedOut = 0;
    Gm0516Words().placed = 1;
    Gm0516Words().hold = 0;
    return 1;
}

gm0515* gm0516::Storey(int i) const
{
    if (i < 0 || i >= kStoreys)
        return nullptr;
    cObj* o = storeys[i].Get();
    if (o == nullptr || o->IsRetired())
        return nullptr;
    return static_cast<gm0515*>(o);
}

void gm0516::Update()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    moving = 0;
    static constexpr SinkingTowerActions::Handler kTable[kActionCount] = {&gm0516::ExecIdle, &gm0516::ExecDescend};
    SinkingTowerActions::Run(*this, kTable);
    Gm0516Words().hold = IsMoving();
}

void gm0516::PostUpdate()
{
    // A time-out changes step but not action, so the rider is still carried down by that last
    // advance.
    if (action != kIdle)
        CarryRider();
}

// Step 1 waits for the player to climb, step 2 delays, step 3 advances the tower and step 4
// settles before returning to step 1. A finished step 1, 2 or 3 runs on into the next in the same
// frame, so the blocks must keep this order. A climb that takes too long sets timedOut, advances
// once and leaves for kTimedOutStep.
void gm0516::ExecDescend()
{
    if (step == 0) {
        timer = 0.0f;
        timedOut = 0;
        step = 1;
    }
    if (step == 1) {
        wait = kClimbWait;
        if (!PlayerAbove()) {
            timer += timeScale;
            if (timer > kTimeOut) {
                timedOut = 1;
                timer = 0.0f;
                Advance();
                step = kTimedOutStep;
            } else if (timer > kShakeFrom) {
                // As timer nears kTimeOut, a falls to 0 and the rumble grows: a = 0.5 gives v =
                // 0.5 and strengths 0.135 and 0.2, a = 0 gives v = 1 and strengths 0.2 and 0.3.
                const float a = (kTimeOut - timer) / kShakeFrom;
                const float s = std::sin((1.0f - a) * kPi / 2.0f);
                const float v = s * s;
                SetPadVibration(0, 0.13f * v + 0.07f, 0.2f * v + 0.1f, 10, 0);
                ShakeStorey(1);
            }
            return;
        }
        step = 2;
    }
    if (step == 2) {
        wait -= timeScale;
        // moving is raised shortly before the drop, so hold can be up by the time the storeys
        // fall.
        if (wait < kMovingBelow)
            moving = 1;
        if (wait > 0.0f)
            return;
        step = 3;
    }
    if (step == 3) {
        moving = 1;
        timer = 0.0f;
        Advance();
        step = 4;
        wait = kSettleWait;
    }
    if (step == 4) {
        moving = 1;
        wait -= timeScale;
        if (wait <= 0.0f)
            step = 1;
    }
}

// Slot 1 collapses, the slots above drop one height, and slot 2 alone is told to sound on landing.
// Slot 0 gets no command and stays. Everything is queued for the next frame, so no storey moves
// during this call.
void gm0516::Advance()
{
    ++advances;
    if (gm0515* s = Storey(1)) {
        ObjCommandQueue::PushNextFrame(s, gm0515::kCmdStartCollapse, 0);
        SetPadVibration(0, 0.6f, 0.1f, 40, 0);
    }
    if (gm0515* s = Storey(2))
        ObjCommandQueue::PushNextFrame(s, gm0515::kCmdSetLandSound, 0);
    for (int i = 2; i < kStoreys; ++i)
        if (gm0515* s = Storey(i))
            ObjCommandQueue::PushNextFrame(s, gm0515::kCmdStartDrop, 0);
    // The shift comes last because the pushes find storeys by slot. With B, C and D in slots 1 to
    // 3, slot 1 then names C, the storey that PlayerAbove and CarryRider use from here on. The
    // last slot keeps its reference, so the top storey ends up in two slots.
    for (int i = 1; i < kStoreys - 1; ++i)
        storeys[i].Set(storeys[i + 1].Get());
}

// No player, an attached player or a missing slot 1 also gives false, so step 1 goes on counting
// towards the time-out.
bool gm0516::PlayerAbove()
{
    const gm0515* s = Storey(1);
    if (s == nullptr || gPlayer == nullptr || gPlayer->IsAttached() != 0)
        return false;
    return gPlayer->centre.y > s->centreY.load(std::memory_order_acquire) + gm0515::kHeight + kClimbMargin;
}

void gm0516::ShakeStorey(int i)
{
    gm0515* s = Storey(i);
    if (s == nullptr || s->IsBroken() != 0)
        return;
    ObjCommandQueue::PushNextFrame(s, gm0515::kCmdBreak, 0);
    SetPadVibration(0, 0.1f, 0.5f, 30, 0);
}

void gm0516::CarryRider()
{
    cObj* r = rider.Get();
    if (r != nullptr && r->IsRetired()) {
        rider.Clear();
        return;
    }
    const gm0515* s = Storey(1);
    if (r == nullptr || s == nullptr)
        return;
    // Slot 1 has already been shifted by Advance, so this is the fall of the storey that is
    // dropping, not of the collapsing one.
    const float d = s->GetDropStep();
    if (d != 0.0f)
        ObjCarry::PushDown(r, d);
}

// With the room's kRoomHoldBit clear this gives 0 even during a drop, and Update then writes 0 to
// hold.
int gm0516::IsMoving() const
{
    return RoomScriptStateWords().Test(0, kRoomHoldBit) ? moving : 0;
}

void gm0516::SetCameraPoints(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c)
{
    cGm0516Words& w = Gm0516Words();
    w.eye = a;
    w.target = b;
    w.angles = c;
}

void gm0516::GetCameraPoints(D3DXVECTOR4* a, D3DXVECTOR4* b, D3DXVECTOR4* c) const
{
    const cGm0516Words& w = Gm0516Words();
    if (a != nullptr)
        *a = w.eye;
    if (b != nullptr)
        *b = w.target;
    if (c != nullptr)
        *c = w.angles;
}

void gm0516::Show()
{
    cRoomObj::Show();
    for (int i = 0; i < kStoreys; ++i)
        if (gm0515* s = Storey(i))
            s->Show();
}

void gm0516::Hide()
{
    cRoomObj::Hide();
    for (int i = 0; i < kStoreys; ++i)
        if (gm0515* s = Storey(i))
            s->Hide();
}

void gm0516::RetireStoreys()
{
    for (int i = 0; i < kStoreys; ++i) {
        cObj* o = storeys[i].Get();
        if (o == nullptr)
            continue;
        // Later entries may name the same storey: each retires once.
        for (int j = i + 1; j < kStoreys; ++j)
            if (storeys[j].Get() == o)
                storeys[j].Clear();
        RetireChild(storeys[i]);
    }
}

void gm0516::Release()
{
    cCatalogueObj<cRoomObj>::Release();
    RetireStoreys();
    rider.Clear();
    Gm0516Words().placed = 0;
    Gm0516Words().hold = 0;
}

// Checks the id before the cast and gives null on failure; the static entry points below then do
// nothing or return 0.
gm0516* gm0516::Of(cObj* object)
{
    if (object == nullptr || object->objId != kId)
        return nullptr;
    return dynamic_cast<gm0516*>(object);
}

void gm0516::SetTarget(cObj* gimmick, const cObj* target)
{
    if (gm0516* g = Of(gimmick))
        g->SetRider(const_cast<cObj*>(target));
}

void gm0516::Arm(cObj* gimmick)
{
    if (gm0516* g = Of(gimmick))
        g->MarkScripted();
}

void gm0516::Activate(cObj* gimmick)
{
    if (gm0516* g = Of(gimmick))
        g->StartDescend();
}

// 1 means the break is queued for the next frame, not done yet; a missing or already broken storey
// gives 0.
int gm0516::StartMotor(cObj* gimmick, int storey)
{
    gm0516* g = Of(gimmick);
    gm0515* s = g != nullptr ? g->Storey(storey) : nullptr;
    if (s == nullptr || s->IsBroken() != 0)
        return 0;
    g->ShakeStorey(storey);
    return 1;
}

// Reports the time-out of the descent, not a height.
int gm0516::IsDown(const cObj* gimmick)
{
    const gm0516* g = Of(const_cast<cObj*>(gimmick));
    return g != nullptr ? g->HasTimedOut() : 0;
}
