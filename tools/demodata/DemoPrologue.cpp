/*
 * Builds the game files for the prologue demo: one packed room and two settings texts that start
 * in it. PrologueRoomPack gathers the floor, the foe's set and the trigger volumes into a single
 * pack, all centred on the origin and sized from the same half width. The settings are plain key
 * lines, one text with a scripted pad and the other with a scheduled hit, and DemoPrologueFiles
 * pairs each result with its path.
 */
#include "demodata/DemoPrologue.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "fixtures/ColWriter.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <cstdio>

namespace demodata {

using namespace fixtures;

namespace {

constexpr std::uint32_t kPrologueEm0000 = 0x20000;
constexpr std::uint16_t kPrologueAreaFlag = 1;
// The floor and the set's reach take in the lift-up's place (-9.1, 33.45).
constexpr float kPrologueHalf = 50.0f;
constexpr float kPrologueReach = 60.0f;

Bytes PrologueFloor()
{
    ColBlockSpec floor;
    // The quad is given by its low corner and its sizes, so it runs from -50 to 50 on x and z at
    // height 0.
    AddColFloorQuad(floor, D3DXVECTOR3(-kPrologueHalf, 0.0f, -kPrologueHalf), 2.0f * kPrologueHalf,
                    2.0f * kPrologueHalf);
    return BuildColContainer({BuildColBlock(floor)});
}

} // namespace

Bytes PrologueRoomPack()
{
    RoomPackSpec spec;
    spec.room = kPrologueRoom;
    // Volumes round the start: the set arms as soon as it is enabled.
    const TriggerVolumeSpec round = TriggerCylinder(D3DXVECTOR3(0.0f, 0.0f, 0.0f), kPrologueReach, -50.0f, 50.0f);
    EtbEntrySpec foe;
    foe.variant = 1;
    foe.count = 1;
    spec.etb = BuildEtb({SingleEntrySet(0, round, round, D3DXVECTOR3(0.0f, 0.0f, kPrologueFoeZ), foe)});
    const float h = kPrologueHalf;
    // The corners go round the square in order, (-50, -50), (50, -50), (50, 50), (-50, 50);
    // swapping two neighbours would make the outline cross itself.
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    const std::vector<ScaArea> areas = {
        {kPrologueAreaFlag, kPrologueAreaFlag, 0, TriggerCylinder(D3DXVECTOR3(0.0f, 0.0f, 0.0f), h, -10.0f, 10.0f)}};
    spec.others = {RoomMember(kPrologueRoom, "rma", BuildRma({RmaRegion{kPrologueRoom, 0, TriggerPrism(c, -10.0f, 10.0f)}})),
                   RoomMember(kPrologueRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kPrologueRoom, "col", PrologueFloor()),
                   RoomMember(kPrologueRoom, "sca", BuildSca(areas))};
    return BuildRoomPack(spec);
}

std::string PrologueSettingsText(int phase, bool felled)
{
    char text[160];
    // Room 0x1c0 splits into stage 1 and room c0, both written in hex, while the phase is decimal.
    // The returned length is where the optional hit line goes on.
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[PHASE] %d\n",
                          (kPrologueRoom >> 8) & 0xf, kPrologueRoom & 0xff, phase);
    if (felled)
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "[DEV_HIT] %d 100000 %x\n",
                      kPrologueHitFrame, kPrologueEm0000);
    return text;
}

std::string PrologueTutorialPadText()
{
    std::string text = "[DEV_NO_STRIKES] 1\n[DEV_PAD]";
    char step[40];
    auto add = [&](int frame, unsigned bits) {
        // The first step follows the key's closing bracket without a comma and the later ones get
        // one: " 100 1 80 0 0, 114 1 80 0 0". The test must come before the append, as it looks at
        // the text's last character.
        std::snprintf(step, sizeof step, "%s %d 1 %x 0 0", text.back() == ']' ? "" : ",", frame, bits);
        text += step;
    };
    for (int i = 0; i < kPrologueHandPresses; ++i)
        add(kPrologueHandFrom + i * kProloguePressStride, kPrologueHandBit);
    add(kPrologueCloseFrames[0], kPrologueMenuBit);
    for (int i = 0; i < kPrologueFootPresses; ++i)
        add(kPrologueFootFrom + i * kProloguePressStride, kPrologueFootBit);
    add(kPrologueCloseFrames[1], kPrologueMenuBit);
    return text + "\n";
}

std::vector<cGameFile> DemoPrologueFiles()
{
    const std::string drill = PrologueSettingsText(0, false) + PrologueTutorialPadText();
    const std::string leave = PrologueSettingsText(2, true);
    return {{kPrologueRoomPath, PrologueRoomPack()},
            {kPrologueSettingsName, Bytes(drill.begin(), drill.end())},
            {kPrologueLeaveSettingsName, Bytes(leave.begin(), leave.end())}};
}

} // namespace demodata
