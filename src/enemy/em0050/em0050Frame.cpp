// The em0050's frame: the dispatcher frame (Update, ResetFrame,
// RunAction), the attack volumes, the timed state and meshes (PostUpdate),
// the prompt, the colour and the sound requests of its sequences.

#include "enemy/em0050.h"
#include "enemy/em0050/em0050Roles.h"

#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "file/FileRegistry.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjectSoundTable.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"
#include "sound/SoundPlayParam.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cstdio>


// Runs the enemy's frame around its current action and turns motion numbers, prompts, colours and
// sound requests into engine calls. Update picks the time scale, lets ResetFrame put the per-frame
// words back to their defaults, runs the action, and only then moves the body and refreshes
// effects, prompt, ground and matrices. An action must therefore write its words again on each
// frame it wants them, and the later steps read what it wrote. PostUpdate follows with the
// sequence attacks, the timed state and the meshes. Both leave at once while objects are frozen.
bool em0050Kit::SlowMotion()
{
    return SlowMotionManager::IsRunning() != 0;
}

bool em0050Kit::Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// Asked through a member pointer from em0050Roles; without a player view the answer is false.
bool em0050Kit::PlayerKeepsAway()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && (view->*em0050Roles::specialActionActive)() != 0;
}

bool em0050Kit::PlayerFrozen()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && (view->*em0050Roles::playerFrozen)() != 0;
}

// Tests a line one unit above the origin of w to the point x, z in the axes of w, so the offsets
// turn with the body: z = -3 looks three units behind it.
bool em0050Kit::Blocked(const D3DXMATRIX& w, float x, float z)
{
    return ColQueryThreadTestSegment(OwnPoint(w, 0.0f, 1.0f, 0.0f), OwnPoint(w, x, 1.0f, z), 0, 2, nullptr) != 0;
}

// Writes the number as three hex digits, the form the motion files are named by: 0x112 becomes
// "112".
int em0050::PlayMotion(int number, float blend, std::uint32_t playFlags)
{
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%03x", static_cast<unsigned>(number) & 0xfffu);
    return PlayMotionName(suffix, blend, playFlags);
}

int em0050::PlayMotionNoSeq(const char* suffix, float blend, std::uint32_t playFlags)
{
    return PlayMotionName(suffix, blend, playFlags, -1);
}

// Returns 1 when the motion file was found, even if its sequence was not. A missing motion still
// reaches Play, as an empty MotFile, and gives 0.
int em0050::PlayMotionName(const char* suffix, float blend, std::uint32_t playFlags, int k)
{
    char path[48];
    std::snprintf(path, sizeof path, "%s\\em0050_%s.mot", kPack, suffix);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    std::snprintf(path, sizeof path, "%s\\em0050_%s_%d.seq", kPack, suffix, k);
    std::uint32_t seqSize = 0;
    // A negative k, as PlayMotionNoSeq passes, means no sequence is looked up.
    const void* s = data != nullptr && k >= 0 ? FindFile(path, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return data != nullptr ? 1 : 0;
}

// em0050::ResetFrame: the per-frame words cleared, the timers run down by
// the frame factor, the flags of an active object set again.
void em0050::ResetFrame()
{
    stunThreshold = 100.0f;
    // Update acts on this request before it calls here, so clearing it loses nothing.
    knockDownRequest = 0;
    downFlag = downFlag2 = inReaction = airReaction = 0;
    parried = 0;
    noRecover = noPrompt = activeLook = showMesh18 = attackActive = guardStance = 0;
    offerPrompt = sweepMaskOn = noSeqAttacks = attackFlag = 0;
    gravityOn = 1;
    moveEnable = 1;
    finishable = 1;
    // Falls by whole frames whatever the time scale, unlike the timers below: at a timeScale of
    // 0.5, 10 here lasts 10 frames while 30 in noFlinchTimer lasts 60.
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    for (float* t : {&sweepIgnoreTimer, &rangedCooldown, &noFlinchTimer, &armourTimer, &specialCooldown,
                     &chargeFxTimer, &fxBlockTimer, &noExtraTimer})
        if (*t > 0.0f)
            *t -= timeScale;
    // Set anew each frame, so an action that wants no body push has to clear the flag each frame,
    // as the death does.
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    Activate();
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
}

void em0050::RunAction()
{
    ObjActionTable<em0050, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0050& e) {
        ObjLogFirstEntry("em0050", e.loggedActions, e.ordinal, e.action);
    });
}

void em0050::Update()
{
    if (Frozen())
        return;
    previousPosition = Position();
    // The channel comes from what the action asked for on the previous frame; the word is then
    // cleared, so the wish lapses unless repeated.
    timeScale = timeScaleHandle.SetChannel(useChannel1 != 0 ? 1 : 2);
    useChannel1 = 0;
    motion.SetSpeed(timeScale);
    if (knockDownRequest != 0) {
        // With w at 0 the vector is only turned by the player's inverse rotation, not shifted. The
        // action set below already runs in this same frame.
        const D3DXVECTOR4 down(0.0f, -0.3f, 0.0f, 0.0f);
        if (gPlayer != nullptr) {
            D3DXVECTOR4 v;
            D3DXVec4Transform(&v, &down, &gPlayer->InverseRotationMatrix());
            velocity = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
        } else {
            velocity.y = -0.3f;
        }
        SetAction(kModeNormal, kActFlinchLight, 0, 0);
    }
    UpdatePlayerRange();
    ResetFrame();
    RunAction();
    ApplyVelocity();
    gravity = 0.01f;

    UpdateStunEffect();
    TickDamageTimer();
    UpdatePrompt();
    UpdateShake();
    UpdateBrokenFx();
    UpdateAuraFx();
    UpdateChargeFx();
    // From 1.0, where the death starts it, the brightness reaches its cap of 10 in 54 frames.
    if (glowOut != 0)
        brightness = std::min(10.0f, brightness + 1.0f / 6.0f);
    UpdateStatusEffect();
    parried = 0;
    UpdateGround();
    UpdateMatrices();

    cColck& sweep = bodySweep();
    // Taken off and put back by the state after UpdateGround, so the mask stays only in the air or
    // when the action asked for it.
    sweep.Filter().RemoveFixedMask(kFixedMask);
    if (groundFlag == 0 || sweepMaskOn != 0)
        sweep.Filter().AddFixedMask(kFixedMask);
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

void em0050::PostUpdate()
{
    if (Frozen())
        return;
    const bool matricesFirst = GameFlags::Test(kAppWord, kMatricesFirst);
    if (matricesFirst)
        UpdateMatrices();
    UpdateMoveDelta();
    // A body at 0 hit points opens no attack from its sequence.
    if (hp > 0)
        UpdateSeqAttacks();
    UpdateTimedState();
    if (!matricesFirst)
        UpdateMeshes();
    const D3DXMATRIX& r = RotationMatrix();
    // _22 is the upward part of the body's own up axis: 1 when upright, below 0.7 from a lean of
    // about 46 degrees.
    tilted = r._22 < 0.7f ? 1 : 0;
}

// The timed state (the base class's): ended at 0 hit points or under the
// application's stop bits; while it runs its length falls (never below 2
// while accessory 7 is worn); else accessory 7 within 50 of the player
// fills its total, which the next decision takes into action 28.
void em0050::UpdateTimedState()
{
    bool accessory = false;
    if (StepTimedState(hp <= 0 || GameFlags::Test(kAppWord, kTimedStop), accessory) == 0)
        return;
    if (accessory && gPlayer != nullptr) {
        const D3DXVECTOR4 d = gPlayer->centre - Position();
        if (d.x * d.x + d.y * d.y + d.z * d.z < 2500.0f)
            damageTotal = 99999.0f;
    }
}

void em0050::UpdatePrompt()
{
    cPlayerView* player = MainPlayerView();
    if (hp <= 0 || IsActive() == 0 || noPrompt != 0 || gPlayer == nullptr || player == nullptr)
        return;
    if (player->IsGrounded() == 0 || groundFlag == 0)
        return;
    // Under a status effect only the interact prompt can be offered; the return keeps the gauge
    // prompt out even when offerPrompt is 0.
    if (statusActive != 0) {
        if (offerPrompt != 0)
            player->OfferEnemyAction(kInteractAction, this, nullptr);
        return;
    }
    if (cGameProgress::IsGaugeAtLeast400() != 0 && player->CounterReady() != 0)
        player->OfferEnemyAction(kGaugePromptAction, this, nullptr);
}

void em0050::UpdateFade()
{
    if (gPlayer == nullptr || GetBone(0) == nullptr)
        return;
    if (GameFlags::Test(kAppWord, kTimedStop))
        alpha = 1.0f;
    const float b = brightness;
    SetColor(b, b, b, alpha);
    // A piece may be gone, and the cast to cGameObj holds only for objects carrying kFlagGameObj,
    // so both are tested first.
    for (cObjRef& p : pieces)
        if (cObj* o = p.Get(); o != nullptr && (o->flags.load() & kFlagGameObj) != 0)
            static_cast<cGameObj*>(o)->SetColor(b, b, b, alpha);
    occludedAlpha = alpha;
}

// The base table's requests: the walk and swing sounds (0-7, 10, 11) bring
// the armour's rattle while bit 31 stands; 17 is the family's own cue in
// place of the request; 18 sounds from bone 158.
int em0050::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    // Cleared on each request, so the bone chosen for 18 does not carry over to the next sound.
    soundBone = -1;
    if (table == nullptr || table->ownerId != kBaseTable)
        return index;
    if ((index >= 0 && index <= 7) || index == 10 || index == 11) {
        if ((breakBits & kBreakBits[0]) == 0)
            PlaySe(31, static_cast<int>(kOwner), 1, 0);
        return index;
    }
    if (index == 17) {
        SoundPlayParam param;
        param.source = this;
        param.volume = 1.732f;
        SoundPlaySeParam("em0050", 53, param);
        // The cue was already played above, so -1 goes back in place of an index.
        return -1;
    }
    if (index == 18)
        soundBone = 158;
    return index;
}
