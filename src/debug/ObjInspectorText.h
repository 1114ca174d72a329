/*
 * Supplies the constant text and lookup tables for the inspector's pages, with no functions or
 * mutable state. Some strings are printf formats, so the caller's arguments must match them in
 * number, type and order. The flag and kind tables pair each label with its bit. The literals have
 * no u8 prefix, so they are UTF-8 only if the compiler's execution character set is.
 */
#pragma once
// The object inspector's labels, as the tool shows them (UTF-8).

#include <cstdint>

namespace InspectorText {

constexpr const char* kToolMode = "TOOL MODE";
constexpr const char* kMovePriority = "MovePriority";
constexpr const char* kNoCategory = "-1：";
constexpr const char* kPageTitle = "ObjInfo  Page%d/%d";
constexpr const char* kHelpTitle = "＝＝＝＝ＨＥＬＰ＝＝＝＝";
constexpr const char* kModelInfo = "モデルInfo";
constexpr const char* kPartsInfo = "パーツInfo";
constexpr const char* kCurveInfo = "カーブInfo";
constexpr const char* kNoData = "データ無し";
constexpr const char* kListSize = "List Size";
constexpr const char* kHits = "当たり";
constexpr const char* kDispFlag = "DISP FLAG";
constexpr const char* kDispToggle = "●表示On/Off切り替え";
// An int of -1 fills the two columns of %2d, so kNoCategory lines up with these rows.
constexpr const char* kCategoryRow = "%2d：%d";
constexpr const char* kModelCounts = "パーツ数:%3d メッシュ数:%2d MPrio:%d";
constexpr const char* kPolygons = "ポリゴン数:%d";
constexpr const char* kMirrorNone = "ミラー:-";
constexpr const char* kBonePosition = "位置:% 7.2f% 7.2f% 7.2f";
constexpr const char* kBoneRotation = "回転:% 7.3f% 7.3f% 7.3f";
constexpr const char* kBoneScale = "拡縮:% 7.3f% 7.3f% 7.3f";
constexpr const char* kCurvePosition = "位置:";
constexpr const char* kCurveRotation = "回転:";
constexpr const char* kCurveScale = "拡縮:";

struct cHelpLine {
    const char* key;
    const char* text;
};
constexpr cHelpLine kListHelp[] = {
    {"↑↓　　　:", "選択"},
    {"Ａ　　　　:", "決定"},
    {"Ｙ　　　　:", "メニュー"},
    {"ＬＴ・ＲＴ:", "ページ切り替え"},
    {"Ｒ３　　　:", "ＴｒａｎｓＯＮ／ＯＦＦ"},
};
constexpr cHelpLine kEditHelp[] = {
    {"↑↓←→　:", "選択"},
    {"Ａ＋↑↓　:", "項目値変更"},
    {"Ｂ　　　　:", "リストに戻る"},
    {"Ｙ　　　　:", "通常モード"},
    {"ＬＴ・ＲＴ:", "カテゴリ切り替え"},
};
constexpr cHelpLine kAlwaysHelp[] = {
    {"キーＷ　:", "ツールモード"},
    {"ＢＡＣＫ:", "ツールモード"},
};

// The object flags the tool shows and toggles, in table order.
struct cFlagName {
    std::uint32_t bit;
    const char* name;
};
// Take the mask from bit, not from the row number: row 3 holds 0x80, not 1 << 3. The 12 rows match
// ObjInspector::kFlagItems.
constexpr cFlagName kFlags[] = {
    {0x1, "表示ＯＮ"},
    {0x2, "オブジェ当たりＯＮ"},
    {0x4, "ＳＣＡ当たりＯＮ"},
    {0x80, "サスペンド"},
    {0x200, "インスクリーン範囲外"},
    {0x8, "ロックオン対象になれる"},
    {0x20, "敵であるエネミーオブジェとは限らない"},
    {0x40, "拾える武器である"},
    {0x100, "壊れた"},
    {0x400, "カメラとのアルファチェックを行う"},
    {0x800, "イベント開始時にサスペンドする指定"},
    {0x2000, "プライオリティを変更している"},
};

// The kind filter's items 1..12: label, bit, object kind.
struct cKindRow {
    const char* label;
    std::uint32_t bit;
    std::uint32_t kind;
};
// The bits together make 0xFFF, ObjInspector::kKindBits. Kind 0 is a real kind (SC), so it can't
// stand for "no kind".
constexpr cKindRow kKinds[] = {
    {"PL", 0x1, 1},   {"EM", 0x2, 2},   {"ET", 0x4, 6},     {"GM", 0x8, 5},     {"BM", 0x10, 0xC},  {"WP", 0x20, 3},
    {"EF", 0x40, 7},  {"SC", 0x80, 0},  {"IT", 0x100, 9},   {"BG", 0x200, 4},   {"ES", 0x400, 0xB}, {"IC", 0x800, 0xD},
};
constexpr const char* kFilterAll = "ALL";
// With ALL and the 12 kinds, these four make kFilterItems, 17. Their order follows the display
// bits, 0x10000 to 0x80000.
constexpr const char* kFilterDisplay[] = {"OBJ_ID", "OBJ_PTR", "WBM_PTR", "WTB_PTR"};

// Indexed by order number, 0 to 5; the count must equal ObjInspector::kOrders.
constexpr const char* kOrderNames[] = {"XYZ", "XZY", "YXZ", "YZX", "ZXY", "ZYX"};
constexpr const char* kBoneFlags[] = {"ローカルスケール", "Mtxローカル更新OFF", "Mtxワールド更新OFF", "IK指定",
                                      "リンク終端",     "エクスプレッション対応", ":アニメーション優先",
                                      "モーションを流さない"};

} // namespace InspectorText
