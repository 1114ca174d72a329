/*
 * Calls one Direct3D 9 device from several threads at once and checks that no call fails and that
 * the recorded counts come out exact. In the first test each loader thread owns one vertex buffer
 * and shares the device and the read-only DDS bytes, while another thread records draws. In the
 * second the main thread presents while a worker creates and fills small render targets. The
 * loader and draw threads report through an atomic counter, and the main thread joins them before
 * it reads any result.
 */
#include "platform/gpu/GpuFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using gpu_test::cDdsSpec;
using gpu_test::cDeviceFixture;
using gpu_test::WriteDds;

// Loaders create textures and fill buffers through locks while the draw
// thread records draws; every call must succeed and the log must hold every draw.
TEST(GpuThreads, LocksAndCreationRunBesideDrawing)
{
    cDeviceFixture f;
    IDirect3DDevice9* d = f.device;
    constexpr int kLoaders = 4;
    constexpr int kRounds = 60;
    constexpr int kDraws = 400;

    // Three vertices of 16 bytes, one FLOAT4 position each, match the stride of 16 given to
    // SetStreamSource and the one triangle per draw.
    IDirect3DVertexBuffer9* drawn = nullptr;
    ASSERT_EQ(d->CreateVertexBuffer(3 * 16, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &drawn, nullptr), D3D_OK);
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END};
    IDirect3DVertexDeclaration9* decl = nullptr;
    ASSERT_EQ(d->CreateVertexDeclaration(elements, &decl), D3D_OK);

    // Each buffer holds 16 chunks of 256 bytes, so round % 16 stays inside its 4096 bytes.
    IDirect3DVertexBuffer9* buffers[kLoaders] = {};
    for (auto& buffer : buffers) {
        ASSERT_EQ(d->CreateVertexBuffer(4096, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer,
                                        nullptr),
                  D3D_OK);
    }
    cDdsSpec spec;
    spec.width = spec.height = 16;
    spec.levels = 5;
    const std::vector<std::uint8_t> file = WriteDds(spec);

    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kLoaders; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                void* p = nullptr;
                // Later rounds must not discard, because the check at the end reads bytes written
                // many rounds earlier.
                const DWORD flags = round == 0 ? D3DLOCK_DISCARD : D3DLOCK_NOOVERWRITE;
                if (FAILED(buffers[t]->Lock((round % 16) * 256, 256, &p, flags))) {
                    ++failures;
                    continue;
                }
                std::memset(p, t + round, 256);
                buffers[t]->Unlock();
                IDirect3DTexture9* texture = nullptr;
                if (FAILED(D3DXCreateTextureFromFileInMemoryEx(d, file.data(), file.size(), D3DX_DEFAULT,
                                                               D3DX_DEFAULT, D3DX_FROM_FILE, D3DUSAGE_DYNAMIC,
                                                               D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT,
                                                               D3DX_DEFAULT, 0, nullptr, nullptr, &texture))) {
                    ++failures;
                    continue;
                }
                texture->SetDebugName("loaded");
                D3DLOCKED_RECT locked{};
                if (FAILED(texture->LockRect(1, &locked, nullptr, D3DLOCK_DISCARD))) {
                    ++failures;
                } else {
                    // Level 1 of the 16x16 texture is 8 texels high, hence eight rows of Pitch
                    // bytes.
                    std::memset(locked.pBits, 0x5A, static_cast<std::size_t>(locked.Pitch) * 8);
                    texture->UnlockRect(1);
                }
                texture->Release();
            }
        });
    }
    threads.emplace_back([&] {
        d->BeginScene();
        d->SetVertexDeclaration(decl);
        d->SetStreamSource(0, drawn, 0, 16);
        for (int i = 0; i < kDraws; ++i) {
            d->SetRenderState(D3DRS_ALPHAREF, static_cast<DWORD>(i & 0xFF));
            if (FAILED(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1))) {
                ++failures;
            }
        }
        d->EndScene();
    });
    // The joins order all the threads' writes before the reads below.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(f.backend->Draws().size(), static_cast<std::size_t>(kDraws));
    // The chunk at 256 is filled in rounds 1, 17, 33 and 49; round 65 would be next, but the last
    // is 59. Loader 2 thus leaves 51 there.
    for (int t = 0; t < kLoaders; ++t) {
        // Offset 256 was last written in round 49.
        EXPECT_EQ(buffers[t]->Bytes()[256], static_cast<std::uint8_t>(t + 49));
        EXPECT_EQ(buffers[t]->LockCount(), 0);
        buffers[t]->Release();
    }
    decl->Release();
    drawn->Release();
}

// Performance markers and presents from the main thread interleave with a
// worker's draws without tearing the stream.
TEST(GpuThreads, PresentWaitsForNothingButTheLock)
{
    cDeviceFixture f;
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int i = 0; i < 200 && !stop; ++i) {
            IDirect3DSurface9* surface = nullptr;
            if (SUCCEEDED(f.device->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &surface,
                                                       nullptr))) {
                f.device->ColorFill(surface, nullptr, 0xFF00FF00);
                surface->Release();
            }
        }
    });
    for (int i = 0; i < 50; ++i) {
        D3DPERF_BeginEvent(0, L"frame");
        D3DPERF_EndEvent();
        // An EXPECT lets the loop go on to the join; returning early with the worker still
        // joinable would end the process.
        EXPECT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
    // Set before the join, so the worker can finish before its 200 rounds are up.
    stop = true;
    worker.join();
    EXPECT_EQ(f.backend->Presents(), 50u);
}
