/*
 * Keeps a device and a generated shader pack alive for one test, makes that pack the current one
 * meanwhile, and reads constant registers back as four floats.
 */
#pragma once
// The reference device with the program's generated shader pack set, and
// register read-back for the binders' tests.

#include "file/cDatPack.h"
#include "hw/graphic/GraphicFixture.h"
#include "render/shader/ShaderPack.h"
#include "render/shader_pack/ShaderPackFixture.h"

#include <array>

namespace model_shader_test {

struct cModelShaderFixture : ::testing::Test {
    graphic_test::cGraphicFixture f;
    // Has to stay declared above pack, which is built from its address and size.
    fixtures::Bytes bytes = shader_pack_test::GeneratedPack();
    cDatPack pack{bytes.data(), static_cast<std::uint32_t>(bytes.size())};

    cModelShaderFixture() { ShaderPack::Set(&pack); }
    // ShaderPack was given the address of a member, so it is cleared before pack goes away.
    ~cModelShaderFixture() override { ShaderPack::Set(nullptr); }
    void UsePack(const fixtures::Bytes& b)
    {
        bytes = b;
        // The assignment may move the bytes, so pack is given their address again.
        pack.Set(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    std::array<float, 4> Vs(UINT reg)
    {
        std::array<float, 4> v{};
        f.device->GetVertexShaderConstantF(reg, v.data(), 1);
        return v;
    }
    std::array<float, 4> Ps(UINT reg)
    {
        std::array<float, 4> v{};
        f.device->GetPixelShaderConstantF(reg, v.data(), 1);
        return v;
    }
    void ScribbleVs(UINT reg)
    {
        const float junk[4] = {-7, -7, -7, -7};
        f.device->SetVertexShaderConstantF(reg, junk, 1);
    }
};

} // namespace model_shader_test
