#pragma once
// The capture prop (es0019-es001c, es011c): mesh 0 shows a picture of the
// frame, either its own slot of the capture pool (frozen once the capture
// stops) or the pool's shared full-size texture. Its slot and its use of
// the shared texture are taken at construction and given back at
// destruction; Init fails without either.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdint>

class cCapturePropObj : public cCatalogueObj<cScenePropObj> {
public:
    static constexpr std::uint32_t kOwnColourId = 0xb011c;
    static constexpr float kBrightness = 2.0f;

    cCapturePropObj(const ObjClass& cls, std::byte* storage);
    ~cCapturePropObj() override;

    static bool IsCaptureId(std::uint32_t id) { return (id >= 0xb0019 && id <= 0xb001c) || id == kOwnColourId; }

    int Init() override;
    void PostUpdate() override;
    void Disable() override;
    void Enable() override;

    // 0: capture on, shared shown; 1: capture off, own shown; 2: capture
    // off, shared shown; others re-apply the capture flag. Nothing without
    // a slot.
    void SetCaptureMode(int mode);
    // The same on any object (nothing for one that is no capture prop).
    static void SetCaptureMode(cObj* object, int mode);

    std::int32_t captureSlot = -1;
    std::int32_t sharedTaken = 0;
    std::int32_t showShared = 0;
    std::int32_t captureOn = 0;
};
