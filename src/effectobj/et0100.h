#pragma once
// The ambient bird (et0100, also 0x60104 with its own model): shown only
// near the camera and in its view; it idles on its perch until a marker
// holds it (a shot, a landing's noise) or its startle word is set, then
// takes off, climbs away and vanishes. Its motions live in "et0105.dat";
// it keeps an et0105 child.

#include "effectobj/AmbientBird.h"

#include <cstdint>

class et0100 : public cAmbientBird {
public:
    using cAmbientBird::cAmbientBird;

    static constexpr std::uint32_t kId = 0x60100, kSecondId = 0x60104;
    static constexpr std::uint32_t kChildId = 0x60105;
    // While cut-scene event 19 plays, meshes 0-2 hold their bone palettes.
    static constexpr int kPaletteEvent = 19, kPaletteMeshes = 3;

    // 0 for another id or without its model.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void EnterEventMode() override;
    void LeaveEventMode() override;
    void OnEventBegin(int argument) override;
    void OnEventEnd(int argument) override;
    // The begin hook for the event of that number: the meshes' palettes
    // built unless the argument is 1 or the event another; the number built.
    int BeginForEvent(int argument, int event);

    // The actions: check 0, bodies 0-2.
    void CheckStartle();
    void CheckNone() {}
    void Idle();
    void TakeOff();
    void Vanish();

    // The camera's rule for this frame (no camera: unseen).
    bool Seen();

    // Take-offs logged, for the demo's log reader.
    std::int32_t takeOffs = 0;
};

et0100* AsEt0100(cObj* object);
