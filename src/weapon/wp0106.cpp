/*
 * Runs a weapon made of two pieces of the same class: the main piece spawns the second, hangs it
 * on its own bone and keeps a reference to it. Held or lying, each piece plays the same motion
 * numbers from its own pack. When the weapon is let go, the main piece retires while the second
 * plays a sweep with hit volumes and retires at its end. That hand-over depends on order: the
 * second must be sweeping before the main piece is released, since Release detaches a sweeping
 * partner and the sweep runs on without it.
 */
#include "weapon/wp0106.h"

#include "event/EventSystem.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/HitShapeBuild.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/WeaponBank.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/cPlayerWeapon.h"
#include "weapon/wp0183.h"

#include <cstdio>

namespace {

constexpr int kPairEvent = 21;
constexpr int kSweepCue = 50;
constexpr std::uint32_t kSweepCueTable = 0x20000;
// At or below this time scale the sweep's hit volumes are not rebuilt.
constexpr float kPairMinTimeScale = 0.01f;
constexpr int kPairStrikeFilter = 1;

// The held switch: both pieces play the same numbers from their own pack;
// grip A's default and variants 3 and 8 start at the player's frame.
constexpr cHeldMotionRow PairHeldRow(const char* motionPattern)
{
    return {motionPattern,
            "",
            "000",
            "858",
            "859",
            "850",
            {"851", "852", "853", "854", "855", "856", "857", "85a", "85b", "85c", "85d", "85e"},
            {"850", "853", "85a"},
            {nullptr, nullptr}};
}
constexpr cHeldMotionRow kPairMainHeld = PairHeldRow("wp0106.dat\\wp0106_%s.mot");
constexpr cHeldMotionRow kPairSecondHeld = PairHeldRow("wp0108.dat\\wp0108_%s.mot");

// wp0106 starts the variant-10 pose's sound beside its motion.
class cPairHeldSound final : public cHeldMotionExtras {
public:
    std::uint32_t PlayFlags(int) const override { return 0; }
    // Both pieces come through here with the same state, so the second is turned away; otherwise
    // the sound would start twice. The cast relies on Update passing nothing but wp0106 objects.
    void Started(cEnemyWeapon& w, int state) override
    {
        auto* pair = static_cast<wp0106*>(&w);
        if (state != wp0106::kSoundState || pair->IsSecond() != 0)
            return;
        pair->sweepSound = static_cast<std::uint32_t>(pair->cGameObj::PlaySe(wp0106::kSoundCue, wp0106::kBank, 0, 0));
        // Carries the sound over this frame's PostUpdate, which stops it when the mark is 0.
        pair->keepSound = 1;
    }
};

const char* PairTag(const wp0106& w)
{
    return w.IsSecond() != 0 ? "wp0108" : "wp0106";
}

} // namespace

wp0106* AsWp0106(cObj* object)
{
    return dynamic_cast<wp0106*>(object);
}

// Gives null on the second piece, whose reference Init clears and CreateChildren does not fill,
// and on a main piece whose spawn failed.
cGameObj* wp0106::Partner()
{
    return static_cast<cGameObj*>(cPlayerWeapon::LiveRef(partnerPiece));
}

cAtHit* wp0106::Volume(int n) const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, n));
}

const cHeldMotionRow& wp0106::HeldRow() const
{
    return IsSecond() != 0 ? kPairSecondHeld : kPairMainHeld;
}

// Types 2 and 3 share motion 056, and 3 alone binds a sequence. Types outside 1-6 give "000".
const char* wp0106::MotionNumber(int type, bool* seq)
{
    if (seq != nullptr)
        *seq = type == 3;
    switch (type) {
    case 1: return "001";
    case 2:
    case 3: return "056";
    case 4: return "078";
    case 5: return "05d";
    case 6: return "092";
    default: return "000";
    }
}

int wp0106::Init()
{
    if (objId != kId && objId != kSecondId)
        return 0;
    const char* tag = PairTag(*this);
    if (cPlayerWeapon::LoadIdModel(*this, tag) == 0)
        return 0;
    UpdateMatrices();
    effectBankId = kBank;
    // Both pieces use the same bank id, but the main piece alone registers it; the second relies
    // on that registration.
    if (IsSecond() == 0) {
        RegisterFileBank(kBank, "wp0106", "wp0106.dat\\wp0106.eff");
        if (EnemyWeaponHooks().requestIdData != nullptr)
            EnemyWeaponHooks().requestIdData(&layoutId, objId);
        hudIcon = kHudIcon;
    }
    LoadSoundBank();
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, "%s.dat\\%s_000.mot", tag, tag);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, 0.0f, 1.0f);
    for (D3DXVECTOR4* grip : {gripA, gripB}) {
        grip[0] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        grip[1] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        grip[2] = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Grip A sits on a different bone in each piece, 18 on the second and 12 on the main one; grip
    // B uses bone 3 on both.
    gripABone = gripAAltBone = IsSecond() != 0 ? 18 : 12;
    gripBBone = 3;
    durability = kDurability;
    StartFromVariant();
    partnerPiece.Clear();
    sweep = 0;
    windowCount = 0;
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    sweepSound = 0;
    keepSound = 0;
    return 1;
}

// The test for the main piece also ends the recursion: the second is of this class too and would
// otherwise spawn a further piece. It gets the same variant, so both start alike. If the spawn
// fails, the main piece goes on alone.
void wp0106::CreateChildren()
{
    if (IsSecond() == 0) {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        if (auto* p = static_cast<cGameObj*>(ObjManager::CreateWithFiles(kSecondId, &spawn, -1))) {
            p->AttachToBone(this, kPartnerBone);
            partnerPiece.Set(p);
            attachedPiece.Set(p);
        }
    }
    cEnemyWeapon::CreateChildren();
}

// The tag selects the piece's own pack: type 3 on the second piece plays wp0108_056.mot with
// wp0108_056_1.seq, while type 2 plays the same motion without a sequence.
void wp0106::PlayMotion(int type)
{
    bool bindsSeq = false;
    const char* number = MotionNumber(type, &bindsSeq);
    const char* tag = PairTag(*this);
    char mot[cPlayerWeapon::kPathSize], seq[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, "%s.dat\\%s_%s.mot", tag, tag, number);
    std::snprintf(seq, sizeof seq, "%s.dat\\%s_%s_1.seq", tag, tag, number);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, bindsSeq ? seq : nullptr, 0.0f, timeScale);
    motionEnded = 0;
}

// The main piece is retired at once. The second merely switches to the sweep; step 0 makes the
// next Update start its motion.
void wp0106::LetGo()
{
    if (IsSecond() == 0) {
        HwDebugPrint("[wp0106] let go\n");
        Deactivate();
        Retire();
        return;
    }
    HwDebugPrint("[wp0108] sweeps\n");
    sweep = 1;
    step = 0;
    parameter = 0;
}

void wp0106::StartPlanted()
{
    SetAction(cObj::kModeNormal, kHeldByEnemy, 0, 0);
    Activate();
}

void wp0106::Update()
{
    cPlayerWeapon::LiveRef(attachedPiece);
    // Tested before action, so a sweeping piece no longer reacts to being held or dropped, and the
    // base update does not run for it.
    if (sweep != 0) {
        RunSweep();
        Publish();
        return;
    }
    if (action == kDropped) {
        const char* tag = PairTag(*this);
        char mot[cPlayerWeapon::kPathSize];
        std::snprintf(mot, sizeof mot, "%s.dat\\%s_000.mot", tag, tag);
        cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, 0.0f, 1.0f);
        // The main piece takes its partner back onto the bone if it hangs elsewhere, so that the
        // pair lies together.
        if (cGameObj* p = Partner(); p != nullptr && IsSecond() == 0 && p->GetAttachParent() != this)
            p->AttachToBone(this, kPartnerBone);
    }
    if (action == kHeldByPlayer) {
        // One object serves all the pieces; it has no fields, so nothing is shared between them.
        static cPairHeldSound sound;
        HeldMotionSwitch::Step(*this, HeldRow(), &sound);
        // Renews the mark each frame the pose lasts. playerMotionState is compared with one more
        // than the state number Started receives. Once the pose changes the mark is not renewed
        // and PostUpdate stops the sound.
        if (playerMotionState == kSoundState + 1)
            keepSound = 1;
        Publish();
        return;
    }
    cEnemyWeapon::Update();
}

// wp0108's sweep: step 0 starts the motion, its sound and the rumble near
// the player; step 1 retires the piece when the motion ends. The volumes
// follow the sequence's windows every frame.
void wp0106::RunSweep()
{
    timeScale = timeScaleHandle.GetScale();
    if (step == 0) {
        cPlayerWeapon::PlayPackMotionOn(*this, "wp0108.dat\\wp0108_058.mot", "wp0108.dat\\wp0108_058_0.seq", 0.0f,
                                        timeScale);
        motionEnded = 0;
        cGameObj::PlaySe(kSweepCue, static_cast<int>(kSweepCueTable), 0, 0);
        // Measured once, as the sweep starts. The squared distance is compared with a squared
        // range, which saves the root; without a player there is no rumble.
        if (const cGameObj* player = gPlayer) {
            const float dx = player->centre.x - Position().x, dy = player->centre.y - Position().y,
                        dz = player->centre.z - Position().z;
            if (dx * dx + dy * dy + dz * dz < kRumbleRange2)
                SetPadVibration(0, 0.5f, 0.5f, 5, 0);
        }
        // Step 1 is set in the starting frame, but the motion is already advanced below. The end
        // is noticed one frame after the last step, so the volumes are still built for the final
        // frame.
        step = 1;
    } else if (step == 1 && motionEnded != 0) {
        HwDebugPrint("[wp0108] sweep over\n");
        Deactivate();
        Retire();
        return;
    }
    motion.SetSpeed(timeScale);
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    BuildSweepVolumes();
}

// Window i goes to volume i. With two windows of kinds 1 and 0, volume 0 becomes a strike with
// kStrikePower and volume 1 a push with power 0, while the others stay reset.
void wp0106::BuildSweepVolumes()
{
    // Returns before the reset, so while time is almost stopped the volumes keep the shapes of the
    // last frame.
    if (timeScale <= kPairMinTimeScale)
        return;
    // All volumes are cleared first, or one whose window has closed would keep its old shape.
    for (int i = 0; i < kVolumes; ++i)
        if (cAtHit* v = Volume(i))
            v->Reset();
    windowCount = motion.seq.GetActiveWindows(windows, kVolumes);
    for (int i = 0; i < windowCount && i < kVolumes; ++i) {
        cAtHit* v = Volume(i);
        if (v == nullptr)
            continue;
        if (windows[i].kind == 1)
            BuildHitShape(*this, v, windows[i], kPairStrikeFilter, kStrikeType, 1.0f, kStrikePower, kStrikeTable,
                          kStrikeRow);
        else
            BuildHitShape(*this, v, windows[i], kPairStrikeFilter, kPushType, 1.0f, 0.0f, -1, 0);
    }
}

void wp0106::PostUpdate()
{
    cEnemyWeapon::PostUpdate();
    // keepSound lasts a single frame: Update must set it again before each PostUpdate. A frame
    // without it stops the sound over kSoundStopFrames, and the handle is zeroed so that it is not
    // stopped twice.
    if (keepSound == 0 && sweepSound != 0) {
        SoundStop(sweepSound, kSoundStopFrames);
        sweepSound = 0;
    }
    keepSound = 0;
}

void wp0106::Release()
{
    // The holder forgets the piece; a holder that already went is skipped.
    if (auto* keeper = dynamic_cast<cFlyingWeaponOwner*>(cPlayerWeapon::LiveRef(holderLink)))
        keeper->ForgetWeapon(this);
    holderLink.Clear();
    // A sweeping second piece outlives its main piece.
    if (cGameObj* p = Partner(); p != nullptr && AsWp0106(p) != nullptr && AsWp0106(p)->sweep != 0) {
        // Keeps its place in the world while losing its parent. Clearing attachedPiece before the
        // base release means the base no longer finds the second piece there.
        p->DetachKeepWorld();
        attachedPiece.Clear();
    }
    partnerPiece.Clear();
    // Covers a release in the middle of the pose, when no later PostUpdate would stop the sound.
    if (sweepSound != 0) {
        SoundStop(sweepSound, kSoundStopFrames);
        sweepSound = 0;
    }
    // The base releases wp0106's bank and only forgets wp0108's.
    hudIcon = -1;
    cEnemyWeapon::Release();
}

void wp0106::SetPalettes(bool build)
{
    if (build) {
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
        BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
    } else {
        ReleasePalettes();
    }
}

void wp0106::OnEventBegin(int kind)
{
    // Event 21 is the one event that needs palettes here. OnEventEnd releases after every event
    // not of kind 1, whatever its number.
    if (kind != 1 && GetCurrentEventNumber() == kPairEvent)
        SetPalettes(true);
}

void wp0106::OnEventEnd(int kind)
{
    if (kind != 1)
        SetPalettes(false);
}

void wp0106::SetState(cGameObj* weapon, int state)
{
    if (weapon == nullptr)
        return;
    if (wp0106* w = AsWp0106(weapon))
        w->PlayMotion(state);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::SetState, weapon, state, nullptr);
}

// Null for a null object, another class, a second piece, or a main piece whose partner is gone.
cGameObj* wp0106::SecondPart(cGameObj* weapon)
{
    wp0106* w = AsWp0106(weapon);
    return w != nullptr && w->IsSecond() == 0 ? w->Partner() : nullptr;
}

// Given the second piece directly, SecondPart yields null and that piece alone starts its sweep.
void wp0106::LetGo(cGameObj* weapon)
{
    wp0106* w = AsWp0106(weapon);
    if (w == nullptr)
        return;
    // The second goes first: its sweep mark must be set before the main piece retires, because the
    // main piece's Release checks it to decide whether to detach the partner.
    if (auto* second = AsWp0106(SecondPart(w)))
        second->LetGo();
    w->LetGo();
}
