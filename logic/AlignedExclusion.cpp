// Aligned exclusion: two (or three) base cells, and the cells of at most two (three) candidates
// that see every base cell (the excluders). A combination of digits for the base cells is
// impossible when two base cells that see each other take the same digit, or when it takes every
// digit an excluder has left. A digit of a base cell that no possible combination gives it goes.
//
// As the rater does it: the base cells are those of two or more candidates that see an excluder
// and no cell of one candidate; the first two are taken in the order (0,1), (0,2), (1,2), (0,3)...
// of that list, and for three cells the third comes from the excluders of the first, then those of
// the second (each in ascending order) that are base cells too. The first pattern that removes
// anything is the step.
//
// A search that found nothing is remembered (one per degree and thread): a later search passes
// over every set of base cells whose outcome cannot have changed since. That outcome reads the
// candidates of the base cells and of the cells that see them all, and whether they are base cells.
#include "Finders.h"

namespace karvelo::logic {

namespace {

struct Memory {
    LastMiss grid;
    CellSet base; // its base cells
};

class AlignedSearch {
public:
    AlignedSearch(const Context& c, int degree, Step& step) : m_c(c), m_degree(degree), m_step(step) {}

    bool Run() {
        thread_local Memory last[4];
        Memory& miss = last[m_degree];
        FindBaseCells();
        // A set of base cells must avoid these to be passed over: the cells that changed since
        // the search that found nothing, and those that became or ceased to be base cells.
        CellSet gained;
        miss.grid.Compare(m_c, m_changed, gained);
        m_near = m_changed | Minus(m_isBase, miss.base) | Minus(miss.base, m_isBase);
        const bool found = m_count >= m_degree && Search();
        if (!found) {
            miss.grid.Remember(m_c);
            miss.base = m_isBase;
        }
        return found;
    }

private:
    // Whether base cells with these common peers, none of them near a change, give what they
    // gave in the search that found nothing.
    bool Unchanged(CellSet commonPeers) const { return (commonPeers & m_changed).Empty(); }

    void FindBaseCells() {
        for (int k = 0; k < 81; ++k) {
            if (DigitCount(m_c.Candidates(k)) < 2)
                continue;
            bool single = false;
            CellSet excluders;
            for (const int j : kPeers[k]) {
                const int n = DigitCount(m_c.Candidates(j));
                if (n == 1)
                    single = true;
                else if (n >= 2 && n <= m_degree)
                    excluders.Add(j);
            }
            if (single || excluders.Empty())
                continue;
            m_base[m_count++] = static_cast<std::uint8_t>(k);
            m_excluders[k] = excluders;
            m_isBase.Add(k);
        }
    }

    bool Search() {
        for (int n2 = 1; n2 < m_count; ++n2)
            for (int n1 = 0; n1 < n2; ++n1) {
                const int a = m_base[n1], b = m_base[n2];
                const CellSet common = m_excluders[a] & m_excluders[b];
                if (!TwoOrMore(common)) // a third cell only narrows the excluders
                    continue;
                const bool pairUnchanged = !m_near.Has(a) && !m_near.Has(b) &&
                                           Unchanged(kPeerSet[a] & kPeerSet[b]);
                if (m_degree == 2) {
                    const int cells[2] = {a, b};
                    if (!pairUnchanged && Try(cells, common))
                        return true;
                    continue;
                }
                CellSet first = m_excluders[a] & m_isBase;
                CellSet second = Minus(m_excluders[b] & m_isBase, first);
                for (CellSet* s : {&first, &second}) {
                    s->Remove(a);
                    s->Remove(b);
                    // With the pair as it was, only a third cell near a change can give more.
                    if (pairUnchanged)
                        *s = *s & m_near;
                }
                bool done = false;
                for (const CellSet& tails : {first, second})
                    ForEachCell(tails, [&](int t) {
                        if (done)
                            return;
                        const CellSet all = common & m_excluders[t];
                        const int cells[3] = {a, b, t};
                        if (!TwoOrMore(all) || !FirstTry(a, b, t))
                            return;
                        if (Try(cells, all))
                            done = true;
                    });
                if (done)
                    return true;
            }
        return false;
    }

    // Whether this search meets three base cells for the first time: the same three come again
    // from another of their pairs, and what they exclude does not depend on their order, so a
    // second try would fail as the first did. Remembered in a table by the cells, per search
    // (a newer search's number makes the older entries stale); a collision only tries again.
    bool FirstTry(int a, int b, int t) {
        thread_local std::array<std::uint64_t, 1 << 13> tried{};
        thread_local std::uint64_t searches = 0;
        if (m_searchNumber == 0)
            m_searchNumber = ++searches;
        int x = a, y = b, z = t;
        if (x > y)
            std::swap(x, y);
        if (y > z)
            std::swap(y, z);
        if (x > y)
            std::swap(x, y);
        const std::uint64_t key = static_cast<std::uint64_t>((x * 81 + y) * 81 + z);
        const std::uint64_t entry = m_searchNumber << 20 | key;
        std::uint64_t& slot = tried[(key * 0x9E3779B1u >> 7) & (tried.size() - 1)];
        if (slot == entry)
            return false;
        slot = entry;
        return true;
    }

    // Tries one set of base cells against its excluders; true (with the step) if a digit goes.
    bool Try(const int* cells, CellSet excluderCells) {
        const bool sees01 = Sees(cells[0], cells[1]);
        const bool sees02 = m_degree == 3 && Sees(cells[0], cells[2]);
        const bool sees12 = m_degree == 3 && Sees(cells[1], cells[2]);
        const Mask have[3] = {m_c.Candidates(cells[0]), m_c.Candidates(cells[1]),
                              m_degree == 3 ? m_c.Candidates(cells[2]) : Mask{0}};
        // Only an excluder whose digits the base cells can all take can be left with nothing.
        const Mask any = static_cast<Mask>(have[0] | have[1] | have[2]);
        Mask excluders[20];
        int n = 0;
        ForEachCell(excluderCells, [&](int k) {
            if (n < 20 && (m_c.Candidates(k) & ~any) == 0)
                excluders[n++] = m_c.Candidates(k);
        });
        // For each digit of the first two cells, the digits the last cell may still take: none
        // when an excluder is left with nothing, not the digit an excluder is left with alone,
        // and not the digit of a base cell it sees.
        Mask allowed[3]{};
        for (Mask m0 = have[0]; m0; m0 &= static_cast<Mask>(m0 - 1))
            for (Mask m1 = have[1]; m1; m1 &= static_cast<Mask>(m1 - 1)) {
                const Mask p0 = static_cast<Mask>(m0 & -m0), p1 = static_cast<Mask>(m1 & -m1);
                if (p0 == p1 && sees01)
                    continue;
                const Mask taken = static_cast<Mask>(p0 | p1);
                Mask last = have[2];
                bool locked = false;
                for (int e = 0; e < n && !locked; ++e) {
                    const Mask rest = static_cast<Mask>(excluders[e] & ~taken);
                    if (rest == 0)
                        locked = true;
                    else if ((rest & (rest - 1)) == 0)
                        last = static_cast<Mask>(last & ~rest);
                }
                if (locked)
                    continue;
                if (m_degree == 3) {
                    if (sees02)
                        last = static_cast<Mask>(last & ~p0);
                    if (sees12)
                        last = static_cast<Mask>(last & ~p1);
                    if (last == 0)
                        continue;
                }
                allowed[0] = static_cast<Mask>(allowed[0] | p0);
                allowed[1] = static_cast<Mask>(allowed[1] | p1);
                allowed[2] = static_cast<Mask>(allowed[2] | last);
                if (allowed[0] == have[0] && allowed[1] == have[1] && allowed[2] == have[2])
                    return false; // every digit is still possible
            }
        Eliminations out;
        for (int i = 0; i < m_degree; ++i)
            out.AddMask(cells[i], static_cast<Mask>(have[i] & ~allowed[i]));
        if (!out.any)
            return false;
        BeginStep(m_step, m_degree == 2 ? Technique::AlignedPairExclusion
                                        : Technique::AlignedTripletExclusion,
                  m_degree == 2 ? 62 : 75);
        // The base cells in the pattern's order, then the excluders.
        for (int i = 0; i < m_degree; ++i) {
            m_step.cells.Add(cells[i]);
            m_step.chain.Push({static_cast<std::uint8_t>(cells[i]), 0});
        }
        ForEachCell(excluderCells, [&](int k) { m_step.cells.Add(k); });
        out.WriteTo(m_step);
        return true;
    }

    const Context& m_c;
    const int m_degree;
    Step& m_step;
    std::array<std::uint8_t, 81> m_base{};
    int m_count = 0;
    std::array<CellSet, 81> m_excluders{};
    CellSet m_isBase;
    CellSet m_changed, m_near;
    std::uint64_t m_searchNumber = 0; // for FirstTry
};

} // namespace

bool FindAlignedExclusion(const Context& c, int degree, Step& step) {
    if (degree != 2 && degree != 3)
        return false;
    return AlignedSearch(c, degree, step).Run();
}

} // namespace karvelo::logic
