#include "demodata/DemoShop.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoMessages.h"
#include "fixtures/MesWriter.h"
#include "fixtures/RoomPackWriter.h"

#include <string>

namespace demodata {

using namespace fixtures;

namespace {

// The shop's scripted menu: frames (counted from the room's first frame),
// trigger bits, direction bits. Decide on the arrival's unlock notice (it
// takes a press once it has shown for 60 frames, from about frame 20);
// down twice to the items, into the list, item 3's dialog, buy; back to
// the menu, down to the techniques, technique 18's dialog, try.
constexpr char kShopInput[] = "150 10 0, 210 0 4, 220 0 4, 230 10 0, 290 10 0, 310 0 1, 320 10 0, 370 20 0, "
                              "410 0 4, 420 10 0, 480 10 0, 500 0 2, 510 10 0";

// The offer panel's descriptions by message index (the room's text file):
// the items' 0x8e-0xa1, the other entries' 0xa3-0xaa.
struct cShopText {
    int index;
    const char* text;
};
constexpr cShopText kShopTexts[] = {
    {0x8e, "A strong tonic: restores half of your vitality."},
    {0x8f, "A sharp draught: the gauge fills at once."},
    {0x90, "A small tonic: restores a little vitality."},
    {0x91, "A bitter root: cures what ails you."},
    {0x92, "A full tonic: restores all of your vitality."},
    {0x93, "A charm that wakes you once when you fall."},
    {0x94, "A mild draught: the gauge fills a little."},
    {0x95, "A gem that lengthens the vitality gauge."},
    {0x96, "A gem that lengthens the gauge."},
    {0x97, "A heavy charm: foes strike harder, and so do you."},
    {0x98, "A light charm: the timer runs slower."},
    {0x9b, "A lucky coin: more currency from each battle."},
    {0x9c, "A smoke jar: foes lose sight of you for a while."},
    {0x9d, "A red key for the sealed doors."},
    {0x9e, "A blue key for the sealed doors."},
    {0x9f, "A green key for the sealed doors."},
    {0xa0, "A white key for the sealed doors."},
    {0xa1, "A black key for the sealed doors."},
    {0xa3, "A costume for the gallery."},
    {0xa4, "A second costume for the gallery."},
    {0xa5, "A third costume for the gallery."},
    {0xa6, "Pictures for the gallery."},
    {0xa7, "Songs for the jukebox."},
    {0xa8, "Films for the theatre."},
    {0xa9, "A harder arena."},
    {0xaa, "The last arena."},
};
constexpr int kShopTextCount = 0xab;

} // namespace

Bytes DemoShopMes()
{
    MesSpec spec;
    spec.designSize = spec.lineHeight = static_cast<std::uint32_t>(kMessFontPixels);
    spec.texts.assign(kShopTextCount, MesCodes(" "));
    for (const cShopText& t : kShopTexts)
        spec.texts[static_cast<std::size_t>(t.index)] = MesCodes(t.text);
    return BuildMes(spec);
}

Bytes ShopRoomPack()
{
    RoomPackSpec spec;
    spec.room = kShopRoom;
    const float h = kBattleHalfSize;
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    spec.others = {RoomMember(kShopRoom, "rma", BuildRma({RmaRegion{kShopRoom, 0, TriggerPrism(c, -200.0f, 10.0f)}})),
                   RoomMember(kShopRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kShopRoom, "col", BattleFloorCollision())};
    return BuildRoomPack(spec);
}

std::vector<cGameFile> DemoShopFiles()
{
    const std::string settings =
        std::string("[INIT_STAGE] f\n[INIT_ROOM] 0\n[DEV_MONEY] 5000\n[DEV_SHOP_INPUT] ") + kShopInput + "\n";
    // The chapter menu room with chapter 2 cleared: its extended menu, whose
    // first entry is SHOP.
    const std::string menu = "[INIT_STAGE] a\n[INIT_ROOM] 10\n[DEV_CHAPTER_CLEARED] 2\n[DEV_MONEY] 5000\n";
    return {{kShopRoomPath, ShopRoomPack()},
            {kShopMessPath, DemoShopMes()},
            {kShopSettingsName, Bytes(settings.begin(), settings.end())},
            {kShopMenuSettingsName, Bytes(menu.begin(), menu.end())}};
}

} // namespace demodata
