// The techniques of the human-style solver, easiest first, with their base ratings on the
// community's scale (in tenths). A step's own rating may be higher than the base: chains and some
// patterns add to it for their size, as each technique's finder computes.
#pragma once

#include <cstdint>

namespace karvelo::logic {

enum class Technique : std::uint8_t {
    LastValue,            // 1.0 the last empty cell of a box, row or column
    HiddenSingleBox,      // 1.2
    HiddenSingleLine,     // 1.5 in a row or a column
    DirectPointing,       // 1.7
    DirectClaiming,       // 1.9
    DirectHiddenPair,     // 2.0
    NakedSingle,          // 2.3
    DirectHiddenTriplet,  // 2.5
    Pointing,             // 2.6
    Claiming,             // 2.8
    NakedPair,            // 3.0
    XWing,                // 3.2
    HiddenPair,           // 3.4
    NakedTriplet,         // 3.6
    Swordfish,            // 3.8
    HiddenTriplet,        // 4.0
    TurbotFish,           // 4.2 two strong links (skyscraper, kite, turbot)
    XYWing,               // 4.2
    XYZWing,              // 4.4
    WXYZWing,             // 4.6 and up
    UniqueRectangle,      // 4.5 .. 5.0 (and unique loops)
    NakedQuad,            // 5.0
    Jellyfish,            // 5.2
    HiddenQuad,           // 5.4
    StrongLinks3,         // 5.4 three strong-linked fishes
    BivalueUniversalGrave,// 5.6 .. 6.0
    StrongLinks4,         // 5.8
    VWXYZWing,            // 5.5 and up
    AlignedPairExclusion, // 6.2
    UVWXYZWing,           // 6.2 and up
    XChain,               // 6.5 .. (forcing chain on one digit)
    XCycle,               // 6.5 ..
    YCycle,               // 6.6 ..
    ForcingChain,         // 7.0 .. bidirectional cycles and forcing X-chains / XY-chains
    TUVWXYZWing,          // 7.0 and up
    AlignedTripletExclusion, // 7.5
    NishioForcingChain,   // 7.6 ..
    CellForcingChain,     // 8.2 .. multiple forcing chains from a cell
    RegionForcingChain,   // 8.2 .. multiple forcing chains from a unit
    DynamicForcingChain,  // 8.5 ..
    DynamicForcingChainPlus, // 9.0 ..
    NestedForcingChain,   // 9.5 ..
    Count
};

} // namespace karvelo::logic
