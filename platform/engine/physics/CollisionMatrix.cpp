/*
 * Edits and reads a layer table that holds one mask per layer; a change to a pair writes both
 * rows, which keeps the table symmetric.
 */
#include "engine/physics/CollisionMatrix.h"

namespace engine {

void CollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    if (ignore) {
        rows_[a] &= ~Layers::Bit(b);
        rows_[b] &= ~Layers::Bit(a);
    } else {
        rows_[a] |= Layers::Bit(b);
        rows_[b] |= Layers::Bit(a);
    }
}

LayerMask CollisionMatrix::RowsOf(LayerMask layers) const {
    LayerMask m = 0;
    // Ends when no set bits remain, so an empty mask gives 0.
    for (int l = 0; layers; ++l, layers >>= 1)
        if (layers & 1u) m |= rows_[l];
    return m;
}

}  // namespace engine
