// em00b0's parts em00b1-em00b5: the load by id, the first motion, and the
// frame that follows the body's bone.

#include "enemy/em00b0.h"

#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/TargetManager.h"

#include <cstdio>

namespace em00b0Parts {

// A kind: its name (the model's pack), its first motion and that motion's
// flags, whether it has motion layers.
struct cKind {
    const char* name;
    int firstMotion;
    std::uint32_t firstFlags;
    bool layers;
};
constexpr cKind kKinds[em00b0Part::kKinds] = {
    {"em00b1", 0x000, 0, false}, {"em00b2", 0x000, 0, true}, {"em00b3", 0x001, 2, true},
    {"em00b4", 0x000, 0, true},  {"em00b5", -1, 0, false},
};
constexpr std::uint32_t kTargetFlags = 0x28;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;

} // namespace em00b0Parts

namespace pa = em00b0Parts;

int em00b0Part::KindOf(std::uint32_t id)
{
    return id >= 0x200b1 && id <= 0x200b5 ? static_cast<int>(id - 0x200b1) : -1;
}

const MotionNames* em00b0Part::MotionsOf(int kind)
{
    static const MotionNames b1("em00b1.dat", "em0101", "em0101");
    static const MotionNames side("em00b2.dat", "em0102", "em0102");
    static const MotionNames b4("em00b4.dat", "em0104", "em0104");
    switch (kind) {
    case kB1:
        return &b1;
    case kB2:
    case kB3:
        return &side;
    case kB4:
        return &b4;
    default:
        return nullptr;
    }
}

// em00b0Part::Init. In: its id (0x200b1-0x200b5) and its pack. Out: its
// model and first motion, the side parts' 1000 hit points and targeting; 0
// for another id or when the model or its motion layers do not load.
int em00b0Part::Init()
{
    kind_ = KindOf(objId);
    if (kind_ < 0)
        return 0;
    const pa::cKind& k = pa::kKinds[kind_];
    char model[48], textures[48];
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", k.name, k.name);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", k.name, k.name);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(model, &wmbSize);
    const void* wtb = FindFile(textures, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[%s] %s does not load: no %s is made\n", k.name, model, k.name);
        return 0;
    }
    if (k.layers && motion.AllocLayers() == 0) {
        HwDebugPrint("[%s] no motion layers: no %s is made\n", k.name, k.name);
        return 0;
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    if (kind_ == kB2 || kind_ == kB3) {
        flags.fetch_or(pa::kTargetFlags);
        TargetManager::Add(this);
        SetHp(kSideHp, -1);
    }
    if (const MotionNames* names = MotionsOf(kind_); names != nullptr && k.firstMotion >= 0)
        if (const MotFile m = names->NeedMotion(k.firstMotion)) {
            motion.Play(m, 0.0f, 0.0f, 1.0f, k.firstFlags, 0);
            motionNumber = k.firstMotion;
            motion.Update();
        }
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    return 1;
}

void em00b0Part::Update()
{
    if (GameFlags::Test(pa::kSceneWord, pa::kObjectsFrozen))
        return;
    if (attached != 0)
        link.Follow(*this);
    UpdateMotionEnd();
}

void em00b0Part::PostUpdate()
{
    if (GameFlags::Test(pa::kSceneWord, pa::kObjectsFrozen))
        return;
    UpdateMatrices();
}

em00b0Part* AsEm00b0Part(cObj* object)
{
    return object != nullptr && em00b0Part::KindOf(object->objId) >= 0 ? dynamic_cast<em00b0Part*>(object) : nullptr;
}
