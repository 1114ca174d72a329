/*
 * Puts the shared progress state back to empty before each test: the record, the room flag tables
 * and both notice lists. No player is registered until a test calls WithPlayer; from then on the
 * rules read the fake's public fields, which a test may change at any time, and applied items
 * collect in its list.
 */
#pragma once
// A fresh progress record and empty side tables for every test, and a
// player object the record's rules can see.

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "state/ProgressPlayer.h"
#include "scene/RoomFlagTables.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class cFakeProgressPlayer final : public cProgressPlayer {
public:
    int vitality = 1000;
    bool gaugeBlocked = false;
    bool bonusSuppressed = false;
    int counterChanges = 0;
    std::vector<std::pair<int, int>> items;

    int Vitality() const override { return vitality; }
    bool GaugeBlocked() const override { return gaugeBlocked; }
    bool BonusSuppressed() const override { return bonusSuppressed; }
    void NoteCounterChanged() override { ++counterChanges; }
    void ApplyItem(int item, int parameter) override { items.emplace_back(item, parameter); }
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cGameProgress::Clear();
        RoomFlagTables::ClearAllTables();
        GuideNoticesReset();
        DiscoveryNoticesReset();
        SetProgressPlayer(nullptr);
    }
    // The registered player is a member of the fixture, so its pointer must be withdrawn before
    // the fixture is destroyed.
    void TearDown() override { SetProgressPlayer(nullptr); }
    void WithPlayer() { SetProgressPlayer(&player); }

    cGameProgress& g = gGameProgress;
    cFakeProgressPlayer player;
};
