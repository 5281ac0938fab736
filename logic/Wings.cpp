// XY-Wing and XYZ-Wing: a pivot cell (xy, or xyz) and two pincers it sees (xz and yz): whichever
// digit the pivot takes, one of the cells holds z, so z goes from every cell that sees all of
// them that need seeing (both pincers; for XYZ the pivot too).
#include "Finders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace karvelo::logic {

bool FindXYWing(const Context& c, bool xyz, Step& step) {
    const int pivotSize = xyz ? 3 : 2;
    for (int p = 0; p < 81; ++p) {
        const Mask xy = c.Candidates(p);
        if (DigitCount(xy) != pivotSize)
            continue;
        for (const int a : kPeers[p]) {
            const Mask xz = c.Candidates(a);
            if (DigitCount(xz) != 2 || DigitCount(static_cast<Mask>(xy & ~xz)) != 1)
                continue;
            for (const int b : kPeers[p]) {
                const Mask yz = c.Candidates(b);
                if (DigitCount(yz) != 2 || DigitCount(static_cast<Mask>(xy | xz | yz)) != 3)
                    continue;
                if (DigitCount(static_cast<Mask>(xy & xz & yz)) != (xyz ? 1 : 0))
                    continue;
                const int z = LowestDigit(static_cast<Mask>(xz & yz));
                CellSet victims = kPeerSet[a] & kPeerSet[b];
                if (xyz)
                    victims = victims & kPeerSet[p];
                Eliminations out;
                ForEachCell(victims, [&](int k) {
                    if (k != p && (c.Candidates(k) & DigitBit(z)))
                        out.Add(k, z);
                });
                if (!out.any)
                    continue;
                BeginStep(step, xyz ? Technique::XYZWing : Technique::XYWing, xyz ? 44 : 42);
                step.cells.Add(p);
                step.cells.Add(a);
                step.cells.Add(b);
                step.digits = static_cast<Mask>(xy | xz | yz);
                // The pivot (with z), then the pincers.
                step.chain.Push({static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(z)});
                step.chain.Push({static_cast<std::uint8_t>(a), 0});
                step.chain.Push({static_cast<std::uint8_t>(b), 0});
                out.WriteTo(step);
                return true;
            }
        }
    }
    return false;
}

} // namespace karvelo::logic

namespace karvelo::logic {

namespace {

// The peers of a cell that come after it.
CellSet Forward(int k) {
    CellSet s = kPeerSet[k];
    for (int j = 0; j <= k; ++j)
        s.Remove(j);
    return s;
}

} // namespace

// WXYZ-Wing: three cells that see each other holding four digits between them (an almost locked
// set), and a bivalue cell yz of two of those digits. When every cell of the set holding x sees
// the yz cell, x is restricted: then z goes from every cell that sees the yz cell and every cell
// of the set holding z. With both digits restricted (doubly linked), the other two digits of the
// set go from the cells that see all their holders too.
//
// The rater takes the easiest, then the one with most eliminations, then the greatest by its
// shape (link, largest cell, total size); ties go to the first found.
bool FindWXYZWing(const Context& c, Step& step) {
    bool found = false;
    int bestRating = 0, bestTotal = 0;
    char bestSuffix[8]{};
    for (int a = 0; a < 81; ++a) {
        const Mask va = c.Candidates(a);
        const int na = DigitCount(va);
        if (na < 2 || na > 4)
            continue;
        const CellSet forwardA = Forward(a);
        ForEachCell(forwardA, [&](int b) {
            const Mask vb = c.Candidates(b);
            if (DigitCount(vb) < 2 || DigitCount(static_cast<Mask>(va | vb)) >= 5)
                return;
            const int biggest2 = std::max(na, DigitCount(vb));
            ForEachCell(forwardA & Forward(b), [&](int x) {
                const Mask vx = c.Candidates(x);
                const Mask set = static_cast<Mask>(va | vb | vx);
                if (DigitCount(vx) < 2 || DigitCount(set) != 4)
                    return;
                const int biggest = std::max(biggest2, DigitCount(vx));
                const int size = na + DigitCount(vb) + DigitCount(vx);
                const int als[3] = {x, b, a};
                CellSet range = kPeerSet[a] | kPeerSet[b] | kPeerSet[x];
                range.Remove(a);
                range.Remove(b);
                range.Remove(x);
                ForEachCell(range, [&](int y) {
                    const Mask vy = c.Candidates(y);
                    if (DigitCount(vy) != 2 || (vy & set) != vy)
                        return;
                    // A digit is restricted when every cell of the set holding it sees y.
                    auto restricted = [&](int d) {
                        for (const int k : als)
                            if ((c.Candidates(k) & DigitBit(d)) && !Sees(y, k))
                                return false;
                        return true;
                    };
                    // The cells that see every holder of d in the set (and y too when withY).
                    auto victims = [&](int d, bool withY) {
                        CellSet v;
                        bool any = false;
                        if (withY) {
                            v = kPeerSet[y];
                            any = true;
                        }
                        for (const int k : als)
                            if (c.Candidates(k) & DigitBit(d)) {
                                v = any ? v & kPeerSet[k] : kPeerSet[k];
                                any = true;
                            }
                        v.Remove(a);
                        v.Remove(b);
                        v.Remove(x);
                        v.Remove(y);
                        return v;
                    };
                    int lo = LowestDigit(vy), hi = LowestDigit(static_cast<Mask>(vy & (vy - 1)));
                    bool twice = restricted(hi);
                    if (!restricted(lo)) {
                        if (!twice)
                            return;
                        twice = false;
                        std::swap(lo, hi);
                    }
                    // lo is restricted; hi is the digit eliminated.
                    Eliminations out;
                    int total = 0;
                    bool weak = false, strongX = false, strongZ = false;
                    auto take = [&](CellSet v, int d, bool& flag) {
                        ForEachCell(v, [&](int k) {
                            if (c.Candidates(k) & DigitBit(d)) {
                                out.Add(k, d);
                                ++total;
                                flag = true;
                            }
                        });
                    };
                    if (twice) {
                        const Mask others = static_cast<Mask>(set & ~vy);
                        const int w1 = LowestDigit(others);
                        const int w2 = LowestDigit(static_cast<Mask>(others & (others - 1)));
                        take(victims(w1, false), w1, weak);
                        take(victims(w2, false), w2, weak);
                        take(victims(lo, true), lo, strongX);
                    }
                    take(victims(hi, true), hi, strongZ);
                    if (twice && !weak && (!strongZ || !strongX))
                        twice = false;
                    if (!out.any)
                        return;
                    const int rating = 55 + (1 - std::abs(3 - biggest));
                    char suffix[8]{};
                    std::snprintf(suffix, sizeof suffix, "%d%d%d", twice ? 2 : 1, biggest, size);
                    if (found && (rating > bestRating ||
                                  (rating == bestRating &&
                                   (total < bestTotal ||
                                    (total == bestTotal && std::strcmp(suffix, bestSuffix) <= 0)))))
                        return;
                    found = true;
                    bestRating = rating;
                    bestTotal = total;
                    std::memcpy(bestSuffix, suffix, sizeof suffix);
                    BeginStep(step, Technique::WXYZWing, rating);
                    step.variant = twice ? 2 : 1;
                    step.digits = set;
                    for (const int k : {a, b, x, y}) {
                        step.cells.Add(k);
                        step.chain.Push({static_cast<std::uint8_t>(k), 0});
                    }
                    step.chain.items[3].digit = static_cast<std::uint8_t>(hi);
                    out.WriteTo(step);
                });
            });
        });
    }
    return found;
}

} // namespace karvelo::logic
