/*
 * Holds constant tables of Japanese labels for sequence flag bits and attack kinds, and the
 * lookups over them. Flag word A has one list that does not depend on the object. Flag word B and
 * the attack kinds go through row tables keyed by object id, which FindRow searches after LookupId
 * has folded the player's variants into one id. Flag names are then picked by bit number, attack
 * names by comparing the stored kind.
 */
#include "model/SeqNames.h"

#include <cstddef>

namespace seqnames {

// The place in the list is the bit number, so entries must not be reordered or removed: "無敵" at
// index 8 names bit 8.
constexpr const char* kFlagNamesA[32] = {
    "オブジェ当たりＯＦＦ",
    "スクロール当たりＯＦＦ",
    "モーションキャンセル可能",
    "追尾旋回許可",
    "キャンセル攻撃可能",
    "キャンセル回避可能",
    "キャンセル銃攻撃可能",
    "表示ＯＦＦ",
    "無敵",
    "ロックオン不可",
    "ダウン中",
    "はじき返し可能",
    "ダメージ可能",
    "水中なら水バシャ効果",
    "ジャンプ中",
    "はじき返し不可",
    "水中ならジャンプ効果",
    "スーパーアーマー時間",
    "ＳＥ呼び出し用フラグ",
    "キャンセル特殊攻撃（ムチとか）",
    "アクセサリ振動",
    "アクセサリ振動２",
    "カウンター可能",
    "攻撃判定呼び出し",
    "仰向けダウン",
    "特殊攻撃発動",
    "攻撃予兆",
    "お金アクション",
    "お金連打アクション",
    "落下可能",
    "特殊フラグ１",
    "特殊フラグ２",
};

// Three rows of kFlagRowsB point here, so an edit shows up for 0x10000, 0x21000 and 0x20080 alike.
constexpr const char* kFlagNamesPlayerB[32] = {
    "ダッシュ",
    "変身",
    "敵モーション切り替え",
    "右手銃発射可能",
    "左手銃発射可能",
    "右足銃発射可能",
    "左足銃発射可能",
    "連打表示",
    "キス待ち時間",
    "刀ではじき返し",
    "円月殺法斬り可能",
    "銃撃後コンボディレイ",
    "アイテム取得",
    "取得武器右手に持つ",
    "取得武器投げ",
    "溜め中",
    "アクション分岐",
    "銃回転左手",
    "ジャンプ可能",
    "シーケンスの攻撃やめる",
    "掴み補正可能",
    "コンボディレイタイミング",
    "スロー再生 0.1-20F",
    "スロー再生ちょい早 0.3-60F",
    "スロー再生ちょい短い 0.05-20F",
    "スロー再生ちょい早ちょい短い 0.3-30F",
    "銃回転右手",
    "銃発射時手の振動しない",
    "銃発射時足の振動しない",
    "武器表示ＯＦＦ",
    "コンボクリア",
    "武器の親子付けしない",
};

constexpr const char* kFlagNamesB_20070[7] = {
    "右手をパーに",
    "左手をパーに",
    "右手をモーションありに",
    "左手をモーションありに",
    "ロックオンを手に",
    "鎖床ヒットＯＦＦ",
    "左足後ろ状態",
};

constexpr const char* kFlagNamesB_20200[9] = {
    "右手　指１バルカン発射",
    "右手　指２バルカン発射",
    "右手　指３バルカン発射",
    "右手　指４バルカン発射",
    "左手　指１バルカン発射",
    "左手　指２バルカン発射",
    "左手　指３バルカン発射",
    "左手　指４バルカン発射",
    "床回転可能",
};

constexpr const char* kFlagNamesB_20093[2] = {
    "右羽攻撃",
    "左羽攻撃",
};

constexpr const char* kFlagNamesB_50241[4] = {
    "足場破壊１",
    "足場破壊２",
    "足場破壊３",
    "足場破壊４",
};

constexpr const char* kFlagNamesB_20400[22] = {
    "右背中ミサイル１発射",
    "右背中ミサイル２発射",
    "右背中ミサイル３発射",
    "右背中ミサイル４発射",
    "右背中ミサイル５発射",
    "左背中ミサイル１発射",
    "左背中ミサイル２発射",
    "左背中ミサイル３発射",
    "左背中ミサイル４発射",
    "左背中ミサイル５発射",
    "右マフラーボム１発射",
    "右マフラーボム２発射",
    "右マフラーボム３発射",
    "左マフラーボム１発射",
    "左マフラーボム２発射",
    "左マフラーボム３発射",
    "右手カバー破壊",
    "左手カバー破壊",
    "右足カバー破壊",
    "左足カバー破壊",
    "体破壊",
    "肘レーザー発射",
};

// Kinds are sparse and not sorted, which is why the lookup compares each entry instead of
// indexing.
constexpr SeqAttackName kAttackNames_10000[20] = {
    {0xb, "ＰＬ：パンチ"},
    {0xc, "ＰＬ：強パンチ"},
    {0x16, "ＰＬ：キック"},
    {0x17, "ＰＬ：強キック"},
    {0x3e, "ＰＬ：刀"},
    {0xd, "ＰＬ：アッパーパンチ"},
    {0x18, "ＰＬ：アッパーキック"},
    {0xe, "ＰＬ：ダッシュパンチ"},
    {0x1a, "ＰＬ：ダッシュキック"},
    {0xf, "ＰＬ：回転パンチ"},
    {0x1b, "ＰＬ：回転キック"},
    {0x1f, "ＰＬ：ジャンプキック"},
    {0x20, "ＰＬ：踏みつけ"},
    {0x0, "ＰＬ：ハンドガン"},
    {0x5, "ＰＬ：ショットガン"},
    {0x106, "ＰＬ：反射した飛び道具"},
    {0x105, "ＰＬ：豹突進中"},
    {0x12, "ＰＬ：乱舞攻撃"},
    {0x13, "ＰＬ：乱舞攻撃とどめ"},
    {0x10a, "ＰＬ：敵吹っ飛び"},
};

constexpr SeqAttackName kAttackNames_20000[2] = {
    {0x14a, "敵：通常攻撃"},
    {0x162, "敵：飛び道具攻撃"},
};

// A row holds a bare pointer, so the length is written beside it and must follow the array when
// entries are added or removed; too large a count would let a lookup read past the list.
constexpr SeqFlagNameRow kFlagRowsB[] = {
    {0x10000, kFlagNamesPlayerB, 32},
    {0x21000, kFlagNamesPlayerB, 32},
    {0x20080, kFlagNamesPlayerB, 32},
    {0x20070, kFlagNamesB_20070, 7},
    {0x20200, kFlagNamesB_20200, 9},
    {0x20093, kFlagNamesB_20093, 2},
    {0x50241, kFlagNamesB_50241, 4},
    {0x20400, kFlagNamesB_20400, 22},
};

constexpr SeqAttackNameRow kAttackRows[] = {
    {0x10000, kAttackNames_10000, 20},
    {0x20000, kAttackNames_20000, 2},
};

} // namespace seqnames

namespace {

// The player's variants share its lists.
std::uint32_t LookupId(std::uint32_t id)
{
    // 0x10010 is looked up as 0x10000, while 0x10040 stays as it is and finds no row.
    return id == 0x10010 || id == 0x10020 || id == 0x10030 ? 0x10000 : id;
}

// Serves both row types, needing only an objectId member; the array's length is deduced, so new
// rows are searched without further changes.
template <typename Row, std::size_t N>
const Row* FindRow(const Row (&rows)[N], std::uint32_t id)
{
    id = LookupId(id);
    for (const Row& r : rows)
        if (r.objectId == id)
            return &r;
    return nullptr;
}

} // namespace

const char* const* SeqGetFlagNamesA()
{
    return seqnames::kFlagNamesA;
}

const char* SeqGetFlagNameA(int n)
{
    return n >= 0 && n <= 31 ? seqnames::kFlagNamesA[n] : nullptr;
}

const SeqFlagNameRow* SeqFindFlagNamesB(std::uint32_t objectId)
{
    return FindRow(seqnames::kFlagRowsB, objectId);
}

const char* SeqGetFlagNameB(std::uint32_t objectId, int n)
{
    const SeqFlagNameRow* row = SeqFindFlagNamesB(objectId);
    // The limit is the row's own count: for 0x20093, n = 1 gives "左羽攻撃" and n = 2 gives null.
    return row != nullptr && n >= 0 && n < row->count ? row->names[n] : nullptr;
}

const SeqAttackNameRow* SeqFindAttackNames(std::uint32_t objectId)
{
    return FindRow(seqnames::kAttackRows, objectId);
}

const char* SeqGetAttackName(std::uint32_t objectId, int kind)
{
    const SeqAttackNameRow* row = SeqFindAttackNames(objectId);
    if (row == nullptr)
        return nullptr;
    // For object 0x10020 and kind 0x16, the row of 0x10000 is scanned and its third entry gives
    // "ＰＬ：キック".
    for (int k = 0; k < row->count; ++k)
        if (row->names[k].kind == kind)
            return row->names[k].name;
    return nullptr;
}
