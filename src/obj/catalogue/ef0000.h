#pragma once
// The effect model object: a model particle of the effect system creates
// it, plays a motion on it and binds itself to it. The object does nothing
// of its own per frame; the effect drives its transform, motion and
// visibility.

#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class ef0000 : public cCatalogueObj<cObjMot> {
public:
    static constexpr int kBoundValues = 3;

    using cCatalogueObj<cObjMot>::cCatalogueObj;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}

    // Keeps the owning particle instance and copies its three values.
    void Bind(const void* instance, const std::uint32_t (&values)[kBoundValues]);
    void SetOwnerEffect(const void* instance, const std::uint32_t (&values)[kBoundValues]) { Bind(instance, values); }
    const void* Instance() const { return instance_; }
    std::uint32_t BoundValue(int i) const { return i >= 0 && i < kBoundValues ? values_[i] : 0; }

private:
    const void* instance_ = nullptr;
    std::uint32_t values_[kBoundValues] = {};
};
