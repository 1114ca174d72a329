// How a particle's draw kind is chosen from its entry's shader type and
// subtype, the older shader flags and its mask code, and the vertex-colour
// variants of the kinds.

#include "esp/type/EspParticle.h"

namespace {

// The older shader flags, cleared once the type is taken from them.
constexpr std::uint32_t kOldFlagsB = (1u << 17) | (1u << 1) | (1u << 3) | (1u << 8) | (1u << 9) | (1u << 10) |
                                     (1u << 11) | (1u << 13) | (1u << 14) | (1u << 29);
// Bits of flagsA that SelectDrawKind tests when the entry names no type. A bit added to that chain
// belongs in one of these two masks as well, or it stays set after the selection.
constexpr std::uint32_t kOldFlagsA = (1u << 15) | (1u << 12) | (1u << 11);
constexpr int kShaderTypes = 12;
constexpr int kPseudoVolume = 9;

// Per shader type: the subtype message, the highest valid subtype and the
// four refusals (AL mask, soft particle, fog, fog with soft particle).
struct cShaderType {
    const char* subtypeMessage;
    int maxSub;
    const char* alMask;
    const char* soft;
    const char* fog;
    const char* softFog;
};

constexpr const char* kAlOnly = "ＡＬマスクフラグのみが立てられています。";
constexpr const char* kUnsupported = "シェーダータイプ[%d]はマスクコード[%d]に非対応です。";

// Indexed by shader type, so the order of the rows matters: row 9 must stay the one kPseudoVolume
// refers to. A null refusal makes SelectDrawKind report kUnsupported with the type and mask code
// instead.
const cShaderType kTypes[kShaderTypes] = {
    {"通常シェーダーのサブタイプ[%d]は不正です", 1, nullptr, nullptr, nullptr, nullptr},
    {"陽炎シェーダーのサブタイプ[%d]は不正です", 1, "陽炎はＡＬマスクに非対応です", "陽炎はソフトパーティクルに非対応です",
     "陽炎はフォグに非対応です", "陽炎はフォグ付ソフトパーティクルに非対応です"},
    {"ＰＳマスクシェーダーのサブタイプ[%d]は不正です", 2, kAlOnly, "ＰＳマスクシェーダーはソフトパーティクルに非対応です",
     "ＰＳマスクシェーダーはフォグに非対応です", "ＰＳマスクシェーダーはフォグ付ソフトパーティクルに非対応です"},
    {"法線マップシェーダーのサブタイプ[%d]は不正です", 0, "法線マップシェーダーはＡＬマスクに非対応です",
     "法線マップシェーダーはソフトパーティクルに非対応です", "法線マップシェーダーはフォグに非対応です",
     "法線マップシェーダーはフォグ付ソフトパーティクルに非対応です"},
    {"モノクロシェーダーのサブタイプ[%d]は不正です", 0, "モノクロシェーダーはＡＬマスクに非対応です",
     "モノクロシェーダーはソフトパーティクルに非対応です", "モノクロシェーダーはフォグに非対応です",
     "モノクロシェーダーはフォグ付ソフトパーティクルに非対応です"},
    {"擬似点光源のサブタイプ[%d]は不正です", 1, "擬似点光源シェーダーはマスクに非対応です",
     "擬似点光源シェーダーはソフトパーティクルに非対応です", "擬似点光源シェーダーはフォグに非対応です",
     "擬似点光源シェーダーはフォグ付ソフトパーティクルに非対応です"},
    {"水面シェーダーのサブタイプ[%d]は不正です", 3, "水面シェーダーはＡＬマスクに非対応です",
     "水面シェーダーはソフトパーティクルに非対応です", "水面シェーダーはフォグに非対応です",
     "水面シェーダーはフォグ付ソフトパーティクルに非対応です"},
    {"テクスチャ投影シェーダーのサブタイプ[%d]は不正です", 0, "テクスチャ投影シェーダーはＡＬマスクに非対応です",
     "テクスチャ投影シェーダーはソフトパーティクルに非対応です", "テクスチャ投影シェーダーはフォグに非対応です",
     "テクスチャ投影シェーダーはフォグ付ソフトパーティクルに非対応です"},
    {"ポイントスプライトシェーダーのサブタイプ[%d]は不正です", 0, nullptr, nullptr, nullptr, nullptr},
    {"擬似ボリュームパーティクルのサブタイプ[%d]は不正です", 3, nullptr, nullptr, nullptr, nullptr},
    {"特殊シェーダーのサブタイプ[%d]は不正です", 0, nullptr, nullptr, nullptr, nullptr},
    {"陽炎ぼかしシェーダーのサブタイプ[%d]は不正です", 1, "陽炎ぼかしはＡＬマスクに非対応です",
     "陽炎ぼかしはソフトパーティクルに非対応です", "陽炎ぼかしはフォグに非対応です",
     "陽炎ぼかしはフォグ付ソフトパーティクルに非対応です"},
};

// The refusal of mask code m (2 and up) by its group.
const char* RefusalOf(const cShaderType& t, int m)
{
    // The codes are sums, 4 for soft and 8 for fog, so the tests run from the largest down. Code
    // 13 is 8 + 4 + 1 and gets softFog, 9 gets fog, 5 gets soft, and 2 or 3 falls through to
    // alMask.
    if (m >= 12)
        return t.softFog;
    if (m >= 8)
        return t.fog;
    if (m >= 4)
        return t.soft;
    return t.alMask;
}

} // namespace

// Packs the mask, soft and fog settings into one code from 0 to 15: 0, 1 or 3 for the mask, plus 4
// for soft, plus 8 for fog. A masked particle with the AL flag and soft set but no fog gives 3 + 4
// = 7. A mask part of 2 is not produced here.
int EspParticle::MaskCode()
{
    const int texture = entry.U16(Ef2::kEntryTexture);
    int part = 0;
    // Textures 254 and 255 count as masked even with the mask flag clear. The AL flag without any
    // mask is reported and adds nothing to the code.
    const bool mask = (flagsA & kA27Mask) != 0 || texture == 254 || texture == 255;
    if (mask)
        part = (flagsB & kB28AlMask) != 0 ? 3 : 1;
    else if ((flagsB & kB28AlMask) != 0)
        Report("%s", kAlOnly);
    if ((flagsB & kB21Soft) != 0)
        part += 4;
    if ((flagsB & kB26Fog) != 0)
        part += 8;
    return part;
}

// Sets drawKind and maskCode and rewrites flagsA and flagsB on the way. It returns 0 for a type of
// 12 or more and for a pseudo-volume with a primitive or display mode it cannot take. An
// unsupported mask code is reported but still returns 1.
int EspParticle::SelectDrawKind()
{
    int t = entry.U8(Ef2::kEntryShader);
    int s = entry.U8(Ef2::kEntryShaderSub);
    // The older flags are read only when both entry bytes are 0, so an explicit type wins. The
    // first match decides: with bit 17 of flagsB and bit 15 of flagsA both set, t becomes 4. With
    // no match the type stays 0.
    if (t == 0 && s == 0) {
        const std::uint32_t a = flagsA, b = flagsB;
        if (b & (1u << 17)) t = 4;
        else if (a & (1u << 15)) { t = 1; s = (a & kA6PassCopy) == 0 ? 1 : 0; }
        else if (a & (1u << 12)) t = 5;
        else if (b & (1u << 1)) t = 7;
        else if (a & (1u << 11)) t = 8;
        else if (b & (1u << 10)) { t = 6; s = 2; }
        else if (b & (1u << 9)) { t = 6; s = 3; }
        else if (b & (1u << 8)) { t = 10; s = 0; }
        else if (b & (1u << 3)) { t = 6; s = 1; }
        else if (b & (1u << 11)) { t = 3; s = 0; }
        else if (a & kA27Mask) {
            // These three bits choose a subtype only on a particle with the mask flag; without it
            // they are ignored and the type stays 0.
            if (b & (1u << 29)) { t = 2; s = 0; }
            else if (b & (1u << 14)) { t = 2; s = 1; }
            else if (b & (1u << 13)) { t = 2; s = 2; }
        }
    }
    // Must follow the chain above, which still reads these bits. The clearing also happens when
    // the entry named its own type.
    flagsB &= ~kOldFlagsB;
    flagsA &= ~kOldFlagsA;
    drawKind = 0;
    maskCode = MaskCode();
    const int m = maskCode;
    if (t >= kShaderTypes) {
        Report("シェーダータイプ[%d]は不正です", t);
        return 0;
    }
    const cShaderType& type = kTypes[t];
    // A subtype past the limit is reported but not stopped, so a case that uses s as an offset or
    // index has to bound it itself.
    if (s > type.maxSub)
        Report(type.subtypeMessage, s);
    // Returns 1 so that a case can end with it. The refusals come before any assignment in their
    // case, so drawKind keeps the 0 set above.
    auto refuse = [&](const char* text) {
        if (text != nullptr)
            Report("%s", text);
        else
            Report(kUnsupported, t, m);
        return 1;
    };
    const bool is3D = (flagsA & kA20Display3D) != 0;
    switch (t) {
    case 0:
        // Subtype 1 takes kind 27 whatever the mask code is.
        if (s == 1) { drawKind = 27; return 1; }
        switch (m) {
        case 0: drawKind = 0; return 1;
        case 1: drawKind = 1; return 1;
        case 2: case 3: drawKind = 11; return 1;
        case 4: drawKind = is3D ? 13 : 12; return 1;
        case 5:
            if (is3D) drawKind = 14;
            else Report("通常効果の3Dでないソフトパーティクルマスクは非対応です。");
            return 1;
        case 6: case 7: return refuse("通常効果ソフトパーティクルはマスクに非対応です。");
        case 8: case 9: case 10: case 11: return refuse("通常シェーダーはフォグに非対応です。");
        case 12:
            // Without 3D display the fog is dropped: the problem is reported and the particle gets
            // kind 12, as it would for code 4.
            if (!is3D) Report("3Ｄでないソフトパーティクルはフォグに非対応です。");
            drawKind = is3D ? 16 : 12;
            return 1;
        default: return refuse("通常シェーダーはフォグ付ソフトパーティクルはマスクに非対応です。");
        }
    case 1:
    case 11:
        if (m >= 2) return refuse(RefusalOf(type, m));
        drawKind = t == 1 ? 2 : 3;
        // FillDrawRecord looks at the flag and not at the subtype, so subtype 0 has to be turned
        // into the flag here. The older-flag path derives s from the same flag, which keeps the
        // two in step.
        if (s == 0) flagsA |= kA6PassCopy;
        return 1;
    case 2:
        if (m >= 2) return refuse(RefusalOf(type, m));
        if (s <= 2) drawKind = 8 + s;
        return 1;
    case 3:
        if (m >= 3) return refuse(m == 3 ? type.alMask : RefusalOf(type, m));
        drawKind = 19;
        return 1;
    case 4:
        if (m >= 2) return refuse(RefusalOf(type, m));
        drawKind = m == 0 ? 17 : 18;
        return 1;
    case 5:
        if (m >= 1) return refuse(m < 4 ? type.alMask : RefusalOf(type, m));
        if (s <= 1) drawKind = 24 + s;
        return 1;
    case 6: {
        if (m == 0) return refuse("水面シェーダーはマスクが必要です");
        if (m >= 2) return refuse(RefusalOf(type, m));
        // Subtype 0 shares kind 19 with type 3; subtypes 1, 2 and 3 give 23, 20 and 21.
        static constexpr int kWater[4] = {19, 23, 20, 21};
        if (s <= 3) drawKind = kWater[s];
        return 1;
    }
    case 7:
        if (m >= 1) return refuse(m < 4 ? type.alMask : RefusalOf(type, m));
        if (s == 0) drawKind = 26;
        return 1;
    case 8:
        return refuse("ポイントスプライトシェーダーは未実装です。");
    case kPseudoVolume:
        if (entry.S16(Ef2::kEntryPrimitive) != 0) {
            Report("プリミティブタイプ[%d]は擬似ボリュームパーティクルに対応していません", entry.S16(Ef2::kEntryPrimitive));
            return 0;
        }
        if ((flagsA & (kA5Display25 | kA20Display3D)) != 0 || (flagsB & kB0KeepRotation) != 0) {
            Report("2.5D、2.5D回転補正、3Dは擬似ボリュームパーティクルに対応していません。");
            return 0;
        }
        // Subtypes 1 to 3 give kinds 29 to 31 with any mask code, while subtype 0 gives 28 only
        // with code 0.
        if (s >= 1 && s <= 3) drawKind = 28 + s;
        else if (s == 0 && m == 0) drawKind = 28;
        else if (s == 0) return refuse(nullptr);
        return 1;
    default: // 10, special
        if (m == 0 && s == 0) drawKind = 22;
        else if (m != 0) return refuse(nullptr);
        return 1;
    }
}

// Replaces the kind chosen by SelectDrawKind, so it has to run after it, and only once: the
// results 4, 5, 6, 7 and 15 are not accepted as input, and a second call would report and return
// 0. On failure drawKind is unchanged.
int EspParticle::setVcShader()
{
    switch (drawKind) {
    case 0: drawKind = 4; return 1;
    case 1: drawKind = 5; return 1;
    case 2: drawKind = 6; return 1;
    case 11: drawKind = 7; return 1;
    case 14: drawKind = 15; return 1;
    case 12:
        Report("setVcShader():ソフトパーティクルシェーダーは頂点カラーに対応していません。");
        return 0;
    case 13:
        Report("setVcShader():ソフトパーティクル３Ｄシェーダーは頂点カラーに対応していません。");
        return 0;
    default:
        Report("setVcShader():シェーダータイプ[%d]は対応していません。不適切なシェーダーにマスクが設定されていないか確認してください。",
               drawKind);
        return 0;
    }
}
