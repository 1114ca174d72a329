#pragma once
// Readers of the two environment tables of the core pack: the effect
// presets file ("sndenvse.bin": 32 presets and the output classes' records)
// and the music-environment file ("sndenvbgm.bin": slow-time and menu
// levels and filters, surround spread records). Little-endian floats; both
// views own nothing and read only what lies inside the data they were
// given: a record that does not is missing, a field that does not reads its
// neutral value.

#include <cstdint>

struct EnvPreset {
    float sendAPrimary;
    float effectAParams[2];
    float sendBPrimarySurround;
    float effectBParams[5];
    float sendASecondary;
    float sendBSecondarySurround;
    float sendBPrimary;
    float sendBSecondary;
};

struct EnvClassRecord {
    // Horizontal distance at which a source reaches full directivity.
    float directivityRange;
    float directivityMax;
    // Pan compression towards the front/back axis (1 none).
    float frontCompression;
};

struct EnvSpreadRecord {
    float sameFront;
    float oppositeFront;
    float sameRear;
    float oppositeRear;
    float lfe;
};

class EnvPresetTable {
public:
    static constexpr int kPresets = 32;
    static constexpr std::uint32_t kHeaderSize = 48;
    static constexpr std::uint32_t kPresetSize = 96;
    static constexpr std::uint32_t kClassRecords = 3120;
    static constexpr std::uint32_t kClassRecordSize = 32;
    static constexpr std::uint32_t kUsedSize = 3248;
    // A class record missing from the file: no directivity, no compression.
    static constexpr EnvClassRecord kNoClassRecord = {0.0f, 0.0f, 1.0f};

    void Set(const void* data, std::uint32_t size);
    bool IsSet() const { return data_ != nullptr; }
    // False for an index outside 0-31 or a preset the file does not hold.
    bool Preset(int index, EnvPreset* out) const;
    // Classes 0 and 1 share the first record; false for a class outside
    // 0-4 or a record the file does not hold.
    bool ClassRecord(int outputClass, EnvClassRecord* out) const;

private:
    const std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
};

// The music levels and filters of the slow-time and menu states; a field
// the file does not hold reads as normal play.
struct BgmEnvLevels {
    float balanceSlow = 0.0f;
    float filterLowSlow = 0.0f;
    float filterHighSlow = 48000.0f;
    float musicLevelSlow = 1.0f;
    float musicLevelMenu = 1.0f;
    float musicLevelSlowMenu = 1.0f;
    float filterLowSlowMenu = 0.0f;
    float filterHighSlowMenu = 48000.0f;
};

class BgmEnvTable {
public:
    static constexpr std::uint32_t kSpreadRecords = 80;
    static constexpr std::uint32_t kSpreadRecordSize = 32;
    static constexpr float kFilterOpenLow = 0.0f;
    static constexpr float kFilterOpenHigh = 48000.0f;

    // Reads the levels at once; the data stays bound for the spread records.
    void Set(const void* data, std::uint32_t size);
    bool IsSet() const { return data_ != nullptr; }
    const BgmEnvLevels& Levels() const { return levels_; }
    // False for a negative index or a record the file does not hold.
    bool SpreadRecord(int index, EnvSpreadRecord* out) const;

private:
    float Field(std::uint32_t offset, float fallback) const;

    const std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    BgmEnvLevels levels_;
};
