// The texts made from steps, in both languages.
#include "Explain.h"
#include "Solver.h"

#include <gtest/gtest.h>

namespace {

using namespace karvelo::logic;

// Takes one-based row and column and gives the zero-based cell index, so Cell(4, 6) is 9 * 3 + 5 =
// 32. Being constexpr, its result can stand in braces for a narrower integer without a cast.
constexpr int Cell(int row, int column) {
    return 9 * (row - 1) + column - 1;
}

// A negative unit leaves unitCount at 0, so the step names no unit. The rating is 12 whatever the
// technique.
Step Single(Technique t, int cell, int digit, int unit) {
    Step s;
    s.technique = t;
    s.rating = 12;
    s.placements.Push({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
    s.units[0] = static_cast<std::uint8_t>(unit);
    s.unitCount = unit >= 0 ? 1 : 0;
    return s;
}

TEST(Explain, Singles) {
    // Unit offsets count from zero while the texts count from one: kBoxUnits + 4 reads as box 5.
    const Step hidden = Single(Technique::HiddenSingleBox, Cell(4, 6), 7, kBoxUnits + 4);
    EXPECT_EQ(ExplainStep(hidden, Language::Chinese), "隐性唯一数：第5宫中只有第4行第6列能填 7。");
    EXPECT_EQ(ExplainStep(hidden, Language::English),
              "Hidden single: r4c6 = 7 (the only place for 7 in box 5)");
    // Unit 0 is recorded here, yet neither text may mention it.
    const Step naked = Single(Technique::NakedSingle, Cell(4, 6), 7, 0);
    EXPECT_EQ(ExplainStep(naked, Language::English), "Naked single: r4c6 = 7");
    EXPECT_EQ(ExplainStep(naked, Language::Chinese), "显性唯一数：第4行第6列只能填 7。");
    const Step last = Single(Technique::LastValue, Cell(9, 1), 3, kColumnUnits + 0);
    EXPECT_EQ(ExplainStep(last, Language::English),
              "Last value: r9c1 = 3 (the last empty cell of column 1)");
}

TEST(Explain, FishNamesItsLinesAndItsEliminations) {
    Step s;
    s.technique = Technique::XWing;
    s.rating = 32;
    s.digits = DigitBit(5);
    // Rows come first, then columns; the English text names just the rows, the Chinese one both.
    for (int u : {kRowUnits + 1, kRowUnits + 6, kColumnUnits + 3, kColumnUnits + 7})
        s.units[s.unitCount++] = static_cast<std::uint8_t>(u);
    s.eliminations.Push({Cell(3, 4), 5});
    s.eliminations.Push({Cell(9, 4), 5});
    EXPECT_EQ(ExplainStep(s, Language::English), "X-Wing on 5 in rows 2 and 7: r3c4<>5, r9c4<>5");
    EXPECT_EQ(ExplainStep(s, Language::Chinese),
              "X-Wing：数字 5 在第2、7行中都只能在第4、8列，所以第3行第4列、第9行第4列不能填 5。");
}

// Every step of a real solution reads as a sentence in both languages, without an empty name.
TEST(Explain, EveryStepOfASolutionHasText) {
    const char* puzzle =
        "000000670004009500009500020000080000600000105002003080000008000540030810010070000";
    int cells[81];
    // A '0' in the string becomes 0, an empty cell.
    for (int k = 0; k < 81; ++k)
        cells[k] = puzzle[k] - '0';
    Grid grid = MakeGrid(cells);
    Step step;
    int steps = 0;
    while (!IsSolved(grid) && FindNextStep(grid, step)) {
        const std::string en = ExplainStep(step, Language::English);
        const std::string zh = ExplainStep(step, Language::Chinese);
        // rfind from position 0 matches at the start alone, so each text must begin with its
        // technique's name.
        EXPECT_EQ(en.rfind(TechniqueName(step.technique, Language::English), 0), 0u) << en;
        EXPECT_EQ(zh.rfind(TechniqueName(step.technique, Language::Chinese) + "：", 0), 0u) << zh;
        EXPECT_NE(zh.find("。"), std::string::npos) << zh;
        // Without this the search would meet the same grid again and the loop would not advance.
        ApplyStep(grid, step);
        ++steps;
    }
    // Keeps the test from passing when the loop body hardly ran.
    EXPECT_GT(steps, 10);
}

} // namespace
