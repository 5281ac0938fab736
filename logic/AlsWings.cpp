// Wings of an almost locked set and a bivalue cell: n cells that all see each other and hold n + 1
// digits between them (the set), and a cell yz outside it whose two digits both belong to the set.
// A digit of yz is restricted when every cell of the set holding it sees yz. When x is restricted,
// either yz is z, or the set loses x, keeps exactly its other n digits and so holds z: z goes from
// every cell that sees yz and every cell of the set holding z. With both digits restricted (doubly
// linked) the set and yz lock each other: each other digit of the set goes from the cells that see
// all its holders in the set, and x and z from the cells that see yz and all their holders.
//
// Three cells make the WXYZ-Wing, four the VWXYZ-, five the UVWXYZ- and six the TUVWXYZ-Wing.
// The set's cells are taken in ascending order, each among the later peers of all before it, as
// the rater walks them. Of all the patterns the rater takes the easiest, then the one with the
// most eliminations, then the greatest by its shape (doubly linked or not, largest cell, total
// size, compared as text); ties go to the first found.
//
// A search that found nothing is remembered (one per size and thread): whether a set and a cell
// make a wing reads only their own candidates, and what it removes only the candidates of their
// peers; so while none of its cells changed and no peer gained a candidate, a pattern removes
// nothing still, and the next search passes over it.
#include "Finders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace karvelo::logic {

namespace {

// The peers of each cell that come after it.
constexpr auto kForward = [] {
    std::array<CellSet, 81> t{};
    for (int k = 0; k < 81; ++k)
        for (int j = k + 1; j < 81; ++j)
            if (kPeerSet[k].Has(j))
                t[k].Add(j);
    return t;
}();

constexpr Technique kWing[7] = {{}, {}, {}, Technique::WXYZWing, Technique::VWXYZWing,
                                Technique::UVWXYZWing, Technique::TUVWXYZWing};

// The rating by the set's size and its largest cell: the middle sizes of the largest cell rate
// higher than the extremes for three and four cells; five and six cells rate flat.
int WingRating(int n, int biggest) {
    switch (n) {
    case 3: return 55 + 1 - std::abs(3 - biggest);
    case 4: return 62 + 2 - std::abs(3 - biggest);
    case 5: return 66;
    default: return 75;
    }
}

class AlsWingSearch {
public:
    AlsWingSearch(const Context& c, int n, Step& step) : m_c(c), m_n(n), m_step(step) {
        for (int k = 0; k < 81; ++k) {
            const int count = DigitCount(c.Candidates(k));
            if (count == 2)
                m_bivalues.Add(k);
            if (count >= 2 && count <= n + 1)
                m_usable.Add(k);
        }
    }

    bool Run() {
        thread_local LastMiss last[7];
        CellSet gained;
        last[m_n].Compare(m_c, m_near, gained);
        ForEachCell(gained, [&](int k) { m_near = m_near | kPeerSet[k]; });
        // A set far from every change needs a bivalue cell near one among its peers: so it has a
        // cell near a change or one that sees such a bivalue cell.
        m_wanted = m_near;
        ForEachCell(m_near & m_bivalues, [&](int k) { m_wanted = m_wanted | kPeerSet[k]; });
        for (int a = 0; a < 81; ++a) {
            const Mask va = m_c.Candidates(a);
            const int na = DigitCount(va);
            if (na < 2 || na > m_n + 1)
                continue;
            m_cells[0] = a;
            Extend(1, kForward[a] & m_usable, va, na, na, Reach(a));
        }
        if (!m_found)
            last[m_n].Remember(m_c);
        return m_found;
    }

private:
    // How close a cell is to a change: 2 near one, 1 seeing a bivalue cell near one, 0 neither.
    int Reach(int k) const { return m_near.Has(k) ? 2 : m_wanted.Has(k) ? 1 : 0; }

    // `reach`: the closest of the set's cells so far.
    void Extend(int depth, CellSet next, Mask set, int biggest, int size, int reach) {
        if (depth == m_n) {
            Bivalues(set, biggest, size, reach == 2);
            return;
        }
        if (reach == 0 && (next & m_wanted).Empty())
            return;
        const bool last = depth == m_n - 1;
        ForEachCell(next, [&](int k) {
            const Mask vk = m_c.Candidates(k);
            const int nk = DigitCount(vk);
            const Mask u = static_cast<Mask>(set | vk);
            const int nu = DigitCount(u);
            if (last ? nu != m_n + 1 : nu > m_n + 1)
                return;
            m_cells[depth] = k;
            Extend(depth + 1, next & kForward[k], u, std::max(biggest, nk), size + nk,
                   std::max(reach, Reach(k)));
        });
    }

    // Whether every cell of the set holding d sees y.
    bool Restricted(int y, int d) const {
        for (int i = 0; i < m_n; ++i)
            if ((m_c.Candidates(m_cells[i]) & DigitBit(d)) && !Sees(y, m_cells[i]))
                return false;
        return true;
    }

    // The cells that see every holder of d in the set, and y too when withY; never the pattern's.
    CellSet Victims(int y, int d, bool withY) const {
        CellSet v = kPeerSet[y];
        bool any = withY;
        for (int i = 0; i < m_n; ++i)
            if (m_c.Candidates(m_cells[i]) & DigitBit(d)) {
                v = any ? v & kPeerSet[m_cells[i]] : kPeerSet[m_cells[i]];
                any = true;
            }
        for (int i = 0; i < m_n; ++i)
            v.Remove(m_cells[i]);
        v.Remove(y);
        return v;
    }

    void Bivalues(Mask set, int biggest, int size, bool near) {
        // The bivalue cells outside the set that see one of its cells (with a set far from every
        // change, only those near one).
        CellSet range;
        for (int i = 0; i < m_n; ++i)
            range = range | kPeerSet[m_cells[i]];
        range = range & (near ? m_bivalues : m_bivalues & m_near);
        for (int i = 0; i < m_n; ++i)
            range.Remove(m_cells[i]);
        ForEachCell(range, [&](int y) {
            const Mask vy = m_c.Candidates(y);
            if ((vy & set) != vy)
                return;
            int x = LowestDigit(vy), z = LowestDigit(static_cast<Mask>(vy & (vy - 1)));
            bool twice = Restricted(y, z);
            if (!Restricted(y, x)) {
                if (!twice)
                    return;
                twice = false;
                std::swap(x, z);
            }
            // x is restricted; z goes.
            Eliminations out;
            int total = 0;
            bool weak = false, strongX = false, strongZ = false;
            auto take = [&](CellSet v, int d, bool& flag) {
                ForEachCell(v, [&](int k) {
                    if (m_c.Candidates(k) & DigitBit(d)) {
                        out.Add(k, d);
                        ++total;
                        flag = true;
                    }
                });
            };
            if (twice) {
                for (Mask w = static_cast<Mask>(set & ~vy); w; w &= static_cast<Mask>(w - 1)) {
                    const int d = LowestDigit(w);
                    take(Victims(y, d, false), d, weak);
                }
                take(Victims(y, x, true), x, strongX);
            }
            take(Victims(y, z, true), z, strongZ);
            if (twice && !weak && (!strongZ || !strongX))
                twice = false;
            if (!out.any)
                return;
            const int rating = WingRating(m_n, biggest);
            char suffix[8]{};
            std::snprintf(suffix, sizeof suffix, "%d%d%d", twice ? 2 : 1, biggest, size);
            if (m_found && (rating > m_bestRating ||
                            (rating == m_bestRating &&
                             (total < m_bestTotal ||
                              (total == m_bestTotal && std::strcmp(suffix, m_bestSuffix) <= 0)))))
                return;
            m_found = true;
            m_bestRating = rating;
            m_bestTotal = total;
            std::memcpy(m_bestSuffix, suffix, sizeof suffix);
            BeginStep(m_step, kWing[m_n], rating);
            m_step.variant = twice ? 2 : 1;
            m_step.digits = set;
            // The set's cells, then yz with the digit that goes.
            for (int i = 0; i < m_n; ++i) {
                m_step.cells.Add(m_cells[i]);
                m_step.chain.Push({static_cast<std::uint8_t>(m_cells[i]), 0});
            }
            m_step.cells.Add(y);
            m_step.chain.Push({static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(z)});
            out.WriteTo(m_step);
        });
    }

    const Context& m_c;
    const int m_n;
    Step& m_step;
    int m_cells[6]{};
    CellSet m_bivalues; // the cells of two candidates
    CellSet m_usable;   // the cells of two to n + 1 candidates: those a set can take
    CellSet m_near;     // changed since the last search that found nothing, or seeing a gain
    CellSet m_wanted;   // near, or seeing a bivalue cell that is
    bool m_found = false;
    int m_bestRating = 0, m_bestTotal = 0;
    char m_bestSuffix[8]{};
};

} // namespace

bool FindAlsWing(const Context& c, int cells, Step& step) {
    if (cells < 3 || cells > 6)
        return false;
    return AlsWingSearch(c, cells, step).Run();
}

} // namespace karvelo::logic
