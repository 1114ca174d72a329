// The height field of the effect manager: the matrix that the surface
// effects publish each update, the height picture they draw into effect
// render layer 0 (read back once a frame) and the ring wave.

#include "obj/EspLocks.h"
#include "camera/CameraSystemCalls.h"
#include "esp/EspManager.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"
#include "render/FrameTargets.h"
#include "render/shader/cModelShaderLib.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace EspManager {

namespace {

constexpr int kSide = 256;
// A packed row is 1024 bytes, the whole buffer 262144.
constexpr std::size_t kRowBytes = kSide * 4;
constexpr std::size_t kBufferBytes = kRowBytes * kSide;
constexpr std::size_t kBufferAlignment = 4;
constexpr int kHeightByte = 1; // green of a B, G, R, A texel
constexpr float kNoHeight = -1.0e15f;
constexpr float kPi = 3.14159265358979f;
// The effect render layer whose target holds the height picture.
constexpr int kHeightLayer = 0;

struct cHeightField {
    D3DXMATRIX matrix{};
    D3DXMATRIX inverse{};
    bool enabled = false;
    std::uint8_t* buffer = nullptr;
    D3DXVECTOR4 wave[2] = {};
    bool waveSet = false;
};

cHeightField& F()
{
    static cHeightField field;
    return field;
}

// The low 8 bits of trunc(v) (two's complement), for any finite v.
int Low8(float v)
{
    // Worked out in double because casting a large float to int is undefined. floor makes
    // negatives wrap upwards: -3.7 truncates to -3 and gives 253.
    const double t = std::trunc(static_cast<double>(v));
    return static_cast<int>(t - 256.0 * std::floor(t / 256.0)) & 0xFF;
}

bool Finite(const D3DXVECTOR4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

D3DXVECTOR4 Place(const D3DXVECTOR4& p, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    const D3DXVECTOR3 xyz(p.x, p.y, p.z);
    D3DXVec3Transform(&out, &xyz, &m);
    return out;
}

// The wave's lift at the base point b; 0 where the wave has no period or
// width, or its term is not finite.
float WaveLift(const D3DXVECTOR4& p, const D3DXVECTOR4& b)
{
    const D3DXVECTOR4& centre = F().wave[0];
    const D3DXVECTOR4& wave = F().wave[1];
    const float period = wave.x, width = wave.y;
    // Written as a negated compare so that a NaN width is refused as well.
    if (period == 0.0f || !(width > 0.0f))
        return 0.0f;
    const float dx = p.x - centre.x, dy = b.y, dz = p.z - centre.z;
    // Distance from the ring, whose radius is centre.w: negative inside it, positive outside.
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz) - centre.w;
    // Strongest on the ring and gone one width away. With d 1, width 2 and period 2 the falloff is
    // 0.5 and the cosine 0.707, so the lift is about 0.354 times wave.z and wave.w.
    const float lift =
        std::clamp(1.0f - std::fabs(d) / width, 0.0f, 1.0f) * std::cos(d * kPi / (2.0f * period)) * wave.z * wave.w;
    return std::isfinite(lift) ? lift : 0.0f;
}

} // namespace

void SetHeightFieldMatrix(const D3DXMATRIX& matrix)
{
    EspLockGuard guard(EspLocks::Manager());
    F().enabled = true;
    F().matrix = matrix;
    // Kept beside the matrix because HeightAt needs both, one to enter the field's space and one
    // to return; they must change together under the lock.
    MatrixInverse(&F().inverse, matrix);
}

const D3DXMATRIX& GetHeightFieldInverse()
{
    return F().inverse;
}

void SetHeightWave(const D3DXVECTOR4& centre, const D3DXVECTOR4& wave)
{
    EspLockGuard guard(EspLocks::Manager());
    F().wave[0] = centre;
    F().wave[1] = wave;
    F().waveSet = true;
}

void DisableHeightField()
{
    EspLockGuard guard(EspLocks::Manager());
    F().enabled = false;
}

// A wave lasts until it is handed on here, then it is zeroed. Whoever wants it to continue has to
// set it again.
void HandOnHeightWave()
{
    EspLockGuard guard(EspLocks::Manager());
    cModelShaderLib::SetEffectVectors(F().wave[0], F().wave[1]);
    F().waveSet = false;
    F().wave[0] = F().wave[1] = D3DXVECTOR4(0, 0, 0, 0);
}

int CopyHeightRows(const void* bits, std::int32_t pitch)
{
    // The signed compare refuses a negative pitch as well as one too short for a row.
    if (bits == nullptr || pitch < static_cast<std::int32_t>(kRowBytes))
        return 0;
    EspLockGuard guard(EspLocks::Manager());
    // Allocated at the first copy and kept until FreeHeightField.
    if (F().buffer == nullptr) {
        Hw::cHeap* heap = SceneHeap();
        F().buffer = heap != nullptr
                         ? static_cast<std::uint8_t*>(heap->Alloc(kBufferBytes, kBufferAlignment, Hw::kAllocNormal))
                         : nullptr;
        if (F().buffer == nullptr)
            return 0;
    }
    const auto* from = static_cast<const std::uint8_t*>(bits);
    // Drops the padding of the source: with a pitch of 1280, row 2 is read at 2560 and stored at
    // 2048.
    for (int row = 0; row < kSide; ++row)
        std::memcpy(F().buffer + row * kRowBytes, from + static_cast<std::size_t>(row) * pitch, kRowBytes);
    return 1;
}

void CopyHeightField()
{
    if (IsInitialised() == 0)
        return;
    {
        // Held for the test only; the read back runs without the lock, and CopyHeightRows takes it
        // again.
        EspLockGuard guard(EspLocks::Manager());
        if (!F().enabled)
            return;
    }
    cTargetSourceTexture& target = FrameTargets().layerTargets[kHeightLayer];
    void* bits = nullptr;
    std::int32_t pitch = 0;
    if (target.ReadBack(0, &bits, &pitch) == 0)
        return;
    CopyHeightRows(bits, pitch);
    // Has to follow every successful ReadBack, whether or not the rows were copied.
    target.ReadBackUnlock(0);
}

int HeightAt(const D3DXVECTOR4& position, float* height)
{
    if (height == nullptr)
        return 0;
    EspLockGuard guard(EspLocks::Manager());
    if (F().buffer == nullptr)
        return 0;
    // The one failure that writes to height; the others leave the caller's value alone.
    if (!F().enabled) {
        *height = kNoHeight;
        return 0;
    }
    if (!Finite(position))
        return 0;
    D3DXVECTOR4 q = Place(position, F().inverse);
    if (!Finite(q))
        return 0;
    // The picture repeats every unit of field space: an x of 0.25 and one of 1.25 both give column
    // 64.
    const int column = Low8(q.x * kSide);
    const int row = Low8(q.z * kSide);
    // Row 2, column 3 is read at byte (512 + 3) * 4 + 1 = 2061. A byte of 128 becomes 0.5 in field
    // units.
    q.y = static_cast<float>(F().buffer[(static_cast<std::size_t>(row) * kSide + column) * 4 + kHeightByte]) / kSide;
    // The lift is added before the return to world space, so the matrix scales it like the
    // picture's height.
    if (F().waveSet)
        q.y += WaveLift(position, Place(D3DXVECTOR4(q.x, 0.0f, q.z, 1.0f), F().matrix));
    const float h = Place(q, F().matrix).y;
    if (!std::isfinite(h))
        return 0;
    *height = h;
    return 1;
}

void FreeHeightField()
{
    EspLockGuard guard(EspLocks::Manager());
    if (F().buffer != nullptr)
        Hw::Free(F().buffer);
    // Cleared so that HeightAt fails from now on and a later copy allocates a new buffer.
    F().buffer = nullptr;
    F().enabled = false;
}

} // namespace EspManager

namespace {

// The camera modes' height tests (camera/CameraSystemCalls.h).
[[maybe_unused]] const bool gCameraHeights =
    (CameraSystemCalls().effectHeightAt = EspManager::GetSurfaceHeight, true);

} // namespace
