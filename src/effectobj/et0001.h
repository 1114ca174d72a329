#pragma once
// The link-effect line (et0001) between two ends. The line is a hidden two-bone model whose bones
// are put at its ends every frame, each turned toward the other, so that an
// effect started on it lies along the line; it records the last call, which
// the weapons' tests read.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class et0001 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60001;

    enum class eCall : std::uint8_t { None, AttachStart, AttachEnd, StartEffect, StopEffect };
    struct cCall {
        eCall call = eCall::None;
        const cObj* line = nullptr;
        std::uint32_t owner = 0;
        int number = 0;
    };

    static constexpr const char* kModel = "core.dat\\et0001.wmb";
    static constexpr const char* kTextures = "core.dat\\et0001.wtb";

    // The model from the core pack (a line without it keeps its ends as
    // points only), hidden; both ends at the origin.
    int Init() override;
    // An end object that has retired is let go; its end keeps its point.
    void PreUpdate() override;
    // The ends placed (unless objects are frozen) and the life counted down.
    void PostUpdate() override;
    void Release() override;
    // The ends' points from their objects' bones; bone 0 at the start and
    // bone 1 at the far end, each facing the other.
    void PlaceEnds();
    // The effects ended (over fadeFrames, else at once), the life 0, both
    // end objects let go.
    void Stop();
    D3DXVECTOR4 startPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float fadeFrames = 0.0f;

    // An end of the line at (object, bone, offset).
    static void AttachStart(cGameObj* line, cGameObj* object, int bone, const D3DXVECTOR4& offset);
    static void AttachEnd(cGameObj* line, cGameObj* object, int bone, const D3DXVECTOR4& offset);
    // The line's own effects killed, the ends placed, effect `effect` of
    // owner's bank on it; the call's result (0 for no line).
    static int StartEffect(cGameObj* line, std::uint32_t owner, int effect);
    // cGameObj::StopEffectHandle on the line.
    static void StopEffect(cGameObj* line);
    static void StopEffectHandle(cGameObj* line) { StopEffect(line); }
    static cCall LastCall();

    cObjRef ends[2];
    std::int32_t endBones[2] = {0, 0};
    D3DXVECTOR4 endOffsets[2] = {};
    std::uint32_t effectOwner = 0;
    std::int32_t effectNumber = -1;

    // The start end held at a world point (no object).
    static void SetStartPoint(cGameObj* line, const D3DXVECTOR4& point);
    // The pitch (x) and yaw (y) of the far bone, which faces from the far
    // end toward the start; both 0 for two ends at one point.
    static D3DXVECTOR2 PitchYaw(const D3DXVECTOR4& start, const D3DXVECTOR4& end);
    // The far end at a world point (no object).
    static void AttachEndToPoint(cGameObj* line, const D3DXVECTOR4& point);
    // The line's life in frames and the frames its effects fade over when
    // it runs out (0: killed at once). A user that moves an end every frame
    // renews a short life every frame, so the line dies when it stops.
    static void SetLifetime(cGameObj* line, float frames, int value);
    std::int32_t endAtPoint = 0;
    D3DXVECTOR4 endPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float lifetime = 0.0f;
    std::int32_t lifetimeValue = 0;
    // The far end detached and held at the point.
    static void SetEndPoint(cGameObj* line, const D3DXVECTOR4& point) { AttachEndToPoint(line, point); }
    // The life and fade frames under the linked actions' name (kept in
    // params too).
    static void SetParams(cGameObj* line, float value, float second);
    float params[2] = {0.0f, 0.0f};
    // Counts the life and runs the line's effects: the shared world clock
    // of channel 1, not the line's own handle.
    TimeScaleHandle clock;
    cObjRef& startObject() { return ends[0]; }
    cObjRef& endObject() { return ends[1]; }
    D3DXVECTOR4& endOffset() { return endOffsets[1]; }
};

