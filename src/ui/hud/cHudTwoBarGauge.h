#pragma once
// The two-bar gauge manager (position slot 1) of companion characters
// (element 0x30000501): bars A and B over a maximum, appearing over 100
// frames, with a low look below 30% of B. Opened with two objects, bars A
// and B follow their hit points over the opening's maximum every frame.
// The partner gauge posts its values from a companion's post step on a move
// worker: posts, pulses, visibility and closes are taken by the next frame.

#include "obj/cObjRef.h"
#include "ui/hud/HudWord.h"
#include "ui/hud/cHudManagerBase.h"

#include <cstdint>
#include <mutex>

class cGameObj;

class cHudTwoBarGauge : public cHudManagerBase {
public:
    static constexpr std::uint32_t kId = 0x30000501u;
    static constexpr int kSlot = 1, kLayer = 39;
    static constexpr std::uint32_t kMask = 0xFFFF0000u;
    static constexpr float kAppearStep = 0.01f, kLow = 0.3f;
    // The flag the companion raises through the facade.
    static constexpr std::uint32_t kFlagRaised = 0x8000000u;

    void Start();
    // The element about to be freed (null: every element) forgotten.
    void Forget(const cHudWork* work)
    {
        if (work == nullptr || work == element)
            element = nullptr;
    }
    void Reset() { Close(); }
    void Frame();
    // Only with a maximum above 0.
    void Set(int maximum, float a, float b);
    // Bars A and B from the objects' hit points (an object gone or null
    // reads 0) over the maximum, from the next frame on, until Close.
    void Open(int maximum, cGameObj* object, cGameObj* other);
    // Set from any thread: the last post before the frame is shown by it.
    void Post(int maximum, float a, float b);
    // A close from any thread, taken by the next frame after its post.
    void RequestClose() { closeRequest = 1; }
    void Pulse() { pulse = 1; }
    void SetFlags(std::uint32_t value) { flags = value; }
    void RaiseFlag() { flags |= kFlagRaised; }
    std::uint32_t GetFlags() const { return flags; }
    void SetVisible(int on) { visible = on; }
    int GetVisible() const { return visible; }
    int IsPulsePending() const { return pulse; }
    int IsClosePending() const { return closeRequest; }
    // The post the next frame takes: pending, maximum, a, b.
    struct cPost {
        std::int32_t pending = 0;
        std::int32_t maximum = 0;
        float a = 0.0f, b = 0.0f;
    };
    cPost PendingPost();
    void Close();

    // The facade's two-bar-gauge-shown word.
    int IsShown() const { return shown; }
    cHudWork* GetElement() const { return element; }
    float GetFillA() const { return fillA; }
    float GetFillB() const { return fillB; }
    int IsLow() const { return low; }
    // value / maximum after the appear factor, 0 for values below 1 or a
    // maximum of 0.
    static float Fill(float appear, float value, int maximum);
    // The rise of part 2 in HUD styles other than 1 for few health and
    // magic units.
    static float StyleRise();

private:
    cHudWork* element = nullptr;
    std::int32_t maximum = 0;
    float a = 0.0f, b = 0.0f;
    float appear = 0.0f;
    float fillA = 0.0f, fillB = 0.0f;
    std::int32_t low = 0;
    cHudWord<std::int32_t> pulse = 0;
    cHudWord<std::int32_t> visible = 1;
    cHudWord<std::int32_t> closeRequest = 0;
    std::mutex postLock;
    cPost post;
    std::int32_t shown = 0;
    std::uint32_t flags = 0;
    std::int32_t openMaximum = 0;
    cObjRef objectA, objectB;
};

cHudTwoBarGauge& HudTwoBarGauge();
