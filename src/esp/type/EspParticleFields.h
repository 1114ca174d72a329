#pragma once
// Type 39 draws its quad again turned about its own up axis (crossed
// planes); types 40-42 are particle fields whose many small particles the
// multi-particle draw kinds (32-40) make in the shader: the types place
// the field, keep the particle's size out of the world matrix (size 1)
// and hand the size, a time, a fade and the field parameters to the
// shader. Type 40 keeps its field in front of the camera or at its start,
// type 41 advances a time and fades with distance, type 42 sits on a pair
// of radii.

#include "esp/type/EspParticle.h"

class EspCrossBillboard : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Draw() override;
    // The angles of a plane-count word (0-2); 0 for any other.
    static int AnglesOf(int planeWord, float* angles);

    std::int16_t planeWord = 0;
    float angles[3] = {};
};

class EspCameraParticleField : public EspParticle {
public:
    static constexpr float kStayAtStart = -1.0f;
    static constexpr float kSizeFactor = 0.003f;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;
    // Where the field goes this frame and its parameters (before the draw).
    void Place();

    D3DXVECTOR4 startPosition{0, 0, 0, 1};
    float cameraDistance = 0.0f;
    float cellRadius = 0.0f;
    float inverseRadius = 1.0f;
    std::int32_t shaderType = 0;
};

class EspMovingParticleField : public EspParticle {
public:
    static constexpr float kBounds = 500.0f;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    // The fade at camera distance d.
    static float FadeAt(float d, float start, float length, float floor);

    D3DXVECTOR4 startPosition{0, 0, 0, 1};
    std::int32_t word1 = 0;
    float speed = 1.0f;
    std::int32_t shaderType = 0;
    float fadeStart = 0.0f;
    float fadeLength = 0.0f;
    float fadeFloor = 0.0f;
    float fade = 1.0f;
    float time = 0.0f;
};

class EspShellParticleField : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    D3DXVECTOR4 startPosition{0, 0, 0, 1};
    std::int32_t shaderType = 0;
    D3DXVECTOR3 radii{0, 0, 0};
};
