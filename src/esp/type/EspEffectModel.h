#pragma once
// Effect type 2: a particle shown as a 3D model. At start it makes an
// effect model object (ef0000), loads one of the bank's effect models into
// it (its own texture bank, or one borrowed from a loaded object pack),
// may play a motion on it, and every update hands the particle's place,
// turn, scale, colour and texture scroll to the object, which the object
// system draws. The set-up, the per-frame hand-over and the release serve
// the other model types too.

#include "esp/type/EspParticle.h"
#include "model/MotFile.h"

class cObjMot;

class EspEffectModel : public EspParticle {
public:
    static constexpr std::uint32_t kModelObjectId = 0x70000; // ef0000
    static constexpr std::uint32_t kA2SlowOff = 1u << 2;
    static constexpr std::uint32_t kA3Off = 1u << 3;
    static constexpr std::uint32_t kParamThreeScales = 1u << 20;
    static constexpr int kAllMeshes = -2;
    static constexpr int kNeverActiveModel = 4;
    static constexpr std::int32_t kMaxModelCall = 11;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;
    void Release() override;
    int UsesBank(std::uint32_t owner) const override;

    // The model set-up; 0 (reported, any object retired) on failure.
    int SetUpModel();
    // The per-frame hand-over to the object.
    void UpdateModel();
    // The object's world and bone matrices, or the report without one.
    void FinishModel();
    // The texture scroll of one update: advances uvPos and gives the
    // offset with the waves.
    D3DXVECTOR2 StepScroll();
    // Pivot, model scale, the turn (axis order 5) and the start rotation,
    // in the order a point meets them.
    void PlaceLocal(D3DXMATRIX* out, const D3DXVECTOR3& angles) const;
    // With a call id from 1 to 10, starts that variant of the own effect on
    // the model; 11 or more is reported with the format.
    void StartCallOnModel(std::int32_t id, const char* badFormat, std::uint32_t extraFlags);

    const EspModelRec* modelRec = nullptr;
    cObjMot* modelObj = nullptr;
    MotFile motionData;
    const EspTextureRec* replaceRec = nullptr;
    std::int32_t replaceNo = 0;
    std::int32_t motionMode = 0;
    std::int32_t motionNo = 0;
    float motionSpeed = 0.0f;
    float uvPair3[2] = {};
    float uvPos[2] = {};
    float uvSpeed[2] = {};
    float uvWaveAmp[2] = {};
    float uvWaveFreq[2] = {};
    std::int8_t meshShow = 0;
    std::uint8_t sortMode = 0;
    D3DXVECTOR4 prevPos{0, 0, 0, 0};
    D3DXVECTOR4 baseRot{0, 0, 0, 0};
    std::int32_t modelSeed = 0;
    std::int32_t extraCall = 0;
    std::int32_t extraVariant = 0;
    std::int32_t clipping = 0;
    std::int32_t orientation = 0;

private:
    // The textures of the record: its own "wtb" or one borrowed through
    // its "txt"; false (reported) when neither serves.
    bool FindTextures(const void** wtb, std::size_t* size) const;
    void Orient();
    // The root matrix the update gives; `parentTranslationOnly` keeps only
    // the parent's translation.
    void BuildRoot(bool parentTranslationOnly);
    void SetUpMeshes();
    void RetireObject();
};
