// Layout groups: the input is registered with the layout cache as a layout;
// when accepted, its first scenes are built as groups (their tree links as
// the file gives them, cycles and all), played, stepped for a few frames
// with their draw list built each frame, walked as subtrees, then released,
// purged and pumped out. Nothing may hang, crash or read outside the input.

#include "hw/memory/HwHeapOs.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kKind = kIdKindSubScreen;
constexpr std::uint32_t kScenes = 4;
constexpr int kFrames = 4;

struct cStartup {
    Hw::cHeapSystem heap;
    cStartup()
    {
        heap.Create(48 << 20);
        IdDataManager::Startup(&heap);
        IdWorkManager::Startup(&heap);
    }
    ~cStartup()
    {
        IdWorkManager::Shutdown();
        IdDataManager::Shutdown();
        heap.Destroy();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static cStartup startup;
    std::vector<std::uint8_t> image(data, data + size);
    if (IdDataManager::RegisterData(kKind, 0, image.data(), image.size()) == 0)
        return 0;
    const IdDataEntry* e = IdDataManager::Get(kKind, 0);
    std::vector<int> groups;
    for (std::uint32_t s = 0; e != nullptr && s < e->scenes.Count() && s < kScenes; ++s) {
        int h = -1;
        if (IdWorkManager::CreateGroup(&h, 0, IdWorkManager::kListObjects, 72, kKind, 0,
                                       static_cast<int>(e->scenes.Key(s) & 0xffff), static_cast<int>(s), ~0u, 0) != 0) {
            IdWorkManager::PlayGroup(h, cIdWorkBase::kPlay);
            groups.push_back(h);
        }
    }
    for (int f = 0; f < kFrames; ++f) {
        IdWorkManager::ComputeModeMask();
        IdWorkManager::PreUpdate();
        IdWorkManager::FrameUpdate();
        IdWorkManager::DrawPrepare();
    }
    for (int h : groups) {
        IdWorkManager::IsTreeFinished(IdWorkManager::FindObject(h, 1));
        IdWorkManager::SetTreeAlpha(IdWorkManager::FindObject(h, 1), 2, 0.5f);
    }
    for (int& h : groups)
        IdWorkManager::ReleaseGroup(&h);
    IdWorkManager::PurgeDead(IdWorkManager::kListObjects);
    if (IdWorkManager::CountNodeRecords() != 0)
        std::abort();
    IdDataManager::Release(kKind, 0);
    for (int pump = 0; pump <= IdDataManager::kReleaseCountdown + 1; ++pump)
        IdDataManager::Update();
    if (IdDataManager::CountEntries(0) != 0)
        std::abort();
    return 0;
}
