// Seeds: core blocks whose effects 0-7 hold emitters of every effect type
// with type words and vectors in range (all eight in one block, and each
// alone in a block of its own), the sample with its second block's parts,
// texture 0 and the screen mask 249 registered; the variant types with
// their words in range; a block of the height-field, force, material,
// small-variant and field types.

#include "SeedWriter.h"
#include "fixtures/SampleEf2.h"

#include <string>

using namespace fixtures;

namespace {

constexpr std::uint16_t kTypes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                                    32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 49, 80};

Ef2Entry Emitter(std::uint16_t type, int variant)
{
    Ef2Entry e;
    SetLE(e.fields, 0x000, type, 2);
    SetLE(e.fields, 0x002, 8, 2);             // life
    e.fields[0x00d] = 224;                    // no bone
    e.fields[0x010] = 255;
    e.fields[0x1bc] = 1;                      // one a frame
    SetLE(e.fields, 0x1c2, 2, 2);             // for two frames
    SetF32(e.fields, 0x1e8, 1.0f);
    e.fields[0x216] = static_cast<std::uint8_t>(variant % 12); // shader type
    e.fields[0x20d] = static_cast<std::uint8_t>(variant % 13); // blend
    SetF32(e.fields, 0x210, 1.0f);
    Bytes words(32, 0);
    SetLE(words, 0, static_cast<std::uint64_t>(variant % 3), 2);
    SetLE(words, 2, static_cast<std::uint64_t>(variant % 2), 2);
    SetLE(words, 4, 1, 2);
    e.particle.words = words;
    Bytes vectors(72, 0);
    SetF32(vectors, 0, 100.0f);
    SetF32(vectors, 12, 0.5f);
    e.particle.vectors = vectors;
    return e;
}

// A word block: WK0-WK7 16-bit, then WK8-WK15 as bytes.
Bytes WordBlock(const std::vector<std::int16_t>& values)
{
    Bytes words(32, 0);
    for (std::size_t k = 0; k < values.size() && k < 16; ++k) {
        if (k < 8)
            SetLE(words, 2 * k, static_cast<std::uint16_t>(values[k]), 2);
        else
            words[0x10 + k - 8] = static_cast<std::uint8_t>(values[k]);
    }
    return words;
}

// A row of a variant table: the type, its words and vectors, its part.
struct cRow {
    std::uint16_t type;
    std::vector<std::int16_t> words; // WK0-WK7, then WK8-WK15 as bytes
    std::vector<float> vectors;
    std::uint8_t part = 224;
};

// The row's emitter entry (number i) with its part, detach frame, life,
// words and vectors (none given: the emitter's own).
Ef2Entry RowEntry(const cRow& r, int i, std::uint16_t detach, std::uint16_t life)
{
    Ef2Entry e = Emitter(r.type, i);
    e.fields[0x00d] = r.part;
    SetLE(e.fields, 0x00e, detach, 2);
    SetLE(e.fields, 0x002, life, 2);
    e.particle.words = WordBlock(r.words);
    for (std::size_t k = 0; k < r.vectors.size(); ++k)
        SetF32(*e.particle.vectors, 4 * k, r.vectors[k]);
    return e;
}

Ef2Spec EveryType()
{
    Ef2Spec spec;
    spec.textures = {{0, PlaceholderWtb()}, {249, PlaceholderWtb()}};
    const int n = static_cast<int>(sizeof kTypes / sizeof kTypes[0]);
    for (int effect = 0; effect < 8; ++effect) {
        std::vector<Ef2Entry> entries;
        for (int i = effect; i < n; i += 8) {
            Ef2Entry e = Emitter(kTypes[i], i);
            // The effect caller calls its own effect (1) from one emission:
            // a chain of calls, one more a frame. From two emissions every
            // caller called two more, and the 8 effects grew to 1,500
            // instances in 12 frames.
            if (kTypes[i] == 1)
                SetLE(e.fields, 0x1c2, 1, 2);
            entries.push_back(e);
        }
        spec.effects1.push_back({static_cast<std::uint32_t>(effect), entries});
    }
    return spec;
}

// Ribbons and edge trails of longer histories, subdivisions, a segment
// limit, a growing texture and a second pass.
Ef2Spec Strips()
{
    Ef2Spec spec;
    spec.textures = {{0, PlaceholderWtb()}, {249, PlaceholderWtb()}};
    std::vector<Ef2Entry> entries;
    const std::uint16_t types[] = {3, 3, 5, 6};
    for (int i = 0; i < 4; ++i) {
        Ef2Entry e = Emitter(types[i], i);
        SetLE(e.fields, 0x00e, 0xFFFF, 2); // never detached
        SetLE(e.fields, 0x004, i == 1 ? 1u << 25 : 0u, 4);
        Bytes words(32, 0);
        SetLE(words, 0, static_cast<std::uint64_t>(16 + 4 * i), 2); // WK0
        SetLE(words, 2, static_cast<std::uint64_t>(i % 4), 2);      // WK1
        SetLE(words, 4, 1, 2);                                      // WK2
        SetLE(words, 6, i == 3 ? 226 : 0, 2);                       // WK3
        SetLE(words, 12, static_cast<std::uint64_t>(i), 2);         // WK6
        words[0x17] = 1;                                            // WK15
        e.particle.words = words;
        SetF32(*e.particle.vectors, 0, 5.0f);
        SetLE(e.fields, 0x002, 20, 2);
        entries.push_back(e);
    }
    spec.effects1 = {{0, entries}};
    return spec;
}

// The model, bounce, ribbon and edge-trail variants with words in range:
// collision kinds, bounce counts and actions, release and return words,
// joint runs, rope vectors and record limits.
Ef2Spec Variants()
{
    Ef2Spec spec;
    spec.textures = {{0, PlaceholderWtb()}, {249, PlaceholderWtb()}};
    const cRow rows[] = {
        {4, {0, 0, 0, 0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f}},
        {10, {3, 50, 80, 2, 1, 1}, {}},
        {10, {1, 0, 100, 0, 2}, {}},
        {15, {-60, 100, 500, 10, 100, 5, 50, 50, 0, 10, 1, 0, 2, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}},
        {16, {0, 100, 200, 10, 20, 5, 50, 50, 0, 1}, {}},
        {21, {4, 1, 0, 5, 0, 0, 2}, {}},
        {29, {2, 1, 0, 0, 0, 0, 0, 0, 0}, {}},
        {31, {4, 1, 0, 0, 0, 0, 10, 0, 1}, {10, 50, 5, 0, -1, 0, -20, 5, 5}},
        {32, {3, 50, 50, 3, 4, 1, 100, 0, 0, 0, 0, 1, 2}, {}},
        {33, {4, 1, 0, 6}, {}},
        {34, {4, 2, 0, 5, 0, 0, 1}, {}},
    };
    std::vector<Ef2Entry> entries;
    int i = 0;
    for (const cRow& r : rows) {
        entries.push_back(RowEntry(r, i++, r.type == 10 ? 0 : 0xFFFF, 40));
    }
    spec.effects1 = {{0, entries}};
    return spec;
}

// The height-field, force, material, small-variant and field types with
// their words in range: noise intervals, element kinds and rings, field
// influences, material slots, wrapped tiles, bone runs, clip modes, plane
// counts and the field shader types.
Ef2Spec FieldsAndDrivers()
{
    Ef2Spec spec;
    spec.textures = {{0, PlaceholderWtb()}, {249, PlaceholderWtb()}};
    const cRow rows[] = {
        {22, {0}, {}},
        {22, {3}, {}},
        {23, {1}, {}},
        {24, {0}, {}},
        {24, {2}, {2, 10, 0}},
        {24, {2}, {0, 0, 0}},
        {26, {0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {26, {-1, 5, 2, 1, 2, 3}, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {26, {0, 0, 3}, {}},
        {27, {10, 5, 5, 3, 1, 50}, {100, 50, 250, 10, 20, 30, 0, 0, 1, 5, 5, 0}},
        {27, {10, 5, 5, 3, 2, 50}, {}},
        {37, {0, 0, 0, 3, 1}, {100, 50, 250, 10, 0, 0, 1, 1, 1, 5, 5, 0}},
        {37, {0, 0, 0, 120, 0}, {}},
        {19, {}, {}},
        {30, {}, {}},
        {35, {3}, {5, 1, 0}, 0},
        {36, {0}, {}},
        {80, {1}, {}},
        {80, {0}, {}},
        {39, {0, 0}, {}},
        {39, {0, 1}, {}},
        {39, {0, 2}, {}},
        {40, {0, 10, 20, 0, 0, 0, 0, 0, 0}, {}},
        {40, {0, -1, 0, 0, 0, 0, 0, 0, 2}, {}},
        {40, {0, 10, 20, 5, 5, 5, 0, 0, 3}, {30, 10, 10, 5, 5, 5, 5, 5, 5}},
        {41, {3, 1, 50, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 20, 10, 0.25f}},
        {41, {3, 1, 0, 0, 0, 0, 0, 0, 1}, {}},
        {42, {3, 0, 0, 0, 0, 0, 0, 0, 0}, {10, 4, 2, 1, 1, 0}},
        {42, {3, 0, 0, 0, 0, 0, 0, 0, 1}, {10, 4, 2}},
    };
    std::vector<Ef2Entry> entries;
    int i = 0;
    for (const cRow& r : rows) {
        Ef2Entry e = RowEntry(r, i++, 0, 12); // released at once
        if (r.vectors.empty())
            e.particle.vectors.reset();
        entries.push_back(e);
    }
    spec.effects1 = {{0, entries}};
    return spec;
}

// The screen and plane types with words in range, one family an effect:
// scrolling sheets, planes with soft borders and facing corrections and
// mirrors of every type (0); flare layers in the world and on the screen
// (1); point lines (2); lens flares of their own effect, of the core
// bank's effect 5 and of effect 5 of their bank (3), whose elements are
// effect 5; screen and world lenses, quads and discs (4).
Ef2Spec ScreenTypes()
{
    Ef2Spec spec;
    spec.textures = {{0, PlaceholderWtb()}, {249, PlaceholderWtb()}};
    struct cScreenRow {
        int effect;
        std::uint16_t type;
        std::vector<std::int16_t> words; // WK0-WK7, then WK8-WK15 as bytes
        std::vector<float> vectors;
        std::uint8_t part = 224;
        std::uint8_t variant = 255;
        std::uint32_t flagsA = 0;
        float offsetX = 0.0f;
    };
    const cScreenRow rows[] = {
        {0, 11, {2, 1, 500, -300}, {}},
        {0, 13, {1, 1, 40, 20, 1, 30, 2, 45}, {}},
        {0, 13, {0, 0, 10, 0, 2, 100}, {}, 224, 255, 1u << 27},
        {0, 12, {0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}, {}},
        {0, 12, {0, 0, 0, 0, 1, 20, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2}, {}},
        {0, 12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 4}, {}},
        {1, 9, {1, 1}, {500, 100, 0}},
        {1, 9, {0, 0}, {0, 0, 0}, 253},
        {2, 14, {20, 1}, {1, 0, 0, 0.5f, 5, 0}},
        {2, 14, {0, 0}, {}},
        {3, 18, {0, 0, 3, 90, 30, 5, 800, 100, 1}, {1.5f, 0, 0}},
        {3, 18, {1, 5, 0, 0, 0, -10}, {}},
        {3, 18, {3, 5, 255, 360, 360, 0, 0, 0}, {}},
        {3, 0, {}, {}, 224, 3, 0, 100.0f},
        {3, 0, {}, {}, 224, 3, 0, 200.0f},
        {4, 28, {50, 10, 90, 5, 10}, {0, 0, 30, 0, 2, 3, 30, 40, 5, 5}, 253},
        {4, 28, {-40, 0, 0, 0, 0}, {500, 100, 0}},
        {5, 0, {}, {}, 224, 255, 0, 50.0f},
        {5, 0, {}, {}, 224, 255, 0, 150.0f},
        {5, 0, {}, {}, 224, 255, 1u << 29, 250.0f},
    };
    std::vector<Ef2Entry> effects[6];
    int i = 0;
    for (const cScreenRow& r : rows) {
        Ef2Entry e = Emitter(r.type, i++);
        e.fields[0x00d] = r.part;
        e.fields[0x010] = r.variant;
        e.fields[0x216] = 0; // the plain particle shader
        SetLE(e.fields, 0x004, r.flagsA, 4);
        SetLE(e.fields, 0x002, 20, 2);
        SetF32(e.fields, 0x1fc, 0.5f); // pivot
        SetF32(e.fields, 0x200, 0.5f);
        e.particle.words = WordBlock(r.words);
        Bytes vectors(72, 0);
        for (std::size_t k = 0; k < r.vectors.size(); ++k)
            SetF32(vectors, 4 * k, r.vectors[k]);
        e.particle.vectors = vectors;
        SetF32(e.particle.record, 0x004, r.offsetX);     // start position x
        SetF32(e.particle.record, 0x00c, 100.0f);        // 100 ahead
        SetF32(e.particle.record, 0x080, 1.0f);          // scale y
        SetF32(e.particle.record, 0x084, 1.0f);          // scale x
        SetF32(e.particle.record, 0x0c8 + 12, 1.0f);     // alpha
        SetF32(e.particle.record, 0x160, 1.0f);          // scale z
        effects[r.effect].push_back(e);
    }
    for (std::uint32_t k = 0; k < 6; ++k)
        spec.effects1.push_back({k, effects[k]});
    return spec;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const Ef2Spec every = EveryType();
    seeds.Write("every_type", BuildEf2(every));
    // Each effect of it alone as well: a fifth to an eighth of the work an
    // input, so the inputs made from these run several times as many.
    for (const Ef2Effect& effect : every.effects1) {
        Ef2Spec one = every;
        one.effects1 = {effect};
        seeds.Write("every_type_effect_" + std::to_string(effect.key), BuildEf2(one));
    }
    seeds.Write("strips", BuildEf2(Strips()));
    seeds.Write("variants", BuildEf2(Variants()));
    seeds.Write("screen_types", BuildEf2(ScreenTypes()));
    seeds.Write("fields_and_drivers", BuildEf2(FieldsAndDrivers()));
    Ef2Spec sample = SampleEf2Spec();
    sample.textures.push_back({0, PlaceholderWtb()});
    seeds.Write("sample", BuildEf2(sample));
    return seeds.Result();
}
