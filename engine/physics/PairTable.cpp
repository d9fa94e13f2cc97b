/*
 * Looks up a collider pair by its two ids through a linear-probing hash that stores positions in
 * the pair list. Rebuild sizes and fills the table from that list.
 */
#include "engine/physics/PairTable.h"

namespace engine {

size_t PairTable::Hash(uint64_t idLo, uint64_t idHi) {
    const uint64_t h = idLo * 0x9E3779B97F4A7C15ull ^ idHi * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ (h >> 29));
}

uint32_t PairTable::Find(uint64_t idLo, uint64_t idHi) const {
    if (table_.empty()) return kNone;
    const size_t mask = table_.size() - 1;
    // Rebuild leaves the table at most half full, so the probe meets an empty cell and ends.
    for (size_t k = Hash(idLo, idHi) & mask;; k = (k + 1) & mask) {
        const uint32_t entry = table_[k];
        if (entry == 0) return kNone;
        const Pair& p = pairs_[entry - 1];
        if (p.idLo == idLo && p.idHi == idHi) return entry - 1;
    }
}

void PairTable::Rebuild() {
    // Stays a power of two so that a mask can wrap the index: 100 pairs need 200 cells and get
    // 256.
    size_t capacity = 64;
    while (capacity < pairs_.size() * 2)
        capacity *= 2;
    table_.assign(capacity, 0);
    const size_t mask = capacity - 1;
    for (uint32_t i = 0; i < pairs_.size(); ++i) {
        size_t k = Hash(pairs_[i].idLo, pairs_[i].idHi) & mask;
        while (table_[k] != 0)
            k = (k + 1) & mask;
        table_[k] = i + 1;
    }
}

void PairTable::Clear() {
    pairs_.clear();
    table_.clear();
}

}  // namespace engine
