#include "demodata/DemoShop.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "fixtures/RoomPackWriter.h"

#include <string>

namespace demodata {

using namespace fixtures;

namespace {

// The shop's scripted menu: frames (counted from the room's first frame),
// trigger bits, direction bits. Down twice to the items, into the list,
// item 3's dialog, buy; back to the menu, down to the techniques,
// technique 18's dialog, try.
constexpr char kShopInput[] = "60 0 4, 70 0 4, 80 10 0, 140 10 0, 160 0 1, 170 10 0, 220 20 0, 260 0 4, "
                              "270 10 0, 330 10 0, 350 0 2, 360 10 0";

} // namespace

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
    return {{kShopRoomPath, ShopRoomPack()}, {kShopSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
