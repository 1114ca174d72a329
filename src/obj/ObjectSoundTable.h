#pragma once
// The sound tables of game objects: for an object and a table index, the
// owner sound table entry with its bank and cue list. No object has tables
// of its own: the tables installed here (by tests) answer for every object,
// else, once the program turns them on, the owner sound table's entries.

#include <cstdint>

struct ObjectSoundCue {
    std::int32_t cue;
    // Nonzero: the sound stops when the owner's next motion starts.
    std::int32_t stopWithMotion;
    std::int32_t spare;
};

struct ObjectSoundTable {
    std::uint32_t ownerId;
    const char* bankName;
    const ObjectSoundCue* cues;
    std::int32_t cueCount;
};

// The entry for the index, or null when none.
const ObjectSoundTable* SoundTableForObject(const void* object, int tableIndex);
// The object's table of that owner id, or null.
const ObjectSoundTable* GetObjectSoundTable(const void* object, std::uint32_t ownerId);
// Installs `count` tables answered by index for any object (null: none).
// The tables must outlive their use.
void InstallObjectSoundTables(const ObjectSoundTable* tables, int count);
// With no tables installed, answer by the owner sound table's entry of the
// index (its variant redirects included); off by default. On, the objects
// asked for are game objects (cObj).
void UseOwnerSoundTables(bool on);
