#include "demodata/DemoBreakables.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cmath>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

Bytes BreakableModel(const std::string& idText)
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    WmbBone root;
    root.id = 0;
    m.bones = {root};
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    const float h = kBreakableHalf;
    const float baseAt[3] = {0.0f, 0.05f, 0.0f}, baseHalf[3] = {h + 0.2f, 0.05f, h + 0.2f};
    const float bodyAt[3] = {0.0f, kBreakableMiddle, 0.0f}, bodyHalf[3] = {h, h, h};
    const float shardsAt[3] = {0.0f, 0.2f, 0.0f}, shardsHalf[3] = {h + 0.1f, 0.1f, h + 0.1f};
    m.meshes.push_back(BoxMeshOn(m, (idText + "_NOTBREAK_base").c_str(), 0, baseAt, baseHalf));
    m.meshes.push_back(BoxMeshOn(m, (idText + "_BREAK00_body").c_str(), 0, bodyAt, bodyHalf));
    m.meshes.push_back(BoxMeshOn(m, (idText + "_BREAK01_shards").c_str(), 0, shardsAt, shardsHalf));
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

// The body's box: a wall each way round it.
Bytes BreakableCollision()
{
    const float h = kBreakableHalf, top = kBreakableMiddle + h;
    ColBlockSpec spec;
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), D3DXVECTOR3(2.0f * h, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, -h), D3DXVECTOR3(0.0f, 0.0f, 2.0f * h), top);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, h), D3DXVECTOR3(-2.0f * h, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, h), D3DXVECTOR3(0.0f, 0.0f, -2.0f * h), top);
    return BuildColContainer({BuildColBlock(spec)});
}

ObiRecordSpec Placed(std::uint32_t id, int number, const float at[3])
{
    ObiRecordSpec r;
    r.id = id;
    r.number = number;
    for (int i = 0; i < 3; ++i)
        r.position[i] = at[i];
    return r;
}

} // namespace

Bytes BreakablePack(const char* idText, std::uint32_t argb)
{
    const std::string id = idText;
    return BuildDat({{id + ".wmb", "wmb", BreakableModel(id)},
                     {id + ".wtb", "wtb", SolidTexture(argb)},
                     {id + ".col", "col", BreakableCollision()}});
}

Bytes BreakablesRoomPack()
{
    RoomPackSpec spec;
    spec.room = kBreakablesRoom;
    spec.obi = BuildObi({Placed(kDemoBm0001, 1, kBreakableAhead), Placed(kDemoBm0001, 2, kBreakablesOthers[0]),
                         Placed(kDemoBm0001, 3, kBreakablesOthers[1]), Placed(kDemoBm0009, 4, kBreakablesOthers[2])});
    spec.others = {RoomMember(kBreakablesRoom, "rma", BuildRma({RmaRegion{kBreakablesRoom, 0, BoxRoomSpan()}})),
                   RoomMember(kBreakablesRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kBreakablesRoom, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string BreakablesSettingsText()
{
    char text[1024];
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD]", (kBreakablesRoom >> 8) & 0xf,
                          kBreakablesRoom & 0xff);
    for (int k = 0; k < kBreakablesTaps; ++k)
        n += std::snprintf(text + n, sizeof text - n, "%s %d %d %x 0 0", k == 0 ? "" : ",",
                           kBreakablesFirstTap + k * kBreakablesTapStride, kBreakablesTapFrames, kBreakablesHandBit);
    std::snprintf(text + n, sizeof text - n, "\n");
    return text;
}

std::vector<cGameFile> DemoBreakablesFiles()
{
    const std::string settings = BreakablesSettingsText();
    return {{kBreakablesRoomPath, BreakablesRoomPack()},
            {kBm0001PackPath, BreakablePack("bm0001", kBm0001Argb)},
            {kBm0009PackPath, BreakablePack("bm0009", kBm0009Argb)},
            {kBreakablesSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
