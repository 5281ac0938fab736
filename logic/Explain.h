// The one place where text is made from the solver's steps, in English (the command line) or
// Chinese (the window). UTF-8 throughout.
#pragma once

#include "Step.h"
#include "Technique.h"

#include <string>

namespace karvelo::logic {

enum class Language { English, Chinese };

// The technique's name: "Hidden single", "XY-Wing"; "隐性唯一数".
std::string TechniqueName(Technique technique, Language language);

// One plain sentence: "Naked single: r4c6 = 7", "X-Wing on 5 in rows 2 and 7: r3c4<>5, r9c4<>5";
// "隐性唯一数：第5宫中只有第4行第6列能填 7。"
std::string ExplainStep(const Step& step, Language language);

// A cell as the command line writes it: "r4c6" (rows and columns from 1).
std::string CellName(int cell);

} // namespace karvelo::logic
