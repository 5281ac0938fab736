// Strong-linked fishes: n strong links on one digit (a unit where the digit has two places, or
// two groups of places in a box or a line), joined end to end through units that see both ends.
// One end of the whole chain holds the digit, so the digit goes from every cell that sees both
// ends. Two links: the skyscraper, the two-string kite and the turbot fish (4.0 - 4.3); three and
// four links rate from 5.4 and 5.8. When the ends see each other too, the chain is a ring and each
// of its joining units loses the digit outside the chain.
//
// Of all the patterns the rater takes the easiest, then the one with the most eliminations, then
// by the kinds of its links; ties go to the first found, so the search keeps the rater's order.
#include "Finders.h"

#include <cstring>

namespace karvelo::logic {

namespace {

// Link kinds as the rater numbers them: 0 a box, 1 a row, 2 a column.
constexpr int kKindUnit[3] = {kBoxUnits, kRowUnits, kColumnUnits};

// A box's grouped links. For configuration e (0..8 around the cell e of the box; 9..14 two of its
// rows or columns): the cells that must be empty of the digit, and the two groups (blades).
constexpr int kBoxEmpty[15][4] = {
    {4, 5, 7, 8}, {3, 5, 6, 8}, {3, 4, 6, 7}, {1, 2, 7, 8}, {0, 2, 6, 8},
    {0, 1, 6, 7}, {1, 2, 4, 5}, {0, 2, 3, 5}, {0, 1, 3, 4}, {6, 7, 8, -1},
    {3, 4, 5, -1}, {0, 1, 2, -1}, {2, 5, 8, -1}, {1, 4, 7, -1}, {0, 3, 6, -1}};
constexpr int kBoxBlades[15][6] = {
    {3, 6, -1, 1, 2, -1}, {4, 7, -1, 0, 2, -1}, {5, 8, -1, 0, 1, -1}, {0, 6, -1, 4, 5, -1},
    {1, 7, -1, 3, 5, -1}, {2, 8, -1, 3, 4, -1}, {0, 3, -1, 7, 8, -1}, {1, 4, -1, 6, 8, -1},
    {2, 5, -1, 6, 7, -1}, {0, 1, 2, 3, 4, 5},    {0, 1, 2, 6, 7, 8},    {3, 4, 5, 6, 7, 8},
    {0, 3, 6, 1, 4, 7},    {0, 3, 6, 2, 5, 8},    {1, 4, 7, 2, 5, 8}};

constexpr Mask Bits(const int* items, int count) {
    Mask m = 0;
    for (int i = 0; i < count; ++i)
        if (items[i] >= 0)
            m = static_cast<Mask>(m | 1u << items[i]);
    return m;
}

// The places of a bit mask of unit positions, lowest first.
int Nth(Mask m, int n) {
    unsigned b = m;
    for (int i = 0; i < n; ++i)
        b &= b - 1;
    return std::countr_zero(b);
}

constexpr int kNone = -1;

// One link with its two ends. Each end is a cell, and for a group up to two more cells of the
// group (support cells), which every joining or eliminating cell must see as well.
struct Link {
    int unit = 0;
    int id = 0;           // the form's number among the digit's links
    int kind = 0;         // 0 box, 1 row, 2 column
    bool grouped = false;
    int end[2]{};
    int support[2]{kNone, kNone};
    int support2[2]{kNone, kNone};
};

bool SameLine(int a, int b) {
    return a / 9 == b / 9 || a % 9 == b % 9;
}

// The units (bit u for unit u) that hold an end with its group: the end's cell, and its support
// cells as the rater looks at them (a second support cell only after a first).
std::uint32_t EndUnits(int end, int support, int support2) {
    std::uint32_t units = 0;
    for (int kind = 0; kind < 3; ++kind) {
        const int u = kCellUnits[end][kind];
        auto in = [&](int k) { return kCellUnits[k][kind] == u; };
        if (support == kNone || (in(support) && (support2 == kNone || in(support2))))
            units |= std::uint32_t{1} << u;
    }
    return units;
}

// The unit two ends with their groups share: a column first, then a row, then a box; -1 if none.
int SharedUnit(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t both = a & b;
    constexpr std::uint32_t kColumns = 0x1FFu << kColumnUnits, kRows = 0x1FFu << kRowUnits;
    if (both & kColumns)
        return std::countr_zero(both & kColumns);
    if (both & kRows)
        return std::countr_zero(both & kRows);
    return both ? std::countr_zero(both) : -1;
}

// The rater's unit number for ordering: boxes 1..9, rows 11..19, columns 21..29.
int UnitNumber(int unit) {
    return unit < kRowUnits ? unit + 1 : unit < kColumnUnits ? unit - 9 + 11 : unit - 18 + 21;
}

struct Rank {
    int rating = 0;
    int eliminations = 0;
    char suffix[6]{};
    int kinds = 0; // where the rater's walk finds it: the multiset of link kinds, then the digit
    int digit = 0;
};

// Whether a beats b; of two equal patterns the one the rater's walk (kinds, then digit, then the
// order within) meets first, so a pattern found later in the same walk never beats an equal one.
bool Better(const Rank& a, const Rank& b) {
    if (a.rating != b.rating)
        return a.rating < b.rating;
    if (a.eliminations != b.eliminations)
        return a.eliminations > b.eliminations;
    if (const int text = std::strcmp(a.suffix, b.suffix); text != 0)
        return text < 0;
    return a.kinds != b.kinds ? a.kinds < b.kinds : a.digit < b.digit;
}

// The digits of `set` as text compared with their reverse: true when not greater.
bool IsLex(const int* set, int n) {
    for (int i = 0; i < n; ++i) {
        if (set[i] != set[n - 1 - i])
            return set[i] < set[n - 1 - i];
    }
    return true;
}

// The name of the links' kinds along the chain, the same for a chain and its mirror images
// (rows and columns swapped, or the chain reversed): written into out, n characters.
void LineName(const int* set, int n, char* out) {
    bool hasRow = false;
    char original[5]{}, current[5]{}, reverse[5]{}, lines[5]{};
    for (int i = 0; i < n; ++i) {
        original[i] = static_cast<char>('0' + set[i]);
        if (set[i] == 1)
            hasRow = true;
        const int swapped = set[i] == 1 ? 2 : set[i] == 2 ? 1 : set[i];
        current[i] = static_cast<char>('0' + swapped);
        lines[i] = static_cast<char>('0' + (set[i] == 2 ? 1 : set[i]));
    }
    for (int i = 0; i < n; ++i)
        reverse[i] = current[n - 1 - i];
    if (!hasRow) {
        std::memcpy(out, lines, static_cast<std::size_t>(n));
        return;
    }
    const char* best = std::memcmp(reverse, current, static_cast<std::size_t>(n)) > 0 ? current
                                                                                     : reverse;
    if (std::memcmp(original, best, static_cast<std::size_t>(n)) > 0)
        std::memcpy(out, best, static_cast<std::size_t>(n));
    else
        std::memcpy(out, original, static_cast<std::size_t>(n));
}

class Search {
public:
    Search(const Context& c, int links, Step& step) : m_c(c), m_n(links), m_step(step) {}

    // The rater walks the multisets of link kinds, and for each every digit. Here the digit is
    // the outer loop, so that each digit's links and joints are worked out once; Rank keeps the
    // rater's order for ties.
    bool Run() {
        // The digit's places when a search last found nothing for it. A pattern reads only the
        // digit's places: while they stay the same, it finds nothing again; when some are lost
        // (and none gained), a pattern can only be new with a link in a unit that lost one, since
        // the others are links it had then, and where it removes the digit had the digit then.
        thread_local std::array<std::array<CellSet, 10>, 5> missed;
        thread_local std::array<unsigned, 5> known{};
        for (m_digit = 1; m_digit <= 9; ++m_digit) {
            const CellSet now = m_c.CellsWith(m_digit);
            m_changedUnits = ~std::uint32_t{0};
            if (known[m_n] >> m_digit & 1) {
                const CellSet before = missed[m_n][m_digit];
                if (now == before)
                    continue;
                if (Minus(now, before).Empty()) {
                    m_changedUnits = 0;
                    ForEachCell(Minus(before, now), [&](int k) {
                        for (const int u : kCellUnits[k])
                            m_changedUnits |= std::uint32_t{1} << u;
                    });
                }
            }
            m_digitFound = false;
            SearchDigit();
            if (!m_digitFound) {
                missed[m_n][m_digit] = now;
                known[m_n] |= 1u << m_digit;
            }
        }
        if (!m_found)
            return false;
        m_step = m_bestStep;
        return true;
    }

private:
    void SearchDigit() {
        Prepare();
        if (m_formCount < m_n)
            return;
        // The forms in units that lost a place since the digit's last miss: a pattern needs one.
        m_changedForms = 0;
        for (int unit = 0; unit < kUnitCount; ++unit)
            if (m_changedUnits >> unit & 1)
                for (int f = 0; f < m_forms[unit]; ++f)
                    m_changedForms |= std::uint64_t{1} << m_form[unit][f].id;
        if (m_changedForms == 0)
            return;
        m_kindsIndex = 0;
        // The multisets of link kinds, in the rater's order.
        ForEachCombination(m_n, 3 * m_n, [&](unsigned bits) {
            ++m_kindsIndex;
            int i = 0;
            for (unsigned b = bits; b; b &= b - 1, ++i) {
                const int index = std::countr_zero(b);
                if (index % m_n != i)
                    return false;
                m_kinds[i] = index / m_n;
            }
            Build(0, 0, CellSet{}, 0);
            return false;
        });
    }

    // The links the digit offers in each unit (at most two forms each), the unit that joins each
    // end of a link to each end of another, and which links join at all.
    void Prepare() {
        m_formCount = 0;
        for (int unit = 0; unit < kUnitCount; ++unit) {
            m_forms[unit] = 0;
            const Mask places = m_c.Where(unit, m_digit);
            m_places[unit] = m_c.CellsAt(unit, places);
            const int kind = unit < kRowUnits ? 0 : unit < kColumnUnits ? 1 : 2;
            FormsOf(unit, kind, places);
        }
        for (int kind = 0; kind < 3; ++kind) {
            m_kindFrom[kind][9] = 0;
            for (int i = 8; i >= 0; --i) {
                const int unit = kKindUnit[kind] + i;
                m_kindFrom[kind][i] = m_kindFrom[kind][i + 1];
                for (int f = 0; f < m_forms[unit]; ++f)
                    m_kindFrom[kind][i] |= std::uint64_t{1} << m_form[unit][f].id;
            }
        }
        std::uint32_t units[2 * kMaxForms];
        for (int a = 0; a < m_formCount; ++a)
            for (int side = 0; side < 2; ++side) {
                const Link& l = *m_byId[a];
                units[2 * a + side] = EndUnits(l.end[side], l.support[side], l.support2[side]);
            }
        for (int a = 0; a < m_formCount; ++a)
            m_adjacent[a] = 0;
        for (int a = 0; a < m_formCount; ++a)
            for (int b = a; b < m_formCount; ++b)
                for (int sa = 0; sa < 2; ++sa)
                    for (int sb = 0; sb < 2; ++sb) {
                        const int shared =
                            a == b ? -1 : SharedUnit(units[2 * a + sa], units[2 * b + sb]);
                        m_joint[2 * a + sa][2 * b + sb] = static_cast<std::int8_t>(shared);
                        m_joint[2 * b + sb][2 * a + sa] = static_cast<std::int8_t>(shared);
                        if (shared >= 0) {
                            m_adjacent[a] |= std::uint64_t{1} << b;
                            m_adjacent[b] |= std::uint64_t{1} << a;
                        }
                    }
    }

    void AddForm(int unit, const Link& link) {
        Link& l = m_form[unit][m_forms[unit]++];
        l = link;
        l.id = m_formCount;
        m_byId[m_formCount++] = &l;
    }

    void FormsOf(int unit, int kind, Mask places) {
        const int count = DigitCount(places);
        if (count <= 1 || count > 6)
            return;
        Link link;
        link.unit = unit;
        link.kind = kind;
        Mask blade1 = 0, blade2 = 0, heart = 0;
        int config = 0;
        if (count > 2) {
            const int configs = kind == 0 ? 15 : 3;
            for (config = 0; config < configs; ++config) {
                if (config > 8 && count < 4)
                    continue;
                Mask emptyArea, b1, b2;
                if (kind == 0) {
                    emptyArea = Bits(kBoxEmpty[config], 4);
                    b1 = Bits(kBoxBlades[config], 3);
                    b2 = Bits(kBoxBlades[config] + 3, 3);
                } else {
                    const int seg[3] = {3 * config, 3 * config + 1, 3 * config + 2};
                    emptyArea = Bits(seg, 3);
                    const Mask rest = static_cast<Mask>(0x1FF & ~emptyArea);
                    b1 = static_cast<Mask>(rest & (rest & 0x7 ? 0x7 : 0x38));
                    b2 = static_cast<Mask>(rest & ~b1);
                }
                if (places & emptyArea)
                    continue;
                blade1 = static_cast<Mask>(places & b1);
                blade2 = static_cast<Mask>(places & b2);
                // Only a box has a heart: the cell its two blades cross at.
                heart = kind == 0 && config < 9 ? static_cast<Mask>(places & (1u << config)) : Mask{0};
                link.grouped = blade1 && blade2;
                break;
            }
            if (!link.grouped)
                return;
        }
        auto cell = [&](int position) { return kUnitCells[unit][position]; };
        if (!link.grouped) {
            link.end[0] = cell(Nth(places, 0));
            link.end[1] = cell(Nth(places, 1));
            if (kind == 0 && SameLine(link.end[0], link.end[1]))
                return;
            AddForm(unit, link);
            return;
        }
        const int n1 = DigitCount(blade1), n2 = DigitCount(blade2);
        if (n1 == 1 || n2 == 1) {
            // A single cell against a group. With a single cell on each side of a box's centre
            // cell, the rater keeps only the second form.
            for (int form = 0; form < 2; ++form) {
                const Mask single = form == 0 ? blade1 : blade2;
                const Mask group = form == 0 ? blade2 : blade1;
                if (DigitCount(single) != 1)
                    continue;
                if (form == 0 && n2 == 1)
                    continue;
                Link l = link;
                l.end[0] = cell(Nth(single, 0));
                l.end[1] = cell(Nth(group, 0));
                if (kind == 0) {
                    l.support[1] = cell(config);
                    if (DigitCount(group) > 1)
                        l.support2[1] = cell(Nth(group, 1));
                } else {
                    l.support[1] = cell(Nth(group, 1));
                    if (DigitCount(group) > 2)
                        l.support2[1] = cell(Nth(group, 2));
                }
                AddForm(unit, l);
            }
            return;
        }
        // Two groups.
        Link l = link;
        l.end[0] = cell(Nth(blade1, 0));
        l.support[0] = cell(Nth(blade1, 1));
        if (n1 > 2)
            l.support2[0] = cell(Nth(blade1, 2));
        l.end[1] = cell(Nth(blade2, 0));
        l.support[1] = cell(Nth(blade2, 1));
        if (n2 > 2)
            l.support2[1] = cell(Nth(blade2, 2));
        const bool square = config > 8 && count == 4 && SameLine(l.support[0], l.support[1]) &&
                            SameLine(l.end[0], l.end[1]);
        if (!square) {
            if (config < 9 && heart) {
                if (n1 == 2)
                    l.support2[0] = cell(config);
                if (n2 == 2)
                    l.support2[1] = cell(config);
            }
            AddForm(unit, l);
            return;
        }
        // Four places in a square: the groups can pair across either way.
        AddForm(unit, l);
        Link other = l;
        other.end[1] = cell(Nth(blade1, 1));
        other.support[0] = cell(Nth(blade2, 0));
        AddForm(unit, other);
    }

    // The sets of links, each kind's units in ascending order (a unit's forms in order), that
    // join up: the last link must join every group of links joined so far. Form numbers follow
    // the units, so a kind's forms from a unit on are a range of bits, walked in the same order.
    void Build(int depth, int previous, CellSet used, std::uint64_t set) {
        if (depth >= m_n || depth >= 4) {
            Chains();
            return;
        }
        const int kind = m_kinds[depth];
        const int first = depth > 0 && m_kinds[depth - 1] == kind ? previous + 1 : 0;
        std::uint64_t forms = m_kindFrom[kind][first];
        if (depth == m_n - 1 && depth > 0)
            forms &= JoiningAll(set);
        if (depth == m_n - 1 && (set & m_changedForms) == 0)
            forms &= m_changedForms;
        // Four links make a path: any three of them fall into two groups at most, so a third link
        // after two that do not join must join one of them.
        if (m_n == 4 && depth == 2 && !(m_adjacent[m_links[0]->id] >> m_links[1]->id & 1))
            forms &= m_adjacent[m_links[0]->id] | m_adjacent[m_links[1]->id];
        for (; forms; forms &= forms - 1) {
            const Link* link = m_byId[std::countr_zero(forms)];
            if (!(m_places[link->unit] & used).Empty())
                continue;
            m_links[depth] = link;
            Build(depth + 1, link->unit - kKindUnit[kind], used | m_places[link->unit],
                  set | std::uint64_t{1} << link->id);
        }
    }

    // The forms that join every connected group of the set's links.
    std::uint64_t JoiningAll(std::uint64_t set) const {
        std::uint64_t all = ~std::uint64_t{0};
        while (set) {
            std::uint64_t group = set & (~set + 1), grown = 0;
            while (grown != group) {
                grown = group;
                for (std::uint64_t r = group; r; r &= r - 1)
                    group |= m_adjacent[std::countr_zero(r)] & set;
            }
            std::uint64_t joining = 0;
            for (std::uint64_t r = group; r; r &= r - 1)
                joining |= m_adjacent[std::countr_zero(r)];
            all &= joining;
            set &= ~group;
        }
        return all;
    }

    // The unit joining end sa of the set's link a to end sb of its link b (-1: none).
    int Join(int a, int sa, int b, int sb) const {
        return a == b ? -1 : m_joint[2 * m_links[a]->id + sa][2 * m_links[b]->id + sb];
    }
    int End(int link, int side) const { return m_links[link]->end[side]; }
    int Sup(int link, int side) const { return m_links[link]->support[side]; }
    int Sup2(int link, int side) const { return m_links[link]->support2[side]; }

    // Every order of the links (the rater's permutation order, each chain once with its mirror
    // skipped) and every direction of each link.
    void Chains() {
        int q[4], r[5];
        for (int s = 0; s < m_n; ++s)
            q[s] = r[s] = s;
        r[m_n] = m_n;
        Directions(q);
        int s = 1;
        while (s < m_n) {
            --r[s];
            const int t = s % 2 * r[s];
            std::swap(q[t], q[s]);
            Directions(q);
            s = 1;
            while (r[s] == 0) {
                r[s] = s;
                ++s;
            }
        }
    }

    void Directions(const int* q) {
        if (!IsLex(q, m_n))
            return;
        for (int w = 0; w + 1 < m_n; ++w)
            if (!(m_adjacent[m_links[q[w]]->id] >> m_links[q[w + 1]]->id & 1))
                return;
        int u[4]{};
        Direct(q, u, 0);
    }

    // The directions of the links from the first on, in the rater's order (the first link's
    // direction the most significant), leaving out every direction whose joint fails.
    void Direct(const int* q, int* u, int i) {
        if (i >= m_n || i >= 4) {
            Chain(q, u);
            return;
        }
        for (u[i] = 0; u[i] < 2; ++u[i])
            if (i == 0 || Join(q[i - 1], 1 - u[i - 1], q[i], u[i]) >= 0)
                Direct(q, u, i + 1);
    }

    void Chain(const int* q, const int* u) {
        int shared[3];
        for (int w = 0; w + 1 < m_n; ++w) {
            const int a = q[w], sa = 1 - u[w], b = q[w + 1], sb = u[w + 1];
            shared[w] = Join(a, sa, b, sb);
            if (shared[w] < 0)
                return;
        }
        const int first = q[0], last = q[m_n - 1];
        const int start = End(first, u[0]), end = End(last, 1 - u[m_n - 1]);
        const int startSup = Sup(first, u[0]), startSup2 = Sup2(first, u[0]);
        const int endSup = Sup(last, 1 - u[m_n - 1]), endSup2 = Sup2(last, 1 - u[m_n - 1]);
        const int ring = Join(first, u[0], last, 1 - u[m_n - 1]);
        if (ring >= 0) {
            int lowest = 100;
            for (int i = 0; i < m_n; ++i)
                lowest = std::min(lowest, UnitNumber(m_links[i]->unit));
            if (UnitNumber(m_links[first]->unit) != lowest || u[0] != 0)
                return;
        }
        CellSet base;
        for (int i = 0; i < m_n; ++i)
            base = base | kUnitSet[m_links[i]->unit];

        auto seeAll = [&](int a, int aSup, int aSup2, int b, int bSup, int bSup2, bool supports) {
            CellSet v = kPeerSet[a] & kPeerSet[b];
            if (supports) {
                if (aSup != kNone) {
                    v = v & kPeerSet[aSup];
                    if (aSup2 != kNone)
                        v = v & kPeerSet[aSup2];
                }
                if (bSup != kNone) {
                    v = v & kPeerSet[bSup];
                    if (bSup2 != kNone)
                        v = v & kPeerSet[bSup2];
                }
            }
            return v;
        };
        Eliminations out;
        int total = 0;
        const bool startGrouped = m_links[first]->grouped, endGrouped = m_links[last]->grouped;
        CellSet victims = kPeerSet[start] & kPeerSet[end];
        if (startGrouped && startSup != kNone) {
            victims = victims & kPeerSet[startSup];
            if (startSup2 != kNone)
                victims = victims & kPeerSet[startSup2];
        }
        if (endGrouped && endSup != kNone) {
            victims = victims & kPeerSet[endSup];
            if (endSup2 != kNone)
                victims = victims & kPeerSet[endSup2];
        }
        victims = Minus(victims, base);
        if (ring < 0)
            for (int w = 0; w + 1 < m_n; ++w)
                victims = Minus(victims, kUnitSet[shared[w]]);
        auto take = [&](CellSet set) {
            ForEachCell(set, [&](int k) {
                if (m_c.Candidates(k) & DigitBit(m_digit)) {
                    out.Add(k, m_digit);
                    ++total;
                }
            });
        };
        take(victims);
        if (ring >= 0)
            for (int w = 0; w + 1 < m_n; ++w) {
                const int a = q[w], sa = 1 - u[w], b = q[w + 1], sb = u[w + 1];
                take(Minus(seeAll(End(a, sa), Sup(a, sa), Sup2(a, sa), End(b, sb), Sup(b, sb),
                                  Sup2(b, sb), true),
                           base));
            }
        if (!out.any)
            return;
        m_digitFound = true;

        Rank cand;
        int grouped = 0;
        for (int i = 0; i < m_n; ++i)
            grouped += m_links[i]->grouped ? 1 : 0;
        int kinds[4];
        for (int i = 0; i < m_n; ++i)
            kinds[i] = m_kinds[q[i]];
        if (!IsLex(kinds, m_n))
            for (int i = 0; i < m_n / 2; ++i)
                std::swap(kinds[i], kinds[m_n - 1 - i]);
        cand.suffix[0] = static_cast<char>('0' + grouped);
        LineName(kinds, m_n, cand.suffix + 1);
        const bool box = std::strchr(cand.suffix + 1, '0') != nullptr;
        const bool mixed = std::strchr(cand.suffix + 1, '2') != nullptr;
        constexpr int kBase[5] = {0, 0, 40, 54, 58};
        cand.rating = kBase[m_n] + (grouped > 0 ? 3 : !box && !mixed ? 0 : box && mixed ? 2 : 1);
        cand.eliminations = total;
        cand.kinds = m_kindsIndex;
        cand.digit = m_digit;
        if (m_found && !Better(cand, m_best))
            return;
        m_found = true;
        m_best = cand;
        Step& s = m_bestStep;
        BeginStep(s, m_n == 2 ? Technique::TurbotFish
                              : m_n == 3 ? Technique::StrongLinks3 : Technique::StrongLinks4,
                  cand.rating);
        s.digits = DigitBit(m_digit);
        for (int i = 0; i < m_n; ++i)
            AddUnit(s, m_links[q[i]]->unit);
        for (int w = 0; w + 1 < m_n; ++w)
            AddUnit(s, shared[w]);
        // The chain: start, then each joint's two cells, then the end.
        s.chain.Push({static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(m_digit)});
        for (int w = 0; w + 1 < m_n; ++w) {
            s.chain.Push({static_cast<std::uint8_t>(End(q[w], 1 - u[w])),
                          static_cast<std::uint8_t>(m_digit)});
            s.chain.Push({static_cast<std::uint8_t>(End(q[w + 1], u[w + 1])),
                          static_cast<std::uint8_t>(m_digit)});
        }
        s.chain.Push({static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(m_digit)});
        s.chainLength = m_n;
        for (int i = 0; i < m_n; ++i)
            s.cells = s.cells | m_c.CellsAt(m_links[i]->unit, m_c.Where(m_links[i]->unit, m_digit));
        out.WriteTo(s);
    }

    const Context& m_c;
    const int m_n;
    Step& m_step;
    int m_kinds[4]{};
    int m_digit = 0;
    int m_kindsIndex = 0;
    const Link* m_links[4]{};
    Link m_form[kUnitCount][2];
    int m_forms[kUnitCount]{};
    std::uint64_t m_kindFrom[3][10]{}; // the forms of a kind's units i..8, by form number
    CellSet m_places[kUnitCount];
    // Every link form of the digit by number, the unit joining end 2 * id + side of one to an end
    // of another (-1: none), and for each form the forms it joins.
    static constexpr int kMaxForms = 2 * kUnitCount;
    int m_formCount = 0;
    const Link* m_byId[kMaxForms]{};
    // Written for every pair of the digit's forms before it is read (not cleared: it is 11 KB).
    std::int8_t m_joint[2 * kMaxForms][2 * kMaxForms];
    std::uint64_t m_adjacent[kMaxForms]{};
    bool m_found = false;
    bool m_digitFound = false;
    std::uint32_t m_changedUnits = 0; // units that lost a place since the digit's last miss
    std::uint64_t m_changedForms = 0; // the forms in them
    Rank m_best;
    Step m_bestStep;
};

} // namespace

bool FindStrongLinks(const Context& c, int links, Step& step) {
    return Search(c, links, step).Run();
}

} // namespace karvelo::logic
