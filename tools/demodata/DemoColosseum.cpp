#include "demodata/DemoColosseum.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEm0100.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace demodata {

using namespace fixtures;

namespace {

constexpr float kColosseumArm = 20.0f, kColosseumArea = 40.0f;
// The deck the boss's final phase puts the player on: 40 units square round
// the point in front of the platform the room makes at (0, 150, 150).
constexpr float kDeckHeight = 168.0f, kDeckZ = 228.0f, kDeckHalf = 20.0f;

std::vector<std::array<D3DXVECTOR3, 3>> DeckTriangles()
{
    const D3DXVECTOR3 a(-kDeckHalf, kDeckHeight, kDeckZ - kDeckHalf), b(kDeckHalf, kDeckHeight, kDeckZ - kDeckHalf),
        c(-kDeckHalf, kDeckHeight, kDeckZ + kDeckHalf), d(kDeckHalf, kDeckHeight, kDeckZ + kDeckHalf);
    return {{a, b, c}, {d, c, b}};
}

// The zone's six posts gm0138 (entries 0-5) on a ring round the arena's
// middle.
std::vector<ObiRecordSpec> Posts()
{
    constexpr float kRing = 30.0f;
    std::vector<ObiRecordSpec> posts;
    for (int n = 0; n < 6; ++n) {
        ObiRecordSpec post;
        post.id = kColosseumPostId;
        post.number = n;
        const float a = static_cast<float>(n) * (2.0f * 3.14159265f / 6.0f);
        post.position[0] = kRing * std::sin(a);
        post.position[2] = kRing * std::cos(a);
        posts.push_back(post);
    }
    return posts;
}

// A piece's pack: the demo figure and its texture.
cGameFile PiecePack(const char* path, const std::string& tag)
{
    return {path, BuildDat({{tag + ".wmb", "wmb", ModelImage()}, {tag + ".wtb", "wtb", TextureImage()}})};
}

std::string OfferSettingsText()
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "[INIT_STAGE] 1\n[INIT_ROOM] %x\n[PHASE] 2\n[DIFFICULTY] 4\n[DEV_PRELOAD] 150 50136 60066\n"
                  "[DEV_HIT] %d 149999 %x\n",
                  kColosseumRoom & 0xff, kColosseumHitFrame, static_cast<unsigned>(kColosseumBossId));
    return text;
}

std::string FinalSettingsText()
{
    // The pad script holds at most 64 steps.
    std::string pad = "[DEV_PAD] ";
    char step[32];
    for (int n = 0; n < 63; ++n) {
        std::snprintf(step, sizeof step, "%s%d 2 a0 0 0", n == 0 ? "" : ", ",
                      kColosseumPressFrom + n * kColosseumPressStep);
        pad += step;
    }
    return OfferSettingsText() + pad + "\n";
}

} // namespace

Bytes ColosseumRoomPack()
{
    RoomPackSpec spec;
    spec.room = kColosseumRoom;
    EtbEntrySpec em0100;
    em0100.objectId = kColosseumBossId;
    spec.etb = BuildEtb({SingleEntrySet(0, TriggerSphere(D3DXVECTOR3(0, 0, 0), kColosseumArea),
                                        TriggerSphere(D3DXVECTOR3(0, 0, 0), kColosseumArm),
                                        D3DXVECTOR3(0.0f, 0.0f, 10.0f), em0100)});
    const float h = kBattleHalfSize;
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    std::vector<RestartPointSpec> points;
    for (int n = 0; n < 3; ++n)
        points.push_back({n, kColosseumRoom, {0.0f, 0.0f, -5.0f * static_cast<float>(n)}});
    spec.obi = BuildObi(Posts());
    spec.others = {RoomMember(kColosseumRoom, "rma", BuildRma({RmaRegion{kColosseumRoom, 0, TriggerPrism(c, -10.0f, 10.0f)}})),
                   RoomMember(kColosseumRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kColosseumRoom, "col", BattleFloorCollision(DeckTriangles())),
                   RoomMember(kColosseumRoom, "rsp", BuildRestartPoints(points))};
    return BuildRoomPack(spec);
}

std::vector<cGameFile> DemoColosseumFiles()
{
    const std::string offer = OfferSettingsText(), finalBlow = FinalSettingsText();
    return {{kColosseumRoomPath, ColosseumRoomPack()},
            {kColosseumOfferSettingsName, Bytes(offer.begin(), offer.end())},
            {kColosseumFinalSettingsName, Bytes(finalBlow.begin(), finalBlow.end())},
            {kColosseumBossPath, Em0100Pack()},
            {kColosseumHeadAPath, Em0102Pack()},
            {kColosseumHeadBPath, Em0103Pack()},
            {kEm0101PackPath, Em0101Pack()},
            {kEm0104PackPath, Em0104Pack()},
            {kEm0107PackPath, Em0107Pack()},
            {kEm0105PackPath, Em0105Pack()},
            {kEm0106PackPath, Em0106Pack()},
            PiecePack(kColosseumPropPath, "et0066"),
            {kColosseumPlatformPath,
             BuildDat({{"gm0136.wmb", "wmb", ModelImage()}, {"gm0136.wtb", "wtb", TextureImage()}})},
            PiecePack(kColosseumPostPath, "gm0138"),
            {kColosseumDebrisPaths[0], DebrisPack("gm0135")},
            {kColosseumDebrisPaths[1], DebrisPack("gm013c")},
            {kColosseumDebrisPaths[2], DebrisPack("gm013d")}};
}

} // namespace demodata
