// The techniques' finders, each returning the first step of its kind in the order the rater
// searches, or false. Internal to the solver; Solver.cpp calls them easiest first.
#pragma once

#include "Context.h"

namespace karvelo::logic {

// Singles.cpp
bool FindHiddenSingle(const Context& c, Step& step); // last values first, then hidden singles
bool FindNakedSingle(const Context& c, Step& step);

// Intersections.cpp
bool FindDirectIntersection(const Context& c, Step& step);
bool FindIntersection(const Context& c, Step& step);

// Subsets.cpp
bool FindDirectHiddenSet(const Context& c, int degree, Step& step);
bool FindNakedSet(const Context& c, int degree, Step& step);
bool FindHiddenSet(const Context& c, int degree, Step& step);

// Fish.cpp
bool FindFish(const Context& c, int degree, Step& step);

// StrongLinks.cpp: two, three or four strong links
bool FindStrongLinks(const Context& c, int links, Step& step);

// Uniqueness.cpp
bool FindUniqueLoop(const Context& c, Step& step);
bool FindBug(const Context& c, Step& step);

// Wings.cpp
bool FindXYWing(const Context& c, bool xyz, Step& step);
bool FindWXYZWing(const Context& c, Step& step);

} // namespace karvelo::logic
