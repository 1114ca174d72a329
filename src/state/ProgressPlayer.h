#pragma once
// What the progress record, the inventory and the sound table ask of the
// player object. The player code installs its view while a player object
// lives; with none installed every query answers "no player".

class cProgressPlayer {
public:
    virtual ~cProgressPlayer() = default;
    virtual int Vitality() const = 0;
    virtual bool GaugeBlocked() const = 0;
    virtual bool BonusSuppressed() const = 0;
    // A move-use counter changed.
    virtual void NoteCounterChanged() = 0;
    // The player's effect of an item (vitality, gauge, timed states).
    virtual void ApplyItem(int item, int parameter) = 0;
};

// The installed view (null: none); returns the previous one.
cProgressPlayer* SetProgressPlayer(cProgressPlayer* player);
// Null when there is no player object.
cProgressPlayer* ProgressPlayer();
