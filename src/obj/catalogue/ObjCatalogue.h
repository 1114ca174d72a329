#pragma once
// The rows of the factory table as the catalogues give them: runs of ids
// with one class and one category, in table order within each section.
// The factory table expands them into its rows once, at its first use.

#include "obj/catalogue/ObjClass.h"

#include <cstdint>
#include <span>

struct ObjCatalogueRun {
    std::uint32_t first;
    std::uint32_t last;
    const ObjClass* cls;
    std::int32_t category;
};

// One id, and a run of ids from first to last.
constexpr ObjCatalogueRun One(std::uint32_t id, const ObjClass& cls, std::int32_t category)
{
    return {id, id, &cls, category};
}
constexpr ObjCatalogueRun Run(std::uint32_t first, std::uint32_t last, const ObjClass& cls, std::int32_t category)
{
    return {first, last, &cls, category};
}

namespace ObjClasses {
// The first ids of the gimmicks and of the breakables.
inline constexpr std::uint32_t kGm = 0x50000;
inline constexpr std::uint32_t kBm = 0xc0000;
} // namespace ObjClasses

namespace ObjCatalogue {

// Every kind but the scene props and the background objects, in order.
std::span<const std::span<const ObjCatalogueRun>> PartOne();
// The scene props (kind 0xb); the last run is the section's fall-back.
std::span<const ObjCatalogueRun> SceneProps();
// The background objects (kind 4), by the thousands digit.
std::span<const ObjCatalogueRun> Background();
// The default row's class.
const ObjClass& DefaultClass();

// The groups of part one, each in its own file.
std::span<const ObjCatalogueRun> PlayerRuns();
std::span<const ObjCatalogueRun> WeaponRuns();
std::span<const ObjCatalogueRun> EnemyRuns();
std::span<const ObjCatalogueRun> ViewRuns();
std::span<const ObjCatalogueRun> Gimmick00Runs();
std::span<const ObjCatalogueRun> Gimmick01Runs();
std::span<const ObjCatalogueRun> Gimmick02Runs();
std::span<const ObjCatalogueRun> Gimmick03Runs();
std::span<const ObjCatalogueRun> Gimmick05Runs();
std::span<const ObjCatalogueRun> GimmickHighRuns();
std::span<const ObjCatalogueRun> EffectRuns();
std::span<const ObjCatalogueRun> ItemRuns();
std::span<const ObjCatalogueRun> BreakableRuns();
std::span<const ObjCatalogueRun> SystemRuns();

} // namespace ObjCatalogue
