#pragma once
// The crumbling path gm0250-gm0258: pillars that break part by part as the
// player comes near (gm0250, gm0253), platforms that fall a moment after
// they are stepped on or armed (gm0251, gm0252, gm0254, gm0255), a slab a
// room script breaks (gm0256) and two structures a script drops in stages
// (gm0257, gm0258). Each piece owns an invisible gm025f, the holder of the
// shared sound bank "gm025f", which follows the piece's holder bone; the
// piece's cues play only while its holder stands.

#include "gimmick/base/cGimmickObj.h"
#include "obj/ChildFanOut.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cAtHit;

// The sound holder: no model, never active, on its piece's bone.
class gm025f : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5025f;
    static constexpr const char* kBank = "gm025f";

    int Init() override;
    void PreUpdate() override {}
    // Its piece's bone place and time scale; once the piece went, it stays.
    void Update() override;
    void PostUpdate() override {}

    // The cue of the shared bank on the piece; nothing without a holder.
    static void PlayCue(int cue, const cObj* piece, int part, const cObj* holder);

    AttachedPart link;
};

class cPathPiece : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    // The time scale, the class's step, the matrices.
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    // The holder while it stands, else null.
    gm025f* Holder() const;
    void PlayCue(int cue, int part);

    cObjRef holder;

protected:
    virtual int HolderBone() const = 0;
    virtual void Step() = 0;
    // Effect n of the own bank on the piece, not keyed.
    void StartEffect(int n);
    // The collision of the bone on or off.
    void BoneCollision(int bone, bool on);
    // The class's first motion (blend 0) at the time scale x rate.
    int PlayMotion(const char* path, float speed);
};

// gm0250 and gm0253: three parts on bones 1-3.
class cPathPillar : public cPathPiece {
public:
    using cPathPiece::cPathPiece;

    int Init() override;
    // The variant's look and broken parts again.
    void Preset();
    // Part i (0-2) breaks once: effect i, the cue, every mesh hidden, the
    // part's collision off, a rumble.
    void BreakPart(int i);
    float TriggerDistance() const;

    std::int32_t partBroken[3] = {};

protected:
    int HolderBone() const override;
    void Step() override;
    virtual bool Second() const = 0;
};

class gm0250 : public cPathPillar {
public:
    using cPathPillar::cPathPillar;
    static constexpr std::uint32_t kId = 0x50250;

protected:
    bool Second() const override { return false; }
};

class gm0253 : public cPathPillar {
public:
    using cPathPillar::cPathPillar;
    static constexpr std::uint32_t kId = 0x50253;

protected:
    bool Second() const override { return true; }
};

// gm0251, gm0252, gm0254, gm0255: idle, armed, shaking, falling, fallen.
class cPathPlatform : public cPathPiece {
public:
    using cPathPiece::cPathPiece;
    static constexpr float kCountdown = 14.0f;

    int Init() override;
    // The room script's arming; a, b change nothing. Nothing when armed.
    void Arm(float countdown, float a, float b);
    // The fall's last pose, done (action 0 step 7).
    virtual void SetFallen();
    // 1 while the countdown runs (the shaking word).
    int IsShaking() const { return shaking; }

    std::int32_t armed = 0;
    std::int32_t shaking = 0;
    std::int32_t done = 0;
    float countdown = 0.0f;

protected:
    struct cKind {
        const char* motion;
        int cue;
        float stepCountdown;
        float fallRate;
        int holderBone;
    };
    virtual const cKind& Kind() const = 0;
    int HolderBone() const override { return Kind().holderBone; }
    void Step() override;
    // The steps after the fall; gm0252 sinks there.
    virtual void AfterFall() {}
    // Done stops the steps (not gm0252's).
    virtual bool StopsWhenDone() const { return true; }
    cAtHit* Volume() const;
};

class gm0251 : public cPathPlatform {
public:
    using cPathPlatform::cPathPlatform;
    static constexpr std::uint32_t kId = 0x50251;

protected:
    const cKind& Kind() const override;
};

class gm0252 : public cPathPlatform {
public:
    using cPathPlatform::cPathPlatform;
    static constexpr std::uint32_t kId = 0x50252;
    static constexpr int kSinkDifficulty = 2;

    int Init() override;
    // Below difficulty 2 as gm0251's; else gone (action 0 step 11).
    void SetFallen() override;

    float sinkSpeed = 0.0f;
    float tiltSpeed = 0.0f;

protected:
    const cKind& Kind() const override;
    void AfterFall() override;
    bool StopsWhenDone() const override { return false; }
};

class gm0254 : public cPathPlatform {
public:
    using cPathPlatform::cPathPlatform;
    static constexpr std::uint32_t kId = 0x50254;

protected:
    const cKind& Kind() const override;
};

class gm0255 : public cPathPlatform {
public:
    using cPathPlatform::cPathPlatform;
    static constexpr std::uint32_t kId = 0x50255;

protected:
    const cKind& Kind() const override;
};

class gm0256 : public cPathPiece {
public:
    using cPathPiece::cPathPiece;
    static constexpr std::uint32_t kId = 0x50256;

    int Init() override;
    void Break();
    void Reset();

    std::int32_t broken = 0;

protected:
    int HolderBone() const override { return 1; }
    void Step() override {}
};

// gm0257 and gm0258: wait, drop, wait, drop for good; Reset brings them home.
class cPathDrop : public cPathPiece {
public:
    using cPathPiece::cPathPiece;

    int Init() override;
    void SetStart(int on) { start = on; }
    void SetContinue(int on) { cont = on; }
    void Reset();

    float fallSpeed = 0.0f;
    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t start = 0;
    std::int32_t cont = 0;

protected:
    int HolderBone() const override { return 1; }
    void Step() override;
    virtual const char* FirstMotion() const = 0;
    virtual int FirstCue() const = 0;
    virtual float FirstRumble() const = 0;
    virtual float FirstRate() const = 0;
    // Steps 6 on.
    virtual void FinalDrop() = 0;
    void ChainAttrBit0(bool on);
};

class gm0257 : public cPathDrop {
public:
    using cPathDrop::cPathDrop;
    static constexpr std::uint32_t kId = 0x50257;

protected:
    const char* FirstMotion() const override { return "gm0257.dat\\gm0257_000.mot"; }
    int FirstCue() const override { return 70; }
    float FirstRumble() const override { return 0.25f; }
    float FirstRate() const override { return 1.0f; }
    void FinalDrop() override;
};

class gm0258 : public cPathDrop {
public:
    using cPathDrop::cPathDrop;
    static constexpr std::uint32_t kId = 0x50258;

    float tiltSpeed = 0.0f;
    float timer = 0.0f;

protected:
    const char* FirstMotion() const override { return "gm0258.dat\\gm0258_000.mot"; }
    int FirstCue() const override { return 80; }
    float FirstRumble() const override { return 0.3f; }
    float FirstRate() const override { return 0.4f; }
    void FinalDrop() override;
};
