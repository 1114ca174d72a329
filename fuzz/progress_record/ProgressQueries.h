/*
 * Calls the game's progress functions with a list of edge values to show that no argument or
 * stored word makes them fail. Both functions work on the global progress record and take only the
 * edge list, so the caller must fill the record first. RunEveryQuery adds up the answers, though a
 * few of its calls adjust the record before the edge loop; RunEveryRule makes the writes. No
 * answer is compared with an expected one, so a fault shows only as a crash, a sanitizer report or
 * a check made by the caller.
 */
#pragma once
// Runs every query and rule of the progress record, the chapters, the
// inventory, the shop, the room flags and the owner sounds on whatever the
// record holds, with arguments at and beyond the edges of each range. Used
// by the fuzz target (the input as the record) and by the tests on a record
// with out-of-range words.

#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "obj/OwnerSoundTable.h"
#include "scene/RoomFlagTables.h"
#include "scene/ShopCatalogue.h"

#include <cstdint>
#include <span>

namespace progressqueries {

// The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so its
// negation would have a wider type. Many values come in pairs around a limit: 31 and 32 are the
// last bit of one 32-bit word and the first of the next, and 1023 and 1024 do the same at a larger
// size.
constexpr int kEdges[] = {-2147483647 - 1, -1000, -2, -1, 0, 1, 2, 3, 4, 5, 12, 18, 19, 20, 31, 32, 63, 64, 73, 74,
                          82, 83, 99, 100, 115, 116, 127, 128, 1023, 1024, 4095, 4096, 5715, 5716, 65535, 2147483647};

// A sum of the answers, so that nothing is optimised away; the arguments
// are the edges given (all of them by default).
inline std::int64_t RunEveryQuery(std::span<const int> edges = kEdges)
{
    // Wider than int, so adding many answers near the int limits does not overflow, which would be
    // undefined for a signed type.
    std::int64_t sum = 0;
    sum += cGameProgress::GetMaxSelectableDifficulty();
    sum += cGameProgress::GetVitalityUnits();
    sum += cGameProgress::GetGaugeUnits();
    sum += cGameProgress::GetBonusA();
    sum += cGameProgress::GetBonusB();
    sum += cGameProgress::GetHighestChapter();
    sum += static_cast<std::int64_t>(cGameProgress::GetGaugeCap());
    sum += cGameProgress::IsGaugeAtLeast400();
    sum += cGameProgress::GetLevelSetting();
    sum += cGameProgress::StageAreaIndex();
    sum += cGameProgress::GetRunningTotal();
    sum += ChallengeWonPercent();
    sum += RewardCountMet();
    sum += RewardCountAvailable(0);
    sum += RewardCountAvailable(1);
    sum += DiscoveryCount();
    // The results of these five calls are not added. They come before the edge loop, so the
    // queries there read the record as these calls leave it.
    cGameProgress::UpdateMaxVitality();
    cGameProgress::ClampGauge();
    cGameProgress::ApplyAccessoryRule();
    cGameProgress::CollectibleFound(3);
    GetCurrentDifficultySummary();
    // A caller may pass a shorter list to save time; with an empty one, only the fixed calls above
    // run.
    for (int n : edges) {
        sum += cGameProgress::GetActionButtons(n);
        sum += cGameProgress::GetMoveUseCount(n);
        sum += cGameProgress::GetValue(n);
        sum += cGameProgress::TestFlagSet1(n);
        sum += cGameProgress::TestFlagSet2(n);
        sum += cGameProgress::TestFlagSet3(n);
        sum += cGameProgress::TestUnlock2(n);
        sum += cGameProgress::TestUnlock4(n);
        sum += cGameProgress::TestUnlock5(n);
        sum += cGameProgress::IsTechniqueOwned(n);
        sum += cGameProgress::TestMarkBit(n);
        sum += IsProgressFlagSet(n);
        sum += cGameProgress::GetVariantClass(n);
        sum += ItemGetCount(n);
        sum += ItemIsObtained(n);
        sum += ItemIsUsable(n);
        sum += ItemGetShortcut(n);
        sum += ItemGetShortcutCount(n);
        sum += ItemTestExtraBit(n);
        sum += ChapterIsOpened(n, 2);
        sum += ChapterRecordIsCleared(n, kAnyDifficulty);
        sum += AllChaptersCleared(n);
        sum += ChapterOfRoom(0x210, n);
        sum += ChapterRoom(n);
        sum += NextChapter(n);
        sum += RewardConditionMet(n);
        sum += RewardIsAvailable(n);
        // n & 1 keeps the second argument at 0 or 1 for negative n too: -1 gives 1 and -1000 gives
        // 0.
        sum += RewardGetAvailable(n, n & 1);
        // Only whether a record came back is counted. The pointer is not followed, so an edge that
        // yields null is a valid answer here and in the four lines below.
        sum += ChapterRecordGet(n, n) != nullptr ? 1 : 0;
        sum += GetBattleRecord(2, 3, n) != nullptr ? 1 : 0;
        sum += GetChapterSummary(n, 1) != nullptr ? 1 : 0;
        sum += GetOwnerSoundsByIndex(n) != nullptr ? 1 : 0;
        sum += FindOwnerSounds(n) != nullptr ? 1 : 0;
        sum += PlaySeByOwner(n, 0x10000, nullptr);
        sum += PlayCoreSeByIndex(n, nullptr);
        // The kind stays within 0 to kShopKinds - 1, so the cast gives a listed kind while the
        // item number n runs out of range.
        for (int k = 0; k < kShopKinds; ++k) {
            sum += ShopState(static_cast<eShopKind>(k), n);
            sum += ShopCanBuy(static_cast<eShopKind>(k), n);
        }
        // Both indices take the same n, so this covers pairs such as (31, 31) and (32, 32) but not
        // (0, 32).
        sum += RoomFlagTables::TestBit(RoomFlagTables::kTable1, n, n);
        sum += RoomFlagTables::GetRecord(RoomFlagTables::kTable0, n, n);
        sum += gGameProgress.weaponSets.GetActiveWeapon(n);
        sum += gGameProgress.weaponSets.IsAccessoryEquipped(n);
        sum += gGameProgress.weaponSets.IsWeaponOwned(n);
        sum += gGameProgress.weaponSets.IsAccessoryOwned(n);
    }
    return sum;
}

// The writing rules with edge arguments; the record stays a valid image.
inline void RunEveryRule(std::span<const int> edges = kEdges)
{
    // All rules run for one n before the next, and their changes add up, so the order of the edges
    // decides what state a later one meets. A failure may need the earlier edges to reproduce.
    for (int n : edges) {
        cGameProgress::CountMoveUse(n);
        cGameProgress::SetValue(n, n);
        cGameProgress::SetFlagSet3(n);
        cGameProgress::SetMarkBit(n);
        cGameProgress::AddWrapCounter(n);
        cGameProgress::AddCurrency(n);
        cGameProgress::SpendCurrency(n);
        // Added as unsigned, so a negative n wraps without signed overflow: -1 gives 0x9000F, and
        // the smallest int gives 0x80090010.
        cGameProgress::CountPickup(0x90010u + static_cast<std::uint32_t>(n));
        cGameProgress::CollectibleFound(n);
        // Adding comes before removing and using, with n as both arguments: for 5, ItemAdd(5, 5)
        // is followed by ItemRemove(5, 5), and ItemUse then meets what those two left.
        ItemAdd(n, n);
        ItemRemove(n, n);
        ItemUse(n);
        ItemPickUp(n);
        ItemUseShortcut(n);
        ItemSetShortcut(n, n);
        DiscoveryMark(n);
        QueueGuideNotice(n, n);
        ChapterOpen(n, n);
        ChapterSetCleared(n, n);
        ChapterMarkOpened(n, n);
        RewardGrant(n);
        RoomFlagTables::SetRecord(RoomFlagTables::kTable3, n, n);
        // The cast keeps the low 16 bits: -1, 65535 and 2147483647 all store 0xFFFF, and the
        // smallest int stores 0.
        RoomFlagTables::SetTenRecords(RoomFlagTables::kTable0, n, static_cast<std::uint16_t>(n));
        RoomFlagTables::SetBit(RoomFlagTables::kTable2, n, n);
        gGameProgress.weaponSets.EquipAccessory(n, n);
        gGameProgress.weaponSets.SetWeaponOwned(n);
        for (int k = 0; k < kShopKinds; ++k)
            ShopBuy(static_cast<eShopKind>(k), n);
    }
    // The loop passes n as both chapter and difficulty, so kAnyDifficulty with an ordinary chapter
    // gets a call of its own.
    ChapterSetCleared(5, kAnyDifficulty);
    // Runs last, so it works on the notices the loop queued with edge arguments.
    GuideNoticesUpdate();
}

} // namespace progressqueries
