/*
 * Maps numeric effect type ids to functions that build the matching instance on a given heap.
 * Create gives the classes one common function signature, kTable pairs those functions with their
 * ids, and Find is the single lookup behind both EspCreateByType and EspIsKnownType, so the two
 * agree on which ids exist. The table is a compile-time constant, so lookups need no set-up call
 * and no lock.
 */
#include "esp/EspTypeTable.h"

#include "esp/EspEmitter.h"
#include "esp/EspRoot.h"
#include "esp/type/EspBladeTrail.h"
#include "esp/type/EspBoneTrail.h"
#include "esp/type/EspBounceModel.h"
#include "esp/type/EspBounceParticle.h"
#include "esp/type/EspCameraShake.h"
#include "esp/type/EspCameraVolume.h"
#include "esp/type/EspEffectCaller.h"
#include "esp/type/EspEffectModel.h"
#include "esp/type/EspFacingTrail.h"
#include "esp/type/EspFilterPreset.h"
#include "esp/type/EspFilterTint.h"
#include "esp/type/EspFlareLayer.h"
#include "esp/type/EspJointRibbon.h"
#include "esp/type/EspLensFlare.h"
#include "esp/type/EspMaterialDrivers.h"
#include "esp/type/EspModelChain.h"
#include "esp/type/EspNoiseQuad.h"
#include "esp/type/EspParentRibbon.h"
#include "esp/type/EspParticle.h"
#include "esp/type/EspParticleFields.h"
#include "esp/type/EspPivotTrail.h"
#include "esp/type/EspPointLine.h"
#include "esp/type/EspPointLight.h"
#include "esp/type/EspRopeRibbon.h"
#include "esp/type/EspScatter.h"
#include "esp/type/EspScreenLens.h"
#include "esp/type/EspScrollPlane.h"
#include "esp/type/EspShatter.h"
#include "esp/type/EspSmallVariants.h"
#include "esp/type/EspSoundCue.h"
#include "esp/type/EspSurfaceEffects.h"
#include "esp/type/EspTrailRibbon.h"
#include "hw/memory/HwHeap.h"

#include <algorithm>

namespace {

// Find reads this position directly and also uses it as the end of its linear search, so the type
// 80 entry must stay last in kTable. An entry inserted before it moves it, and this constant and
// kEspTypeCount must then grow by one.
constexpr int kSpecialEntry = 47; // the one entry of type ids 80-99
constexpr std::uint32_t kFirstSpecialId = 80;
constexpr std::uint32_t kLastSpecialId = 99;

// One function type for different classes is what lets kTable hold them side by side. The T
// pointer is returned as an EspInstance*, so T has to derive from EspInstance.
template <typename T>
EspInstance* Create(Hw::cHeap* heap)
{
    return Hw::NewZeroed<T>(heap);
}

// The particle types without a class of their own run as generic
// particles.
constexpr EspCreateFunc kParticle = &Create<EspParticle>;

// Ids are compared, not used as an index: type 49 sits at position 43. Fewer initialisers than
// kEspTypeCount would still compile and leave trailing entries with id 0 and a null create
// function.
constexpr EspTypeEntry kTable[kEspTypeCount] = {
    {0, kParticle},  {1, &Create<EspEffectCaller>},  {2, &Create<EspEffectModel>},  {3, &Create<EspTrailRibbon>},  {4, &Create<EspModelChain>},
    {5, &Create<EspBladeTrail>},  {6, &Create<EspBoneTrail>},  {7, &Create<EspCameraVolume>},  {8, &Create<EspPointLight>},
    {9, &Create<EspFlareLayer>},  {10, &Create<EspBounceParticle>}, {11, &Create<EspViewPlane>}, {12, &Create<EspMirror>}, {13, &Create<EspScrollPlane>}, {14, &Create<EspPointLine>},
    {15, &Create<EspShatter>}, {16, &Create<EspScatter>}, {17, &Create<EspFilterTint>}, {18, &Create<EspLensFlare>}, {19, &Create<EspScreenAnchor>},
    {20, &Create<EspCameraShake>}, {21, &Create<EspFacingTrail>}, {22, &Create<EspNoiseQuad>}, {23, &Create<EspSurfaceFrame>}, {24, &Create<EspSurfaceElement>},
    {25, &Create<EspSoundCue>}, {26, &Create<EspForceFieldEffect>}, {27, &Create<EspMaterialDriver>}, {28, &Create<EspScreenLens>}, {29, &Create<EspJointRibbon>},
    {30, &Create<EspWrapTile>}, {31, &Create<EspRopeRibbon>}, {32, &Create<EspBounceModel>}, {33, &Create<EspParentRibbon>}, {34, &Create<EspPivotTrail>}, {35, &Create<EspBoneRider>},
    {36, &Create<EspAreaFlag>}, {37, &Create<EspMaterialScroll>}, {38, &Create<EspFilterPreset>}, {39, &Create<EspCrossBillboard>}, {40, &Create<EspCameraParticleField>}, {41, &Create<EspMovingParticleField>},
    {42, &Create<EspShellParticleField>}, {49, &Create<EspSurfaceModel>},
    {kEspTypeRoot, &Create<EspRoot>}, {kEspTypeEmitter, &Create<EspEmitter>},
    {kEspTypeEmitterRotating, &Create<EspEmitterRotating>},
    {80, &Create<EspClipPlane>},
};

const EspTypeEntry* Find(std::uint32_t typeId)
{
    // The range is decided first and never falls through to the search. Id 80 matches entry 47, id
    // 85 is in range but differs from it and gives null, and id 100 is past the range and is found
    // by the loop at position 44.
    if (typeId >= kFirstSpecialId && typeId <= kLastSpecialId)
        return kTable[kSpecialEntry].typeId == typeId ? &kTable[kSpecialEntry] : nullptr;
    for (int i = 0; i < kSpecialEntry; ++i)
        if (kTable[i].typeId == typeId)
            return &kTable[i];
    return nullptr;
}

} // namespace

const EspTypeEntry* EspTypeTable()
{
    return kTable;
}

// Null has two causes, an id without an entry or a create function that returned null;
// EspIsKnownType tells them apart. An unknown id never reaches the heap.
EspInstance* EspCreateByType(Hw::cHeap* heap, std::uint32_t typeId)
{
    const EspTypeEntry* e = Find(typeId);
    return e != nullptr ? e->create(heap) : nullptr;
}

int EspIsKnownType(std::uint32_t typeId)
{
    return Find(typeId) != nullptr ? 1 : 0;
}

// The maximum runs over the classes named here by hand and is not derived from kTable, so a class
// added to the table counts only once its sizeof is added too.
std::size_t EspLargestInstanceSize()
{
    return std::max({sizeof(EspParticle), sizeof(EspEffectCaller), sizeof(EspCameraVolume), sizeof(EspPointLight),
                     sizeof(EspEffectModel), sizeof(EspModelChain), sizeof(EspBounceParticle), sizeof(EspBounceModel), sizeof(EspShatter), sizeof(EspScatter), sizeof(EspJointRibbon), sizeof(EspRopeRibbon),
                     sizeof(EspParentRibbon), sizeof(EspFacingTrail), sizeof(EspPivotTrail), sizeof(EspTrailRibbon), sizeof(EspBladeTrail), sizeof(EspBoneTrail),
                     sizeof(EspFilterTint), sizeof(EspCameraShake), sizeof(EspSoundCue), sizeof(EspFilterPreset),
                     sizeof(EspRoot), sizeof(EspEmitterRotating), sizeof(EspNoiseQuad), sizeof(EspSurfaceFrame),
                     sizeof(EspSurfaceElement), sizeof(EspSurfaceModel), sizeof(EspForceFieldEffect),
                     sizeof(EspMaterialDriver), sizeof(EspMaterialScroll), sizeof(EspScreenAnchor), sizeof(EspWrapTile),
                     sizeof(EspBoneRider), sizeof(EspAreaFlag), sizeof(EspClipPlane), sizeof(EspCrossBillboard),
                     sizeof(EspCameraParticleField), sizeof(EspMovingParticleField), sizeof(EspShellParticleField),
                     sizeof(EspFlareLayer), sizeof(EspViewPlane), sizeof(EspMirror), sizeof(EspPointLine),
                     sizeof(EspLensFlare), sizeof(EspScreenLens)});
}
