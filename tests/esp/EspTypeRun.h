#pragma once
// Running one effect type for a test: the effect system, camera 0 at the
// origin looking along +z, a bank of the test's effects under one owner
// (texture 0 and the screen mask 249 registered) and entries of a type
// with its word and vector blocks.

#include "EspTestSupport.h"
#include "camera/CameraManager.h"
#include "esp/EspManager.h"
#include "camera/cCameraBase.h"

#include <vector>

namespace esp_test {

constexpr std::uint32_t kRunOwner = 0x20000;

// An emitter of one particle of `type` living `life` frames, with the words
// (WK0-WK15) and, when given, the vectors.
inline Ef2Entry TypeEntry(std::uint16_t type, const std::vector<std::int16_t>& words, std::vector<float> vectors = {},
                          std::uint16_t life = 10)
{
    Ef2Entry e = Emitting(0, 1, 1, life);
    Put16(e, Ef2::kEntryType, type);
    SetParticleWords(e, words);
    if (!vectors.empty())
        SetParticleVectors(e, vectors);
    return e;
}

class cTypeRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.Ready());
        CameraManager::Init();
        CameraManager::SetCurrent(0);
        Look(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 1));
    }
    void TearDown() override
    {
        EspManager::KillAll();
        EspManager::Reclaim();
        CameraManager::Release();
    }
    static void Look(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up = {0, 1, 0, 0})
    {
        CameraManager::GetCamera(0)->View().Set(eye, target, up);
        CameraManager::GetCamera(0)->UpdateView();
        EspManager::CaptureDrawCamera();
        CameraManager::GetCamera(0)->UpdateProjection();
        CameraManager::GetCamera(0)->UpdateMatrices();
    }
    // Effect i of the bank holds effects[i]; the bank replaces the last.
    void Bank(const std::vector<std::vector<Ef2Entry>>& effects, std::uint32_t owner = kRunOwner)
    {
        Ef2Spec spec;
        spec.textures = {{0, fixtures::PlaceholderWtb()}, {249, fixtures::PlaceholderWtb()}};
        for (std::size_t i = 0; i < effects.size(); ++i)
            spec.effects1.push_back(Effect(static_cast<std::uint32_t>(i), effects[i]));
        EspManager::KillAll();
        EspManager::Reclaim();
        EspManager::ReleaseBank(owner, 1);
        fx.Register(owner, "em0000", spec);
    }
    static int Call(int effect = 0, D3DXVECTOR3 at = D3DXVECTOR3(0, 0, 0))
    {
        return EspManager::CallEffectAt(kRunOwner, effect, nullptr, &at, nullptr, 0, nullptr, 0);
    }
    // The alive instances of the type after the first frame of a call.
    template <typename T = EspInstance>
    static std::vector<T*> Alive(std::uint16_t type)
    {
        std::vector<T*> out;
        for (EspInstance* i :
             cEffectSystem::Listed([type](const EspInstance& x) { return x.typeId == type && x.IsAlive(); }))
            out.push_back(static_cast<T*>(i));
        return out;
    }
    // One entry's effect called and run for a frame: its first particle of
    // the type, or null.
    template <typename T>
    T* Run(std::uint16_t type, const Ef2Entry& e)
    {
        Bank({{e}});
        if (Call() != 1)
            return nullptr;
        cEffectSystem::Frame();
        const std::vector<T*> alive = Alive<T>(type);
        return alive.empty() ? nullptr : alive[0];
    }

    cEffectSystem fx;
};

} // namespace esp_test
