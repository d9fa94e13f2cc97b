#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The overlapping collider pairs of the last physics step, in the order they began, with an open hash by
// instance ids so that this step's pairs find last step's in constant time.
class PairTable {
  public:
    struct Pair {
        uint64_t idLo, idHi;
        uint32_t slotLo, slotHi;
        uint64_t seen;  // the last step that found it
    };
    static constexpr uint32_t kNone = UINT32_MAX;

    // Index of the pair in pairs(), or kNone.
    uint32_t Find(uint64_t idLo, uint64_t idHi) const;
    // The pairs may be changed in place; after adding or removing any, Rebuild() before the next Find.
    std::vector<Pair>& pairs() { return pairs_; }
    const std::vector<Pair>& pairs() const { return pairs_; }
    void Rebuild();
    void Clear();

  private:
    static size_t Hash(uint64_t idLo, uint64_t idHi);

    std::vector<Pair> pairs_;
    std::vector<uint32_t> table_;  // index + 1 into pairs_, 0 when empty
};

}  // namespace engine
