#pragma once
// The texture pattern and cell of a record type's icon in an icon set: in
// mode 3 the general pattern of the set, otherwise the mode's own.

namespace RecordIconPattern {

inline constexpr int kGeneralMode = 3;
inline constexpr int kIconSets = 2;
inline constexpr int kModes = 4;

struct cIcon {
    int pattern = 0;
    int cell = 0;
};

// An icon set or mode outside the tables gives the general pattern of set 0.
cIcon Get(int recordType, int iconSet, int mode);

} // namespace RecordIconPattern
