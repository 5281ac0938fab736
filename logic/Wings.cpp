// XY-Wing and XYZ-Wing: a pivot cell (xy, or xyz) and two pincers it sees (xz and yz): whichever
// digit the pivot takes, one of the cells holds z, so z goes from every cell that sees all of
// them that need seeing (both pincers; for XYZ the pivot too).
#include "Finders.h"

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

