// Room 0x400's placement rows and its event hooks.

#include "room/cR400.h"

#include "enemy/em1000/Em1000Names.h"
#include "esp/EspBankGroups.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "hw/debug/HwDebug.h"
#include "gimmick/AircraftGimmicks.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "scene/BattleServices.h"
#include "player/PlayerAircraftWords.h"
#include "render/FadeManager.h"
#include "room/OpeningRooms.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"

#include <vector>

namespace {

using R400 = cR400;
namespace AG400 = AircraftGimmicks;

// In a rule group's first field this marks a group without entry numbers: BuildRules400 then
// writes one row per id with this value as the number and does not read last.
constexpr std::int32_t kAny400 = ObjSetRule::kAnyNumber;
constexpr std::uint32_t kNear400 = ObjSetRule::kAlwaysNear;
constexpr std::uint32_t kNearHeld400 = ObjSetRule::kAlwaysNear | ObjSetRule::kHeld;

void OnGuardSpawn400(cObj* object)
{
    if (object == nullptr)
        return;
    // The or adds bits 3 and 4 and keeps the rest of mode. The done mark is cleared at each spawn,
    // so a guard that spawns again starts undone.
    object->mode |= 0x18u;
    AG400::Clear(object, AG400::kDone);
    object->SetMeshFlag8(0);
}

void OnLightSpawn400(cObj* object)
{
    if (object != nullptr)
        object->Position() = D3DXVECTOR4(0.0f, -1500.0f, 0.0f, 1.0f);
}

void AttachToHull400(cObj* object)
{
    // Both objects must carry kFlagGameObj before the downcasts below, since static_cast checks
    // nothing at run time. If the hull is not there when the object spawns, the object stays
    // unattached and nothing in this callback tries again.
    cObj* hull = R400::Placements().find(R400::kGm0421, 0);
    if (object == nullptr || hull == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0 ||
        (hull->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    static_cast<cGameObj*>(object)->AttachToBone(static_cast<cGameObj*>(hull), 30);
}

void LinkToHull400(cObj* object)
{
    AG400::LinkObject(R400::Placements().find(R400::kGm0421, 0), object);
}

void LinkToBrokenHull400(cObj* object)
{
    // ct0410 51 and 52 share this callback, which is given the object but not its entry number.
    // Comparing it with the placement found for entry 52 tells them apart: 52 goes to LinkSecond,
    // 51 to LinkFirst.
    cObj* brokenHull = R400::Placements().find(R400::kGm0424, 0);
    if (object != nullptr && object == R400::Placements().find(R400::kCt0410, 52))
        AG400::LinkSecond(brokenHull, object);
    else
        AG400::LinkFirst(brokenHull, object);
}

void OnRaftSpawn400(cObj*)
{
    // The spawned object itself is not used; its spawn is the moment to bring the player word in
    // line with the progress flags. A raft that spawns after 2095 was set therefore starts with 1,
    // an earlier one with 0.
    PlayerAircraftWords().hullTurning = IsProgressFlagSet(R400::SCE_FLAG_R405_ROT_BEGIN) ? 1 : 0;
}

void OnDoorSpawn400(cObj* object)
{
    R400::OnAttachToAircraft(object);
    // Flag 2106 is checked after the attachment, so a door that spawns once the flag is set goes
    // straight to its done state.
    if (object != nullptr && IsProgressFlagSet(R400::kGm0149Done))
        AG400::SetDoorDone(object);
}

// One group of rows: the ids (0 ends), the entries first-last (any: kAny400
// in first), the flag fields, the bits and the spawn callback.
struct cRuleGroup400 {
    // Slots left out of a group's braces are zero, which ends the list early. A group with all six
    // slots in use, such as the one starting with gm0419, has no 0 and ends at the array bound.
    std::uint32_t ids[6];
    // The range includes both ends: 90, 93 gives four rows for each id, and equal values give one.
    std::int32_t first, last;
    // Copied unchanged into each row's two flag fields; -1 stands where a group names no flag.
    std::int32_t flagA, flagB;
    std::uint32_t bits;
    ObjSetRuleCallback callback;
};

// Some entries are covered by two groups and so get two rows: gm0145 63 has its own group with
// OnLastPanel and also falls in 50-65 with OnDeactivate. The single entry comes first there, but
// after the wider group for gm0149 10 and 0xc0084 1. Rows come out in table order, so moving a
// group changes which of the two a search meets first.
const cRuleGroup400 kRuleGroups400[] = {
    {{R400::kGm0410}, 0, 0, -1, 2090, kNear400, R400::OnAircraftSpawn},
    {{R400::kGm012f}, 0, 0, -1, 2090, kNear400, OnGuardSpawn400},
    {{R400::kGm042a}, 0, 0, -1, 2059, kNear400, nullptr},
    {{0x61108}, kAny400, kAny400, -1, 2062, kNear400, nullptr},
    {{0x5032b}, kAny400, kAny400, -1, 2057, 0, nullptr},
    {{R400::kGm0419, 0x50412, 0x50413, 0x50418, 0x50417, 0x50411}, 50, 50, 2063, 2063, 0, R400::OnDeactivate},
    {{0x50428}, 13, 13, 2057, 2078, 0, R400::OnAttachToAircraft},
    {{0x50428}, 0, 0, 2057, 2078, 0, R400::OnAttachToAircraft},
    {{R400::kBm0080}, 13, 13, 2057, 2078, 0, R400::OnAttachToAircraft},
    {{R400::kGm024b}, 0, 0, 2081, 2090, kNear400, OnLightSpawn400},
    {{R400::kGm0149}, kAny400, kAny400, 2057, 2090, kNear400, OnDoorSpawn400},
    {{R400::kGm0149}, 10, 10, 2057, 2057, 0, nullptr},
    {{R400::kEt121a}, 0, 0, 2078, 2086, kNearHeld400, nullptr},
    {{0xc0070, 0xc0071, 0xc0072, 0xc0073, 0xc0074, 0xc0075}, 0, 0, 2057, 2063, kNear400, nullptr},
    {{0xc0076, 0xc0077}, 0, 0, 2057, 2063, kNear400, nullptr},
    {{R400::kEt007a, R400::kEt0078, R400::kEt007b}, 0, 0, -1, 2078, kNear400, nullptr},
    {{R400::kEt0081}, 80, 80, 2065, 2090, kNear400, R400::OnAttachToAircraft},
    {{R400::kEt0080}, 81, 81, 2065, 2078, kNear400, R400::OnAttachToAircraft},
    {{R400::kEt0081}, 82, 82, 2057, 2090, kNear400, R400::OnAttachToAircraft},
    {{R400::kEt0080}, 83, 83, 2065, 2095, kNear400, nullptr},
    {{R400::kBm0083}, 0, 3, 2067, 2078, kNear400, R400::OnAttachToAircraft},
    {{0xc0084}, kAny400, kAny400, 2057, -1, 0, R400::OnAttachToAircraft},
    {{0xc0084}, 1, 1, 2057, -1, 0, AttachToHull400},
    {{0x50427}, 0, 0, 2078, 2090, kNear400, R400::OnAttachToAircraft},
    {{R400::kGm0095}, 90, 93, -1, 2078, kNear400, R400::OnAttachToAircraft},
    {{0x90400}, kAny400, kAny400, -1, -1, 0, nullptr},
    {{R400::kBm0080, R400::kBm000f, R400::kGm012e}, kAny400, kAny400, -1, 2063, kNear400, nullptr},
    {{0x60106}, 40, 41, 2057, 2078, kNear400, nullptr},
    {{0x5014d}, 0, 0, 2066, 2066, kNear400, R400::OnAttachToAircraft},
    {{R400::kGm0145, R400::kGm0146, R400::kGm0147}, 0, 19, 2057, 2064, kNear400, R400::OnAttachToAircraft},
    {{R400::kGm0145}, 63, 63, 2057, 2067, kNear400, R400::OnLastPanel},
    {{R400::kGm0145, R400::kGm0146, R400::kGm0147}, 50, 65, 2057, 2067, kNear400, R400::OnDeactivate},
    {{R400::kCt0410}, 50, 50, 2078, -1, kNear400, LinkToHull400},
    {{R400::kCt0410}, 51, 52, 2078, -1, kNear400, LinkToBrokenHull400},
    {{R400::kCt0410}, 53, 53, 2069, -1, kNear400, nullptr},
    {{R400::kGm0421}, 0, 0, 2088, -1, kNear400, R400::OnHullSpawn},
    {{R400::kGm0421}, 1, 1, 2080, -1, kNear400, nullptr},
    {{R400::kGm0424}, 0, 0, 2088, -1, kNear400, R400::OnBrokenHullSpawn},
    {{R400::kGm0424}, 1, 1, 2088, -1, kNear400, nullptr},
    {{R400::kGm0403}, 0, 2, 2088, -1, kNear400, nullptr},
    {{R400::kGm0407}, 10, 19, 2090, 2095, kNear400, AttachToHull400},
    {{0x5014e}, 0, 11, 2090, 2095, kNear400, AttachToHull400},
    {{R400::kGm012f}, 50, 50, 2090, 2101, kNear400, AttachToHull400},
    {{0x90400}, 70, 70, 2078, 2095, 0, nullptr},
    {{R400::kGm0406}, 0, 0, 2101, -1, kNear400, nullptr},
    {{R400::kGm014a}, 50, 50, 2090, 2101, kNear400, AttachToHull400},
    {{R400::kGm014b}, kAny400, kAny400, 2100, -1, kNear400, nullptr},
    {{R400::kPl0045}, 0, 0, 2090, -1, kNearHeld400, OnRaftSpawn400},
    {{0x10046}, 0, 0, 2090, 2105, kNearHeld400, nullptr},
    {{0x50507}, kAny400, kAny400, 2090, 2090, 0, nullptr},
};

// Expands each group into one row per id and entry. The group gm0145, gm0146, gm0147 with entries
// 0-19 gives 3 x 20 = 60 rows, ordered by id and then by number.
std::vector<ObjSetRule> BuildRules400()
{
    std::vector<ObjSetRule> rows;
    for (const cRuleGroup400& g : kRuleGroups400)
        for (std::uint32_t id : g.ids) {
            if (id == 0)
                break;
            if (g.first == kAny400) {
                rows.push_back({R400::kRoom, id, kAny400, g.callback, g.flagA, g.flagB, g.bits});
                continue;
            }
            for (std::int32_t n = g.first; n <= g.last; ++n)
                rows.push_back({R400::kRoom, id, n, g.callback, g.flagA, g.flagB, g.bits});
        }
    // PlacementRules hands out a bare pointer without a length, so this row with room -1 marks the
    // end and has to stay last.
    rows.push_back({-1, 0, 0, nullptr, -1, -1, 0});
    return rows;
}

// ---- the event hooks

void BankInactive400(EventHookContext)
{
    EspManager::SetBankActive(R400::kRoom, 0);
    // Fifteen groups get parameter 0. BankActive400 only switches the bank on again and does not
    // put these parameters back.
    for (int group = 0; group <= 14; ++group)
        SetRoomEffectParam(0, group, R400::kRoom);
}

// Counterpart of BankInactive400. Each event in the table below that switches the bank off at its
// start reaches this function at its end; a new event that uses the one needs the other, or the
// bank stays off.
void BankActive400(EventHookContext)
{
    EspManager::SetBankActive(R400::kRoom, 1);
}

// Event 0x5a has no end hook, so both layers stay at 1 after it. The start of 0x5b sets the hold
// back to 0 and leaves the roof alone.
void OnEvent5aStart400(EventHookContext)
{
    SetRoomLayerParamAll(1, R400::kHold);
    SetRoomLayerParamAll(1, R400::kRoof);
}

// Also the start hook of event 0x5c, whose frame hook then resets the layer parameters.
void OnEvent5bStart400(EventHookContext c)
{
    SetRoomLayerParamAll(0, R400::kHold);
    BankInactive400(c);
}

// The machine held where the event's gm0620 stands (the event's own actor
// 0), turned as it is turned.
void HoldAircraftOnActor400(int number, bool onActor)
{
    cObj* aircraft = R400::Placements().find(R400::kGm0410, 0);
    cGameObj* actor = OpeningRooms::FindActor(0, number, static_cast<int>(R400::kGm0620), 0);
    // The actor is required even when onActor is false, so the machine is held at the origin only
    // while the event's gm0620 exists.
    if (aircraft == nullptr || actor == nullptr)
        return;
    // One zero vector serves as both the angles and the position of the unturned machine.
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    AG400::HoldAttitude(aircraft, onActor ? actor->Angles() : origin, onActor ? actor->Position() : origin);
}

// Event 0x5b: the machine on the actor; the first live em1000 disabled.
void OnEvent5bFrame400(EventHookContext)
{
    HoldAircraftOnActor400(0x5b, true);
    // Repeated each frame, so an em1000 that becomes active during the event is caught as well. No
    // hook of this event enables it again.
    if (cObj* e = ObjManager::FindActiveById(R400::kEm1000))
        e->Disable();
}

// Event 0x3b: the machine on the actor during cuts 8 to 10, elsewhere at
// the origin unturned.
void OnEvent3bFrame400(EventHookContext c)
{
    const int cut = EventHookArgs::GetCutNumber(c);
    HoldAircraftOnActor400(0x3b, cut >= 8 && cut <= 10);
}

// Shared by events 0x39, 0x3a and 0x3b. Their end hook only turns the effect bank on, so the hold
// level, the hidden interior and display group 50 keep these values after the event.
void OnEvent39Start400(EventHookContext c)
{
    BankInactive400(c);
    cObj* aircraft = R400::Placements().find(R400::kGm0410, 0);
    AG400::SetHoldLevel(aircraft, 1);
    AG400::SetHideInterior(aircraft, 1);
    SetRoomObjectDisplayParam(0, 50, R400::kHold);
}

// Event 0x5c: the broken hull's rooms shown, its placements let spawn,
// gm0424 posed as the event's gm014b.
void OnEvent5cFrame400(EventHookContext)
{
    // The reset has to come before the two calls that follow, or it would undo them. Running all
    // three each frame also overrides layer changes made between frames.
    ResetRoomLayerParams();
    SetRoomLayerParamAll(1, R400::kBrokenHull);
    SetRoomLayerParamAll(1, 0x408);
    // The holds belong to the room object, so they can be released only while a current room
    // exists. ct0410 52 is not released here.
    if (R400::current != nullptr) {
        R400::current->SetPlacementHold(R400::kCt0410, 50, 0);
        R400::current->SetPlacementHold(R400::kCt0410, 51, 0);
        R400::current->SetPlacementHold(R400::kGm0424, 0, 0);
    }
    // The hull may not have spawned yet in the first frames; the pose is then skipped and tried
    // again on the next frame.
    cObj* hull = R400::Placements().find(R400::kGm0424, 0);
    cGameObj* actor = OpeningRooms::FindActor(0, 0x5c, static_cast<int>(R400::kGm014b), 0);
    if (hull == nullptr || actor == nullptr)
        return;
    hull->Position() = actor->Position();
    hull->Angles() = actor->Angles();
    // The source comes first, the target second. The call also updates the matrices, so the hull's
    // position and angles are set before it.
    R400::CopyHullBones(actor, hull);
}

void OnEvent5cEnd400(EventHookContext c)
{
    BankActive400(c);
    ResetRoomLayerParams();
    // AttachRope gives 1 only when the rope was attached to bone 30 of gm0424, the hull posed by
    // the frame hook. Without an attachment there is nothing to refresh.
    if (R400::AttachRope() != 0)
        if (cObj* rope = R400::Placements().find(R400::kCt0410, 50))
            static_cast<cGameObj*>(rope)->RefreshAttach();
}

void OnSoft10Param400(int, float, int value)
{
    // Only the value 0 acts; other values leave the current effect object as it is.
    if (value != 0)
        return;
    // softEt007a holds a single reference, so the old object is retired before the new one
    // replaces it; otherwise nothing here could reach the old one any more. The reference clears
    // itself, so Get gives null if that object is already gone.
    if (cObj* old = R400::softEt007a.Get())
        old->Retire();
    R400::softEt007a.Set(R400::Placements().create(R400::kEt007a, 1, 1));
}

// While the event is in cut 0 the player's place is kept; every frame it
// is put back there with no ground.
void OnSoft15Frame400(EventHookContext c)
{
    if (gPlayer == nullptr)
        return;
    // In cut 0 the position is saved and then written back unchanged, so the player can still
    // move. From cut 1 on, the last place saved in cut 0 is restored every frame.
    if (EventHookArgs::GetCutNumber(c) == 0)
        R400::keptPlayerPosition = gPlayer->Position();
    gPlayer->ClearGround();
    gPlayer->Position() = R400::keptPlayerPosition;
}

// 2093 off at the start of cut 0, on at cut 2 frame 50 (no refresh).
void OnSoft33Frame400(EventHookContext c)
{
    // The time limit confines the clearing to the first frame of the cut. Both flag calls go
    // around cR400::SetFlag, which would run the room's refreshes.
    if (EventHookArgs::TestPoint(c, 0, 0.0f) && EventHookArgs::GetCutTime(c) < 1.0f)
        ClearProgressFlag(R400::SCE_FALG_R405_ELEC_SHOW_ON);
    if (EventHookArgs::TestPoint(c, 2, 50.0f))
        SetProgressFlag(R400::SCE_FALG_R405_ELEC_SHOW_ON);
}

// Display group 7 of the hold at the starts of cuts 10, 11, 16, 18, 23, 29
// and 35 of event 0x39.
void OnEvent39Frame400(EventHookContext c)
{
    struct cCut {
        int cut;
        int shown;
    };
    // Group 7 is thus shown in cut 10, in cuts 18 to 22 and in cuts 29 to 34, and hidden in 11 to
    // 17, 23 to 28 and from 35 on. The row for cut 16 repeats the 0 already set at cut 11.
    static constexpr cCut kCuts[] = {{10, 1}, {11, 0}, {16, 0}, {18, 1}, {23, 0}, {29, 1}, {35, 0}};
    // Remembered between calls so that the parameter is written once when the cut changes, not on
    // every frame.
    static int lastCut = -1;
    const int cut = EventHookArgs::GetCutNumber(c);
    if (cut == lastCut)
        return;
    lastCut = cut;
    for (const cCut& k : kCuts)
        if (k.cut == cut)
            SetRoomObjectDisplayParam(k.shown, 7, R400::kHold);
}

// The start and end hooks of soft event 0x25 both go through this lookup, so the em1000 that was
// disabled is the one enabled again. Callers must expect null.
cGameObj* Set6Em1000()
{
    return EnemySetFindMember(6, R400::kEm1000, 0);
}

void OnSoft25Start400(EventHookContext)
{
    // OnSoft25End400 undoes both disables of this hook; the two have to change together.
    if (cGameObj* e = Set6Em1000())
        e->Disable();
    if (gPlayer != nullptr)
        gPlayer->Disable();
}

// An event actor at the event origin, unturned, at the scale, off the
// background and body push.
void PutAtEventOrigin400(cGameObj* o, float scale)
{
    o->SetPosRot(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 0, 0), 1);
    o->Scale() = D3DXVECTOR4(scale, scale, scale, 1.0f);
    // The inverted mask clears just these two bits and leaves the others alone, in one atomic
    // step.
    o->flags.fetch_and(~(cObj::kFlagBodyPush | cObj::kFlagBackground));
}

// The event's own em1000 (the set's is disabled for the event) plays the
// roof motion at its current frame, one between 230 and 280 taken as 280,
// and stands with the event's gm0026 at the event origin.
void OnSoft25Frame400(EventHookContext)
{
    constexpr int kSoftEventKind = 1, kSoftEvent = 0x25;
    constexpr float kSkipFrom = 230.0f, kSkipTo = 280.0f, kBikeScale = 0.9f;
    constexpr char kRoofMotion[] = "r401.dat\\em1000_003.mot";
    if (cGameObj* e = OpeningRooms::FindActor(kSoftEventKind, kSoftEvent, static_cast<int>(R400::kEm1000), 0)) {
        // Read before the motion is set below, while it still tells how far the actor has played.
        // Both bounds are exclusive: 230 stays 230, 231 becomes 280 and 280 stays 280.
        float frame = e->motion.GetFrame();
        if (frame > kSkipFrom && frame < kSkipTo)
            frame = kSkipTo;
        // A stand-in actor of the event plays it on its main motion.
        if (AsEm1000(e) != nullptr)
            Em1000Names::SetEventMotion(e, kRoofMotion, frame);
        else
            e->PlayMotionFile(kRoofMotion, 0.0f, frame);
        HwDebugPrint("[R400] em1000 event motion at frame %.0f\n", static_cast<double>(frame));
        e->DisableCollision();
        PutAtEventOrigin400(e, 1.0f);
    }
    // Looked up apart from em1000, so the bike is placed even in a frame where that actor is not
    // found.
    if (cGameObj* bike = OpeningRooms::FindActor(kSoftEventKind, kSoftEvent, static_cast<int>(R400::kGm0026), 0))
        PutAtEventOrigin400(bike, kBikeScale);
}

void OnSoft25End400(EventHookContext)
{
    // The two are left about 10.9 units apart along x, em1000 with a yaw of about 96 degrees and
    // the player with about -61, whatever the event did with its own actors.
    if (cGameObj* e = Set6Em1000()) {
        e->Enable();
        e->SetPosRot(D3DXVECTOR4(63.53f, 4.42f, 31.72f, 1.0f), D3DXVECTOR4(0.0f, 1.6825f, 0.0f, 0.0f), 1);
    }
    // A main player view is taken to mean that gPlayer is set too. The player is enabled before
    // being warped, undoing the Disable of the start hook.
    if (cPlayerView* view = MainPlayerView()) {
        gPlayer->Enable();
        view->WarpToIdle(D3DXVECTOR4(74.42f, 4.34f, 31.62f, 1.0f), D3DXVECTOR4(0.0f, -1.0601f, 0.0f, 0.0f), 1, 0, 1,
                         0, 0);
    }
}

// The screen to black over 90 frames at cut 2, frame 150.
void OnSoft60Frame400(EventHookContext c)
{
    // The upper limit of 151 keeps the fade to a one-frame window; started again on later frames,
    // it would go back to transparent each time. The colours run from alpha 00 to alpha FF over
    // black.
    if (EventHookArgs::TestPoint(c, 2, 150.0f) && EventHookArgs::GetCutTime(c) < 151.0f)
        cFadeManager::StartScreenFade(0x00000000u, 0xFF000000u, 90, cFadeManager::kHold);
}

// The four slots are the start, frame, parameter and end hooks, with nullptr where an event needs
// none.
constexpr EventHooks kHooks5a400{OnEvent5aStart400, nullptr, nullptr, nullptr};
constexpr EventHooks kHooks5b400{OnEvent5bStart400, OnEvent5bFrame400, nullptr, BankActive400};
constexpr EventHooks kHooks5c400{OnEvent5bStart400, OnEvent5cFrame400, nullptr, OnEvent5cEnd400};
constexpr EventHooks kHooks39400{OnEvent39Start400, OnEvent39Frame400, nullptr, BankActive400};
constexpr EventHooks kHooks3a400{OnEvent39Start400, nullptr, nullptr, BankActive400};
constexpr EventHooks kHooks3b400{OnEvent39Start400, OnEvent3bFrame400, nullptr, BankActive400};
constexpr EventHooks kHooks74400{BankInactive400, nullptr, nullptr, BankActive400};
constexpr EventHooks kSoft10400{nullptr, nullptr, OnSoft10Param400, nullptr};
constexpr EventHooks kSoft15400{nullptr, OnSoft15Frame400, nullptr, nullptr};
constexpr EventHooks kSoft33400{nullptr, OnSoft33Frame400, nullptr, nullptr};
constexpr EventHooks kSoft60400{nullptr, OnSoft60Frame400, nullptr, nullptr};
constexpr EventHooks kSoft25400{OnSoft25Start400, OnSoft25Frame400, nullptr, OnSoft25End400};

struct cHookRow400 {
    int kind;
    int number;
    const EventHooks* hooks;
};
constexpr cHookRow400 kHookRows400[] = {
    {0, 0x5a, &kHooks5a400}, {0, 0x5b, &kHooks5b400}, {0, 0x5c, &kHooks5c400}, {0, 0x39, &kHooks39400},
    {0, 0x3a, &kHooks3a400}, {0, 0x3b, &kHooks3b400}, {0, 0x74, &kHooks74400}, {1, 0x10, &kSoft10400},
    {1, 0x15, &kSoft15400},  {1, 0x33, &kSoft33400}, {1, 0x60, &kSoft60400},
    {1, 0x25, &kSoft25400},
};

} // namespace

// Each set starts only while its first flag is set and its second clear;
// bit 31 lets it start as soon as the flags allow. Set 15 names 2089 in
// both columns, so its flags never hold.
constinit const EnemySetGroupCondition cR400::kEnemySetRows[] = {
    {3, 0, 2060, 2065, 0, nullptr},           {1, 0, 2064, 2067, 0x80000000u, nullptr},
    {2, 0, 2064, 2069, 0x80000000u, nullptr}, {4, 0, 2069, 2078, 0, nullptr},
    {8, 0, 2069, 2078, 0, nullptr},           {5, 0, 2067, 2078, 0, nullptr},
    {6, 0, 2069, 2090, 0x80000000u, nullptr}, {15, 0, 2089, 2089, 0, nullptr},
    {10, 0, 2091, 2098, 0, nullptr},          {11, 0, 2097, 2099, 0, nullptr},
    {12, 0, 2098, 2100, 0, nullptr},          {20, 0, 2100, -1, 0x80000000u, nullptr},
    {EnemySetGroupCondition::kEnd, 0, -1, -1, 0, nullptr},
};

const ObjSetRule* cR400::PlacementRules()
{
    // Built once, on the first call, and never changed after that, so the returned pointer stays
    // valid for later callers.
    static const std::vector<ObjSetRule> rows = BuildRules400();
    return rows.data();
}

void cR400::InstallHooks()
{
    // Soft events, kind 1, are registered under this room and the rest under -1: {1, 0x25} goes in
    // as kind 1, room 0x400, number 0x25, and {0, 0x5c} as kind 0, room -1, number 0x5c.
    for (const cHookRow400& r : kHookRows400)
        RegisterEventHooks(r.kind, r.kind == 1 ? kRoom : -1, r.number, *r.hooks);
}
