#include "demodata/DemoOpening.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEvents.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/SevWriter.h"

namespace demodata {

using namespace fixtures;

std::vector<EtbSetSpec> OpeningSets()
{
    std::vector<EtbSetSpec> sets;
    for (int n : {0, 1}) {
        EtbSetSpec s;
        s.number = static_cast<std::uint16_t>(n);
        s.group = static_cast<std::uint16_t>(n);
        s.points = {{D3DXVECTOR3(6.0f, 0.0f, 6.0f), 0}};
        EtbEntrySpec soldiers;
        soldiers.variant = 1;
        soldiers.count = kOpeningSetEnemies;
        soldiers.param08 = kBattleEntryKind;
        soldiers.param2c = kBattleSecondFlags;
        EtbSameEntries(s, {soldiers});
        s.limits = {kOpeningSetLimit, kOpeningSetLimit, kOpeningSetLimit, kOpeningSetLimit, kOpeningSetLimit};
        sets.push_back(s);
    }
    return sets;
}

Bytes OpeningRoomPack()
{
    RoomPackSpec spec;
    spec.room = kOpeningRoom;
    ObiRecordSpec platform;
    platform.id = kOpeningPlatformId;
    platform.number = 1;
    spec.obi = BuildObi({platform});
    spec.etb = BuildEtb(OpeningSets());
    std::vector<Bytes> soft(kOpeningSoftEvents, DemoSoftEvent());
    const float h = kBattleHalfSize;
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    spec.others = {RoomMember(kOpeningRoom, "rma", BuildRma({RmaRegion{kOpeningRoom, 0, TriggerPrism(c, -10.0f, 10.0f)}})),
                   RoomMember(kOpeningRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kOpeningRoom, "col", BattleFloorCollision()),
                   RoomMember(kOpeningRoom, "sev", BuildSev(soft))};
    return BuildRoomPack(spec);
}

std::vector<cGameFile> DemoOpeningFiles()
{
    return {{kOpeningRoomPath, OpeningRoomPack()},
            {kOpeningPlatformPath, BuildDat({{"gm01e0.wmb", "wmb", ModelImage()}, {"gm01e0.wtb", "wtb", TextureImage()}})},
            {kOpeningFinalEventPath, DemoEvent()}};
}

} // namespace demodata
