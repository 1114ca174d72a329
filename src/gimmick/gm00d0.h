#pragma once
// The rock gm00d0: least form. A rock counts its start delay down and
// falls; the ones room 0x140 creates at its bridge (variant 11) go on only
// while the room's query answers 1, the room's other rocks only while the
// prominence flag is set. The room installs the query (null: none, 0).

#include <cstdint>

class cObj;

class gm00d0 {
public:
    static constexpr std::uint32_t kId = 0x500d0;
    static constexpr int kBridgeVariant = 11;
    static constexpr int kProminenceFlag = 664;

    using ActiveQuery = int (*)();
    static void SetBridgeRocksQuery(ActiveQuery query);
    // Whether a rock of the variant may count down and fall now.
    static int MayFall(int variant);
    // Raises the rock's armed bit and stores its delay (nothing for null).
    static void SetStartDelay(cObj* rock, int frames);

    // What the least form keeps: the delays given and the last one.
    static int delaysGiven;
    static int lastDelay;
};
