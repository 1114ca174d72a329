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

namespace demodata {
namespace pickup_demo {

constexpr float kRoomFloor = -10.0f, kRoomCeiling = 10.0f;
constexpr int kStillFrames = 30;
// The cues the weapon plays itself: the landing and the vanish.
constexpr std::uint32_t kWeaponCues[] = {0, 50};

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

fixtures::Bytes StillMotion(bool loop)
{
    fixtures::MotSpec spec;
    spec.flags = loop ? MotLayout::kFlagLoop : 0;
    spec.frameCount = kStillFrames;
    return fixtures::WriteMot(spec);
}

fixtures::TriggerVolumeSpec RoomSpan()
{
    const float h = kBattleHalfSize;
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    return fixtures::TriggerPrism(c, kRoomFloor, kRoomCeiling);
}

} // namespace pickup_demo

fixtures::Bytes PickupWeaponPack(const fixtures::Bytes& textures)
{
    std::vector<cWeaponMesh> pieces;
    for (int i = 0; i < 2; ++i)
        pieces.push_back({i + 1, {kPickupWeaponPieces[i][0], kPickupWeaponPieces[i][1], kPickupWeaponPieces[i][2]}});
    std::vector<fixtures::DatMember> members{{"wp0101.wmb", "wmb", WeaponPiecesModel(3, pieces, kPickupWeaponHalf)},
                                             {"wp0101.wtb", "wtb", textures}};
    if (fixtures::Bytes cues = DemoSwishCueTable("wp0101", {std::begin(pickup_demo::kWeaponCues),
                                                             std::end(pickup_demo::kWeaponCues)});
        !cues.empty())
        members.push_back({"wp0101.sdx", "sdx", std::move(cues)});
    return fixtures::BuildDat(members);
}

fixtures::Bytes PickupHolderPack()
{
    std::vector<fixtures::DatMember> members;
    char name[32];
    for (const pickup_demo::cWeaponMotion& m : pickup_demo::kWeaponMotions) {
        std::snprintf(name, sizeof name, "wp0101_%s.mot", m.number);
        members.push_back({name, "mot", pickup_demo::StillMotion(m.loop)});
        for (int s : m.sequences) {
            if (s < 0)
                continue;
            std::snprintf(name, sizeof name, "wp0101_%s_%d.seq", m.number, s);
            members.push_back({name, "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
        }
    }
    members.push_back({"wp0101.eff", "eff",
                       WeaponBank({std::begin(kPickupWeaponEffects), std::end(kPickupWeaponEffects)})});
    for (fixtures::DatMember& m : BorrowedWeaponMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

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
    fixtures::ObiRecordSpec weapon;
    weapon.id = kPickupWeaponId;
    weapon.number = 1;
    weapon.variant = kPickupLyingVariant;
    for (int i = 0; i < 3; ++i)
        weapon.position[i] = kPickupWeaponAt[i];
    fixtures::RoomPackSpec spec;
    spec.room = kPickupRoom;
    spec.obi = fixtures::BuildObi({weapon});
    spec.others = {
        fixtures::RoomMember(kPickupRoom, "rma",
                             fixtures::BuildRma({fixtures::RmaRegion{kPickupRoom, 0, pickup_demo::RoomSpan()}})),
        fixtures::RoomMember(kPickupRoom, "ctx", fixtures::BuildCtx({TextureImage()})),
        fixtures::RoomMember(kPickupRoom, "col", BattleFloorCollision())};
    return fixtures::BuildRoomPack(spec);
}

std::string PickupSettingsText()
{
    char text[64];
    std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n", (kPickupRoom >> 8) & 0xf, kPickupRoom & 0xff);
    return text;
}

std::vector<cGameFile> DemoPickupWeaponFiles()
{
    const std::string settings = PickupSettingsText();
    return {{kPickupRoomPath, PickupRoomPack()},
            {kPickupWeaponPath, PickupWeaponPack(TextureImage())},
            {kPickupHolderPath, PickupHolderPack()},
            {kPickupSettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
