// Texture file (DDS or TGA): read its info, create a texture (and a cube map
// when it is one) from it with the full level chain on the reference device,
// and read every face and level.

#include "platform/gpu/GpuFixtures.h"

#include <cstdlib>

namespace {

void ReadLevels(IDirect3DBaseTexture9* texture, UINT faces)
{
    volatile std::uint8_t sink = 0;
    for (UINT face = 0; face < faces; ++face)
        for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
            IDirect3DSurface9* s = texture->Level(face, level);
            if (s == nullptr || s->Bytes() == 0)
                std::abort();
            sink = sink ^ s->Bits()[0] ^ s->Bits()[s->Bytes() - 1];
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static gpu_test::cDeviceFixture device;
    if (device.device == nullptr)
        std::abort();
    D3DXIMAGE_INFO info{};
    if (D3DXGetImageInfoFromFileInMemory(data, size, &info) != D3D_OK)
        return 0;
    IDirect3DTexture9* texture = nullptr;
    if (D3DXCreateTextureFromFileInMemoryEx(device.device, data, size, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                            D3DUSAGE_DYNAMIC, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT,
                                            D3DX_DEFAULT, 0, &info, nullptr, &texture) == D3D_OK) {
        ReadLevels(texture, 1);
        texture->Release();
    }
    IDirect3DCubeTexture9* cube = nullptr;
    if (info.ResourceType == D3DRTYPE_CUBETEXTURE &&
        D3DXCreateCubeTextureFromFileInMemoryEx(device.device, data, size, D3DX_DEFAULT, D3DX_FROM_FILE,
                                                D3DUSAGE_DYNAMIC, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT,
                                                D3DX_DEFAULT, 0, &info, nullptr, &cube) == D3D_OK) {
        ReadLevels(cube, 6);
        cube->Release();
    }
    return 0;
}
