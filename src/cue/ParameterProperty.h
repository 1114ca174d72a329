#pragma once
// Parameter ids and their properties: 0-162 the fixed parameters, 163-999
// free integers, 1000 and above control values. A property gives the
// group bit, the value type, the combine operation and the default; values
// are kept as 32-bit patterns of their type.

#include <cstdint>

enum eParameterType : std::uint8_t { kParamUnsigned = 0, kParamSigned = 1, kParamFloat = 2 };
enum eParameterOperation : std::uint8_t {
    kOpAdd = 1, kOpMultiply = 2, kOpScreen = 3, kOpOverride = 4, kOpLock = 5, kOpKeep = 6,
};

struct ParameterProperty {
    std::uint32_t group;
    std::uint8_t type;
    std::uint8_t operation;
    std::uint32_t defaultBits;
};

// Parameter ids of fixed roles.
enum eParameterId : std::uint16_t {
    kParamVolume = 0, kParamPitch = 3, kParamPanAngle = 4, kParamPanDistance = 5, kParamPanVolume = 6,
    kParamPanLevels = 8, kParamCentreLevel = 10, kParamLfeLevel = 11, kParamSendMatrix = 12,
    kParamBandLow = 76, kParamBandHigh = 77, kParamFilterType = 78, kParamFilterFrequency = 79,
    kParamFilterQ = 80, kParamFilterGain = 81, kParamConeInside = 82, kParamConeOutside = 83,
    kParamConeOutsideVolume = 84, kParamMinDistance = 85, kParamMaxDistance = 86, kParamDoppler = 87,
    kParamDistanceControl = 88, kParamAngleControl = 89, kParam3dVolume = 90, kParamPanMode = 91,
    kParamPan92 = 92, kParamPan93 = 93, kParamBusSend = 94, kParamStartOffset = 128, kParam129 = 129,
    kParamCommitThreshold = 131, kParamPause = 132, kParamSpeed = 144, kParamSpeakerLevel = 145,
    kParamSpeakerOffset = 153, kParamMuteMask = 161, kParamFade = 162,
};
constexpr std::uint16_t kParamFixedCount = 163;
constexpr std::uint16_t kParamFirstControl = 1000;
constexpr std::uint16_t kParamAutoControl = 3000;
constexpr std::uint16_t kParamGlobalAutoControl = 35768;

// Groups with a role of their own.
constexpr std::uint32_t kGroupVolume = 0x1, kGroupPan = 0x40, kGroupSendMatrix = 0x8, kGroup3d = 0x80,
                        kGroupControls = 0x40000, kGroupSpeakerLevels = 0x1000000;

ParameterProperty ParameterPropertyOf(std::uint16_t id);

// Conversions into a type's pattern and out of it.
std::uint32_t ParamFromFloat(std::uint8_t type, float value);
std::uint32_t ParamFromUnsigned(std::uint8_t type, std::uint32_t value);
std::uint32_t ParamFromSigned(std::uint8_t type, std::int32_t value);
float ParamToFloat(std::uint8_t type, std::uint32_t bits);
std::uint32_t ParamToUnsigned(std::uint8_t type, std::uint32_t bits);
std::int32_t ParamToSigned(std::uint8_t type, std::uint32_t bits);
std::uint32_t FloatBits(float value);
float BitsFloat(std::uint32_t bits);

// x combined with v by the operation (lock and keep leave x).
std::uint32_t ParamCombine(std::uint8_t type, std::uint8_t operation, std::uint32_t x, std::uint32_t v);
