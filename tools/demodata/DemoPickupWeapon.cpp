/*
 * Builds the files of two demos in which an enemy weapon lies in a room: wp0101, whose model and
 * motions are split over two packs, and wp0170, which has everything in one. A pack is gathered as
 * a list of named members and then encoded in one go. The two file list functions at the top join
 * a room pack, the weapon's packs and a settings text under their paths. Room and settings come
 * from shared functions that take the room number, so the demos differ there by their arguments
 * alone.
 */
#include "demodata/DemoPickupWeapon.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBorrowedMotions.h"
#include "demodata/DemoData.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace demodata {
namespace pickup_demo {

// The heights between which the room's region reaches, well above and below a weapon lying at
// height 0.
constexpr float kRoomFloor = -10.0f, kRoomCeiling = 10.0f;
constexpr int kStillFrames = 30;
// The cues the weapon plays itself: the landing and the vanish.
constexpr std::uint32_t kWeaponCues[] = {0, 50};

// One row of the motion table. PickupHolderPack turns it into one motion file and a sequence file
// for each entry of sequences that is not negative.
struct cWeaponMotion {
    const char* number;
    bool loop;
    // The enemy holders' sequences of the motion ("_N.seq"), -1 for none.
    int sequences[2];
};

// Lying, idle, the player's grips (take, hold, the grip poses) and the
// enemy holders' types.
constexpr cWeaponMotion kWeaponMotions[] = {
    {"902", true, {-1, -1}}, {"000", true, {-1, -1}}, {"900", false, {-1, -1}}, {"901", true, {-1, -1}},
    {"903", false, {-1, -1}}, {"910", false, {-1, -1}}, {"911", false, {-1, -1}}, {"912", false, {-1, -1}},
    {"913", false, {-1, -1}}, {"914", false, {-1, -1}}, {"915", false, {-1, -1}}, {"916", false, {-1, -1}},
    {"917", false, {-1, -1}}, {"918", false, {-1, -1}}, {"919", false, {-1, -1}}, {"050", false, {-1, -1}},
    {"051", false, {0, -1}},  {"053", false, {-1, -1}}, {"065", false, {0, 1}},   {"070", false, {-1, -1}},
    {"071", false, {-1, -1}}, {"072", false, {-1, -1}}, {"069", false, {1, -1}},  {"001", false, {0, 1}},
    {"002", false, {-1, -1}}, {"302", false, {-1, -1}}, {"303", false, {-1, -1}}, {"202", false, {-1, -1}},
    {"203", false, {-1, -1}}, {"090", false, {-1, -1}},
};

// Just the loop flag and the length are set, and no movement is described, so the same function
// serves for any motion whose name and duration are what matters.
fixtures::Bytes StillMotion(bool loop)
{
    fixtures::MotSpec spec;
    spec.flags = loop ? MotLayout::kFlagLoop : 0;
    spec.frameCount = kStillFrames;
    return fixtures::WriteMot(spec);
}

// wp0170's own motions: lying 802 and the second motions 803 and 804
// loop; the take, the grips and the 29 variants play once.
constexpr const char* kWp0170Loops[] = {"802", "803", "800", "801"};
// These are written without the loop flag; the list a number stands in is what decides it.
constexpr const char* kWp0170Once[] = {"000", "804", "805", "001", "002", "003", "004", "005", "006",
                                       "8b0", "8b1", "8b2", "8b3", "8b4", "8b5", "8b6", "8b7", "8b8",
                                       "8b9", "8ba", "8bb", "8c0", "8c1", "8c2", "8c3", "8c4", "8c5",
                                       "8c6", "8c7", "8c8", "8c9", "8ca", "8cb"};
// The cues it plays: the landing, the player's strike and the vanish.
constexpr std::uint32_t kWp0170Cues[] = {0, 5, 50};
// Its bank: the player's strings (0-5, the hold's 12) and its own lying,
// vanish and break (9-11).
constexpr int kWp0170Effects[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12};

// The corners go round the square in order, so neighbours in the array share an edge. The prism
// covers the battle floor from -10 to 10 in height.
fixtures::TriggerVolumeSpec RoomSpan()
{
    const float h = kBattleHalfSize;
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    return fixtures::TriggerPrism(c, kRoomFloor, kRoomCeiling);
}

} // namespace pickup_demo

// Holds the model, the textures and, if there is one, the cue table. The motions are in
// PickupHolderPack, so the weapon needs both files.
fixtures::Bytes PickupWeaponPack(const fixtures::Bytes& textures)
{
    std::vector<cWeaponMesh> pieces;
    // Box i belongs to bone i + 1, as bone 0 carries no box.
    for (int i = 0; i < 2; ++i)
        pieces.push_back({i + 1, {kPickupWeaponPieces[i][0], kPickupWeaponPieces[i][1], kPickupWeaponPieces[i][2]}});
    std::vector<fixtures::DatMember> members{{"wp0101.wmb", "wmb", WeaponPiecesModel(3, pieces, kPickupWeaponHalf)},
                                             {"wp0101.wtb", "wtb", textures}};
    // An empty cue table leaves the member out instead of adding one without content.
    if (fixtures::Bytes cues = DemoSwishCueTable("wp0101", {std::begin(pickup_demo::kWeaponCues),
                                                             std::end(pickup_demo::kWeaponCues)});
        !cues.empty())
        members.push_back({"wp0101.sdx", "sdx", std::move(cues)});
    return fixtures::BuildDat(members);
}

// The members carry the wp0101 name although the pack is written under the path of wp012e.
fixtures::Bytes PickupHolderPack()
{
    std::vector<fixtures::DatMember> members;
    char name[32];
    for (const pickup_demo::cWeaponMotion& m : pickup_demo::kWeaponMotions) {
        // The longest name made here, such as wp0101_065_1.seq, has 16 characters and fits the
        // buffer with room to spare.
        std::snprintf(name, sizeof name, "wp0101_%s.mot", m.number);
        members.push_back({name, "mot", pickup_demo::StillMotion(m.loop)});
        // Row 065 with {0, 1} adds the files _0.seq and _1.seq, row 051 with {0, -1} adds just
        // _0.seq, and a row with two -1 adds none.
        for (int s : m.sequences) {
            if (s < 0)
                continue;
            std::snprintf(name, sizeof name, "wp0101_%s_%d.seq", m.number, s);
            members.push_back({name, "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
        }
    }
    members.push_back({"wp0101.eff", "eff",
                       WeaponBank({std::begin(kPickupWeaponEffects), std::end(kPickupWeaponEffects)})});
    // The borrowed motions follow the demo's own members and are moved over, as the list they come
    // in is not used again.
    for (fixtures::DatMember& m : BorrowedWeaponMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

// The same boxes as wp0101, but with the bank and the motions in the weapon's own file, so no
// second pack goes with it.
fixtures::Bytes PickupWp0170Pack(const fixtures::Bytes& textures)
{
    std::vector<cWeaponMesh> pieces;
    for (int i = 0; i < 2; ++i)
        pieces.push_back({i + 1, {kPickupWeaponPieces[i][0], kPickupWeaponPieces[i][1], kPickupWeaponPieces[i][2]}});
    std::vector<fixtures::DatMember> members{{"wp0170.wmb", "wmb", WeaponPiecesModel(3, pieces, kPickupWeaponHalf)},
                                             {"wp0170.wtb", "wtb", textures}};
    if (fixtures::Bytes cues = DemoSwishCueTable("wp0170", {std::begin(pickup_demo::kWp0170Cues),
                                                             std::end(pickup_demo::kWp0170Cues)});
        !cues.empty())
        members.push_back({"wp0170.sdx", "sdx", std::move(cues)});
    members.push_back({"wp0170.eff", "eff",
                       WeaponBank({std::begin(pickup_demo::kWp0170Effects), std::end(pickup_demo::kWp0170Effects)})});
    // Both lists give the same still pose under different names; the flag passed is the one
    // difference between the two loops.
    for (const char* n : pickup_demo::kWp0170Loops)
        members.push_back({std::string("wp0170_") + n + ".mot", "mot", pickup_demo::StillMotion(true)});
    for (const char* n : pickup_demo::kWp0170Once)
        members.push_back({std::string("wp0170_") + n + ".mot", "mot", pickup_demo::StillMotion(false)});
    for (fixtures::DatMember& m : BorrowedWp0170Members())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

std::vector<cGameFile> DemoPickupWp0170Files()
{
    // The text is kept in a variable because the byte copy below needs a begin and an end of the
    // same string; two separate calls would give iterators of two different ones.
    const std::string settings = PickupSettingsTextOf(kPickupWp0170Room);
    return {{kPickupWp0170RoomPath, PickupRoomPackOf(kPickupWp0170Room, kPickupWp0170WeaponId)},
            {kPickupWp0170WeaponPath, PickupWp0170Pack(TextureImage())},
            {kPickupWp0170SettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

// Picks out of the borrowed player motions those of the pick-up and the spin. The test is on the
// start of the name, so members that differ after the motion number are taken together.
std::vector<fixtures::DatMember> PickupOwnMotionMembers()
{
    std::vector<fixtures::DatMember> members;
    for (fixtures::DatMember& m : BorrowedOwnMembers())
        if (m.name.starts_with("pl0010_00a") || m.name.starts_with("pl0010_00b") || m.name.starts_with("pl0010_064"))
            members.push_back(std::move(m));
    return members;
}

fixtures::Bytes PickupRoomPack()
{
    return PickupRoomPackOf(kPickupRoom, kPickupWeaponId);
}

// The room number goes into the pack, its region and the names of its members, so it is passed
// once and used throughout. Only the room and the weapon's id vary; the place, the floor and the
// texture are the same for both demos.
fixtures::Bytes PickupRoomPackOf(int room, std::uint32_t weaponId)
{
    fixtures::ObiRecordSpec weapon;
    weapon.id = weaponId;
    weapon.number = 1;
    // The value has just the top bit set, which makes it negative when read as a signed 32 bit
    // number.
    weapon.variant = kPickupLyingVariant;
    for (int i = 0; i < 3; ++i)
        weapon.position[i] = kPickupWeaponAt[i];
    fixtures::RoomPackSpec spec;
    spec.room = room;
    spec.obi = fixtures::BuildObi({weapon});
    // The region spans the whole battle floor, so the weapon at z = -3.8 is inside it.
    spec.others = {
        fixtures::RoomMember(room, "rma", fixtures::BuildRma({fixtures::RmaRegion{room, 0, pickup_demo::RoomSpan()}})),
        fixtures::RoomMember(room, "ctx", fixtures::BuildCtx({TextureImage()})),
        fixtures::RoomMember(room, "col", BattleFloorCollision())};
    return fixtures::BuildRoomPack(spec);
}

std::string PickupSettingsText()
{
    return PickupSettingsTextOf(kPickupRoom);
}

// Splits the room number into stage and room, both printed in hex: 0x170 gives stage 1 and room
// 70, 0x160 gives stage 1 and room 60. Bits above the lowest 12 are dropped.
std::string PickupSettingsTextOf(int room)
{
    char text[64];
    std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n", (room >> 8) & 0xf, room & 0xff);
    return text;
}

// The wp0101 demo's four files. The holder pack must go along with the weapon pack, since the
// motions are found in it alone.
std::vector<cGameFile> DemoPickupWeaponFiles()
{
    const std::string settings = PickupSettingsText();
    return {{kPickupRoomPath, PickupRoomPack()},
            {kPickupWeaponPath, PickupWeaponPack(TextureImage())},
            {kPickupHolderPath, PickupHolderPack()},
            {kPickupSettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
