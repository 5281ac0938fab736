/*
 * Turns a grid into the candidate board that searches read, works out the rating bonus for a
 * chain's length, and puts cells into hash-bucket order; the three functions share no state.
 */
#include "ChainCore.h"

namespace karvelo::logic::chains {

Board MakeBoard(const Grid& grid) {
    Board b;
    for (int k = 0; k < 81; ++k) {
        if (grid.value[k] != 0) {
            // A value above 9 still makes the cell filled, but is not counted, since `placed` ends
            // at index 9.
            if (grid.value[k] <= 9)
                ++b.placed[grid.value[k]];
            continue;
        }
        b.empty.Add(k);
        b.cand[k] = static_cast<Mask>(grid.candidates[k] & kAllDigits);
        for (Mask m = b.cand[k]; m; m = static_cast<Mask>(m & (m - 1)))
            b.where[std::countr_zero(static_cast<unsigned>(m))].Add(k);
    }
    return b;
}

double LengthBonus(int complexity) {
    // A tenth for each step past 4, 6, 8, 12, 16, 24, 32, ... links.
    double added = 0.0;
    int ceiling = 4;
    const int length = complexity - 2;
    bool odd = false;
    while (length > ceiling) {
        added += 0.1;
        ceiling = odd ? ceiling * 4 / 3 : ceiling * 3 / 2;
        odd = !odd;
    }
    return added;
}

void HashOrder(std::uint8_t* cells, int n) {
    int size = 16;
    // Twelve cells keep 16 buckets, thirteen need 32. With 16, cell 16 falls in bucket 0 and sorts
    // before cell 3.
    while (n > size * 3 / 4)
        size *= 2;
    // Insertion sort by bucket keeps the insertion order within a bucket.
    for (int i = 1; i < n; ++i) {
        const std::uint8_t c = cells[i];
        int j = i;
        while (j > 0 && (cells[j - 1] & (size - 1)) > (c & (size - 1))) {
            cells[j] = cells[j - 1];
            --j;
        }
        cells[j] = c;
    }
}

} // namespace karvelo::logic::chains
