#pragma once
// An object's link to the placement it came from: the placement file record
// and its registry entry, or empty.

class cObjSetLink {
public:
    void Set(const void* record, void* entry)
    {
        record_ = record;
        entry_ = entry;
    }
    void Clear() { Set(nullptr, nullptr); }
    bool IsSet() const { return record_ != nullptr; }
    // The object retired (nothing to do yet).
    void OnRetired() {}
    const void* GetRecord() const { return record_; }
    void* GetEntry() const { return entry_; }

private:
    const void* record_ = nullptr;
    void* entry_ = nullptr;
};
