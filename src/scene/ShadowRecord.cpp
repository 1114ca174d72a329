/*
 * Keeps small shared values that one part of the frame writes and another reads back, plus a
 * running frame count. They are plain variables without locking.
 */
#include "scene/ShadowRecord.h"

namespace {

struct cShadowRecord {
    float strength = 1.0f;
    float pending = 0.0f;
    bool hasPending = false;
    float param = 0.0f;
    int casterPass = 0;
    int receiverPass = 0;
};

cShadowRecord gShadow;
std::uint32_t gFrameCounter = 0;

} // namespace

namespace ShadowRecord {

float GetShadowStrength()
{
    // Reading has a side effect: with strength 1 and pending 0.2, the first call returns 0.2 and
    // the next returns 1.
    if (gShadow.hasPending) {
        gShadow.hasPending = false;
        return gShadow.pending;
    }
    return gShadow.strength;
}

void SetShadowStrength(float strength)
{
    gShadow.strength = strength;
}

// A second call before the next read replaces the first value; pending strengths do not queue up.
void SetPendingStrength(float strength)
{
    gShadow.pending = strength;
    gShadow.hasPending = true;
}

float GetParam()
{
    return gShadow.param;
}

void SetParam(float value)
{
    gShadow.param = value;
}

void SetCasterPass(int on)
{
    gShadow.casterPass = on;
}

void SetReceiverPass(int on)
{
    gShadow.receiverPass = on;
}

int CasterPass()
{
    return gShadow.casterPass;
}

int ReceiverPass()
{
    return gShadow.receiverPass;
}

} // namespace ShadowRecord

namespace SceneRecord {
void CountFrame()
{
    // Being unsigned, the counter wraps to 0 after 0xFFFFFFFF.
    ++gFrameCounter;
}
std::uint32_t FrameCounter()
{
    return gFrameCounter;
}
} // namespace SceneRecord

namespace DebugTextureViewer {
void Draw() {}
} // namespace DebugTextureViewer
