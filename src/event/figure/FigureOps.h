#pragma once
// The operations every figure object shares: the per-frame motion step,
// cloth settling after creation, meshes driven by control bones and the
// release of child objects.

#include <cstdint>

class MotFile;
class cCloth;
class cModel;
class cObj;
class cObjMot;
class cObjRef;

namespace FigureOps {

constexpr float kDrift = 0.99999f;
constexpr std::uint32_t kSettleFrames = 5;
constexpr float kAlphaHigh = 0.99f;
constexpr float kAlphaLow = 0.01f;

// Which axis the settling push is along.
enum eClothPush { kPushZ, kPushY };

struct BoneDrivenMesh {
    int mesh;
    int bone;
};

} // namespace FigureOps

// The motion file at the path (an invalid view when missing).
MotFile FigureMotion(const char* path);
// The pose motion "ra80.dat\\<source>_<n>.mot" of the viewer's pack.
MotFile FigurePoseMotion(const char* source, int n);

// The pose advanced, its root movement applied, then (with drift) the
// position drawn toward the origin by a hundred-thousandth.
void StepFigureMotion(cObjMot& figure, bool drift = true);
// One frame of settling: the counter advanced, then in frames 1-4 a
// decreasing push on each cloth (null entries skipped). The push of the
// frame (0 from frame 5 on).
float SettleFigureCloth(std::uint32_t& settleFrames, cCloth* const* cloths, int count, FigureOps::eClothPush kind);
// Meshes faded and scrolled by their bones' local translation, tinted, the
// bone's alpha times alphaScale.
void UpdateBoneDrivenMeshes(cModel& figure, const FigureOps::BoneDrivenMesh* table, int count, float r = 1.0f,
                            float g = 1.0f, float b = 1.0f, float alphaScale = 1.0f);
// The same with the control bones of another model (a part's parent).
void UpdateBoneDrivenMeshesFrom(cModel& figure, cModel& bones, const FigureOps::BoneDrivenMesh* table, int count,
                                float r = 1.0f, float g = 1.0f, float b = 1.0f, float alphaScale = 1.0f);
// Points the figure's own pack view at the loaded pack of the source id, so
// the source's loader finds its files there; false (the view left as it
// was) when that pack is not loaded.
bool BindSourcePack(cObj& figure, std::uint32_t source);
// Deactivates and retires the slot's object and clears the slot; an empty
// slot is left alone.
void ReleaseFigureChild(cObj*& slot);
// The same for a self-clearing slot.
void ReleaseFigureChild(cObjRef& slot);
