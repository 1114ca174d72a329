/*
 * Builds the files that put the em0500 fight in the demo game folder: the room, the packs of its
 * machines and props, the grab scene's event and the settings text. The builders return bytes or
 * text, and DemoEm0500RoomFiles pairs each result with its path. The two props share one builder,
 * and the room pack takes its placements from a list in which the boss has to come first. The
 * scripted strikes, the pad's answers and the scene take their frames and places from the header's
 * constants, so a change there moves them together.
 */
#include "demodata/DemoEm0500Room.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEm0500.h"
#include "demodata/DemoEventActors.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EventWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/motion/Gm0523Packs.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace demodata {
namespace {

using namespace fixtures;

ObiRecordSpec Placed(std::uint32_t id, int number, const float at[3])
{
    // Fields not set here keep the defaults of ObiRecordSpec.
    ObiRecordSpec r;
    r.id = id;
    r.number = number;
    for (int i = 0; i < 3; ++i)
        r.position[i] = at[i];
    return r;
}

// A still motion of the machine: its root held where it stands.
Bytes StillMotion(int frames = kGm0523MotionFrames)
{
    MotSpec spec;
    // The length is held in 16 bits, so `frames` must lie in 0 to 65535.
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.curves = {MotConstCurve(-1, 0, 0.0f), MotConstCurve(-1, 1, 0.0f), MotConstCurve(-1, 2, 0.0f)};
    return WriteMot(spec);
}

// A prop's pack: its box, its still motions and, for the numbers in
// `offering`, a motion of kLinkedPropOfferFrames whose sequence raises
// flag A bit 2 (the counter's offer) but for kLinkedPropOfferFrom frames at
// each end; the others' sequences are empty. Every sequence also raises
// the flag A bits `bitsA` over its whole motion and, with `frameEvent`,
// fires a frame event (table 0, entry 0) at frame 1.
Bytes LinkedPropPack(const char* tag, std::uint32_t argb, std::initializer_list<int> motions,
                     std::initializer_list<int> sequences, std::initializer_list<int> offering,
                     std::uint32_t bitsA = 0, bool frameEvent = false)
{
    // One buffer serves for each member's name in turn. Tag and suffix must fit in 39 characters,
    // as snprintf cuts off the rest.
    char name[40];
    std::snprintf(name, sizeof name, "%s.wmb", tag);
    std::vector<DatMember> members = {{name, "wmb", OneBoxModel(tag, kLinkedPropHalf)}};
    std::snprintf(name, sizeof name, "%s.wtb", tag);
    members.push_back({name, "wtb", SolidTexture(argb)});
    for (int n : motions) {
        // An offering motion lasts 300 frames instead of 60, since its offer runs to frame 295.
        // The sequences repeat this test so that both files of a number agree on the length.
        bool offers = false;
        for (int o : offering)
            offers = offers || o == n;
        std::snprintf(name, sizeof name, "%s_%03x.mot", tag, static_cast<unsigned>(n));
        members.push_back({name, "mot", StillMotion(offers ? kLinkedPropOfferFrames : kGm0523MotionFrames)});
    }
    for (int n : sequences) {
        SeqSpec seq;
        bool offers = false;
        for (int o : offering)
            offers = offers || o == n;
        // Events and windows are added independently, so one sequence can hold all three kinds;
        // with none of them it is still written, empty.
        if (frameEvent)
            seq.events.push_back({1.0f, 0, 0});
        if (bitsA != 0)
            seq.flagWindows.push_back(
                {0.0f, static_cast<float>(offers ? kLinkedPropOfferFrames : kGm0523MotionFrames), bitsA, 0});
        // For gm050b's 008 the offer runs from frame 5 to 295 (300 - 5). Bit 2 counts from the
        // top: 0x80000000 >> 2 is 0x20000000.
        for (int o : offering)
            if (o == n)
                seq.flagWindows.push_back({static_cast<float>(kLinkedPropOfferFrom),
                                           static_cast<float>(kLinkedPropOfferFrames - kLinkedPropOfferFrom),
                                           0x80000000u >> 2, 0});
        std::snprintf(name, sizeof name, "%s_%03x_0.seq", tag, static_cast<unsigned>(n));
        members.push_back({name, "seq", WriteSeq(seq)});
    }
    return BuildDat(members);
}

} // namespace

Bytes Gm050bPack(std::uint32_t seqBitsA, bool frameEvents)
{
    // 0x008 has to stand in all three lists: the first writes its motion, the second its sequence,
    // and the third lengthens the motion and adds the offer. A number missing from the second
    // list, such as 0x002, gets a motion without a sequence.
    return LinkedPropPack("gm050b", kGm050bArgb, {0x001, 0x002, 0x003, 0x004, 0x005, 0x006, 0x007, 0x008, 0x00a, 0x00b, 0x00c},
                          {0x001, 0x007, 0x008, 0x00b}, {0x008}, seqBitsA, frameEvents);
}

Bytes Gm050ePack(bool frameEvents)
{
    // The one sequence here is also the offering one, so `frameEvents` changes that file alone.
    return LinkedPropPack("gm050e", kGm050eArgb, {0x000, 0x001, 0x002, 0x003, 0x004, 0x006, 0x007}, {0x002}, {0x002}, 0,
                          frameEvents);
}

Bytes Es010cPack()
{
    return BuildDat({{"es010c.wmb", "wmb", OneBoxModel("es010c_body", 0.1f)},
                     {"es010c.wtb", "wtb", SolidTexture(kEs010cArgb)}});
}

Bytes Em0500GrabEvent()
{
    // The field of view is 50 degrees in radians (50 * pi / 180).
    constexpr float kFov = 0.87266463f, kPi = 3.14159265f;
    EventSpec spec;
    spec.settings.frameRate = 60;
    EventCameraEntry fixed;
    fixed.type = 2;
    fixed.length = static_cast<std::uint16_t>(kEm0500RoomGrabEventFrames);
    // The eye comes first, then the point it looks at. Along z the eye is at 247.263, the launch
    // point at 251.263 and the boss at 253.263, so the launch lies between the eye and the boss.
    fixed.points = {kEm0500RoomLaunchAt[0], kEm0500RoomLaunchAt[1] + 1.0f, kEm0500RoomLaunchAt[2] - 4.0f,
                    kEm0500RoomGrabAt[0],   kEm0500RoomGrabAt[1],          kEm0500RoomGrabAt[2],
                    0.0f,                   kFov};
    spec.cutSet.cells = {{{fixed}}};
    // The actor's take and the move record share this mark, so both put the boss in the same
    // place; the turn of pi faces it back along -z.
    const cDemoMark mark = {kEm0500RoomGrabAt[0], kEm0500RoomGrabAt[1], kEm0500RoomGrabAt[2], kPi};
    EventActorSpec boss;
    boss.id = static_cast<std::int32_t>(kRoomEm0500);
    boss.cuts = {{DemoEventStillTake(mark, kEm0500RoomGrabEventFrames)}};
    spec.actors = {boss};
    EventTrackSpec moves;
    moves.slot = 0;
    moves.records = {DemoEventPlaceAt(boss.id, mark)};
    spec.tracks = {moves};
    return WriteEvent(spec).bytes;
}

std::vector<ObiRecordSpec> Em0500RoomPlacements()
{
    // The boss must stay first, because Em0500RoomPack leaves it out by erasing the first record.
    return {Placed(kRoomEm0500, 0, kEm0500RoomBossAt), Placed(kRoomGm0520, 0, kEm0500RoomBridgeAt),
            Placed(kRoomGm0523, kRoomGm0523Number, kEm0500RoomArenaAt)};
}

Bytes Em0500RoomPack(bool withBoss)
{
    RoomPackSpec spec;
    spec.room = kEm0500Room;
    std::vector<ObiRecordSpec> placed = Em0500RoomPlacements();
    if (!withBoss)
        placed.erase(placed.begin());
    spec.obi = BuildObi(placed);
    // The members, the region and the restart point all take their number from kEm0500Room. The
    // path kEm0500RoomPath spells the number out separately and has to change with it.
    spec.others = {RoomMember(kEm0500Room, "rma", BuildRma({RmaRegion{kEm0500Room, 0, BoxRoomSpan()}})),
                   RoomMember(kEm0500Room, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kEm0500Room, "col", BoxRoomCollision()),
                   RoomMember(kEm0500Room, "rsp",
                              BuildRestartPoints({{kEm0500RoomRestartPoint, kEm0500Room, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}}))};
    return BuildRoomPack(spec);
}

Bytes Gm0520Pack()
{
    return BuildDat({{"gm0520.wmb", "wmb", OneBoxModel("gm0520_body", kGm0520Half, kGm0520Half)},
                     {"gm0520.wtb", "wtb", SolidTexture(kGm0520Argb)}});
}

Bytes Gm0523Pack()
{
    std::vector<DatMember> members = {{"gm0523.wmb", "wmb", OneBoxModel("gm0523_slab", kGm0523Half, -kGm0523Half)},
                                      {"gm0523.wtb", "wtb", SolidTexture(kGm0523Argb)}};
    // The returned list is not used again, so its members are moved and not copied.
    for (DatMember& m : Gm0523MotionMembers(StillMotion(), WriteSeq(SeqSpec{})))
        members.push_back(std::move(m));
    return BuildDat(members);
}

std::string Em0500RoomSettingsText()
{
    // The whole text has to fit here. It holds 9 strikes and 71 presses (3 answers to each strike
    // and two spans of 22), well under 2000 characters.
    char text[4096];
    // The room number is split in two: 0x530 gives stage 5 and room 30. These and the boss's id
    // are written in hex, the action in decimal.
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_BOSS] %x\n[DEV_BOSS_ACTION] %d\n[DEV_ATTACK]",
                          (kEm0500Room >> 8) & 0xf, kEm0500Room & 0xff, kRoomEm0500, kEm0500RoomFirstAction);
    // n is the length so far, so each append starts on the last terminating zero and is told the
    // room left.
    const auto more = [&] { return sizeof text - static_cast<std::size_t>(n); };
    // Filter 1: the enemies' hurt volumes, as the player's strikes reach them.
    const char* sep = "";
    // The separator is empty before the first entry and a comma afterwards, so the list has none
    // at its end. The first entry reads "800 11 100000 0 3 0 60 1".
    const auto strike = [&](int frame) {
        n += std::snprintf(text + n, more(), "%s %d %d %d %g %g %g %g 1", sep, frame, kEm0500RoomStrikeType,
                           kEm0500RoomStrikePower, static_cast<double>(kEm0500RoomStrikeAt[0]),
                           static_cast<double>(kEm0500RoomStrikeAt[1]), static_cast<double>(kEm0500RoomStrikeAt[2]),
                           static_cast<double>(kEm0500RoomStrikeRadius));
        sep = ",";
    };
    for (int frame : kEm0500RoomStrikes)
        strike(frame);
    for (int frame : kEm0500RoomGrabStrikes)
        strike(frame);
    // Y and B pressed together answer the prompts: the finisher's after each
    // strike, then the props' counters through the spans of events C and B.
    constexpr unsigned kAnswerBits = 0x80u | 0x20u;
    n += std::snprintf(text + n, more(), "\n[DEV_PAD]");
    const char* comma = "";
    const auto press = [&](int frame) {
        n += std::snprintf(text + n, more(), "%s %d 3 %x 0 0", comma, frame, kAnswerBits);
        comma = ",";
    };
    // The strike at frame 800 is answered at 806, 818 and 830.
    const auto answer = [&](int strike) {
        for (int k = 0; k < kEm0500RoomAnswers; ++k)
            press(strike + kEm0500RoomAnswerAfter + k * kEm0500RoomAnswerEvery);
    };
    for (int strike : kEm0500RoomStrikes)
        answer(strike);
    // Event C's presses run from 3100 to 3940 and event B's from 7700 to 8540, 21 steps of 40. The
    // list is grouped by purpose, not sorted by frame: after 4924 it goes back to 3100.
    for (int from : {kEm0500RoomCounterCFrom, kEm0500RoomCounterBFrom})
        for (int k = 0; k < kEm0500RoomCounterPresses; ++k)
            press(from + k * kEm0500RoomCounterEvery);
    for (int strike : kEm0500RoomGrabStrikes)
        answer(strike);
    std::snprintf(text + n, more(), "\n");
    return text;
}

std::vector<cGameFile> DemoEm0500RoomFiles()
{
    // The text is kept in a variable because the begin and end used below must belong to the same
    // string.
    const std::string settings = Em0500RoomSettingsText();
    return {{kEm0500RoomPath, Em0500RoomPack()},
            {kGm0520PackPath, Gm0520Pack()},
            {kGm0523PackPath, Gm0523Pack()},
            {kGm050bPackPath, Gm050bPack()},
            {kGm050ePackPath, Gm050ePack()},
            {kEs010cPackPath, Es010cPack()},
            {kEm0500GrabEventPath, Em0500GrabEvent()},
            {kEm0500PackPath, Em0500PairedPack()},
            {kEm0500RoomSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
