// Step texts. Each technique's sentence names its pattern from the step's data and ends with what
// the step changes; nothing here searches or decides.
#include "Explain.h"

#include "Context.h"

#include <array>
#include <string_view>
#include <vector>

namespace karvelo::logic {

namespace {

// Views into the string literals of kNames, which live as long as the program, so nothing is
// copied until TechniqueName builds a string.
struct Names {
    std::string_view english, chinese;
};

// Indexed by the value of Technique, so the rows must keep the enum's order. A row too many fails
// to compile, but a missing one only leaves empty names at the end. The two equal "Hidden single"
// rows serve HiddenSingleBox and HiddenSingleLine, which are separate enumerators.
constexpr std::array<Names, static_cast<int>(Technique::Count)> kNames = {{
    {"Last value", "唯一空格"},
    {"Hidden single", "隐性唯一数"},
    {"Hidden single", "隐性唯一数"},
    {"Direct pointing", "直观宫内区块"},
    {"Direct claiming", "直观行列区块"},
    {"Direct hidden pair", "直观隐性数对"},
    {"Naked single", "显性唯一数"},
    {"Direct hidden triplet", "直观隐性三数组"},
    {"Pointing", "宫内区块"},
    {"Claiming", "行列区块"},
    {"Naked pair", "显性数对"},
    {"X-Wing", "X-Wing"},
    {"Hidden pair", "隐性数对"},
    {"Naked triplet", "显性三数组"},
    {"Swordfish", "剑鱼"},
    {"Hidden triplet", "隐性三数组"},
    {"Two strong links", "双强链"},
    {"XY-Wing", "XY-Wing"},
    {"XYZ-Wing", "XYZ-Wing"},
    {"WXYZ-Wing", "WXYZ-Wing"},
    {"Unique rectangle", "唯一矩形"},
    {"Naked quad", "显性四数组"},
    {"Jellyfish", "水母"},
    {"Hidden quad", "隐性四数组"},
    {"Three strong links", "三强链"},
    {"Bivalue universal grave", "全双值坟墓"},
    {"Four strong links", "四强链"},
    {"VWXYZ-Wing", "VWXYZ-Wing"},
    {"Aligned pair exclusion", "数对排除"},
    {"UVWXYZ-Wing", "UVWXYZ-Wing"},
    {"X-Chain", "X链"},
    {"X-Cycle", "X环"},
    {"Y-Cycle", "Y环"},
    {"Forcing chain", "强制链"},
    {"TUVWXYZ-Wing", "TUVWXYZ-Wing"},
    {"Aligned triplet exclusion", "三数排除"},
    {"Nishio forcing chain", "Nishio 强制链"},
    {"Cell forcing chains", "单元格强制链"},
    {"Region forcing chains", "区域强制链"},
    {"Dynamic forcing chains", "动态强制链"},
    {"Dynamic forcing chains (+)", "动态强制链（+）"},
    {"Nested forcing chains", "嵌套强制链"},
}};

bool Zh(Language l) {
    return l == Language::Chinese;
}

std::string Num(int n) {
    return std::to_string(n);
}

// Cell 32 has 32 / 9 = 3 and 32 % 9 = 5, counted from 0, so it reads "r4c6" or "第4行第6列".
std::string Cell(int k, Language l) {
    if (Zh(l))
        return "第" + Num(k / 9 + 1) + "行第" + Num(k % 9 + 1) + "列";
    return CellName(k);
}

// Each kind fills a block of nine unit numbers, so u % 9 + 1 is the number within the kind and the
// block's start tells the kind: unit 13 lies between 9 and 17 and gives 13 % 9 + 1 = 5, "row 5".
std::string Unit(int u, Language l) {
    const int n = u % 9 + 1;
    if (Zh(l))
        return u < kRowUnits ? "第" + Num(n) + "宫" : u < kColumnUnits ? "第" + Num(n) + "行"
                                                                    : "第" + Num(n) + "列";
    return (u < kRowUnits ? "box " : u < kColumnUnits ? "row " : "column ") + Num(n);
}

// "a, b and c" / "a、b、c".
template <class Items> std::string List(const Items& items, Language l) {
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Of three items, i = 1 gets ", " and i = 2, the last, gets " and "; Chinese uses the same
        // mark throughout. A single item comes back bare and no items give an empty string.
        if (i > 0)
            s += Zh(l) ? "、" : i + 1 == items.size() ? " and " : ", ";
        s += items[i];
    }
    return s;
}

// Clearing the lowest set bit each round lists the digits in increasing order: bits 1, 4 and 6
// give "2, 5 and 7".
std::string Digits(Mask m, Language l) {
    std::vector<std::string> items;
    for (unsigned b = m; b; b &= b - 1)
        items.push_back(Num(std::countr_zero(b) + 1));
    return List(items, l);
}

std::string Cells(CellSet s, Language l) {
    std::vector<std::string> items;
    ForEachCell(s, [&](int k) { items.push_back(Cell(k, l)); });
    if (Zh(l))
        return List(items, l);
    // Unlike List, the English form has no "and" before the last cell. An empty set gives an empty
    // string, which the general sentence in ExplainStep tests for.
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

// The units of a step from `first` on, all of one kind: "rows 2 and 7" / "第2、7行".
std::string Lines(const Step& step, int first, int count, Language l) {
    std::vector<std::string> numbers;
    for (int i = first; i < first + count && i < step.unitCount; ++i)
        numbers.push_back(Num(step.units[i] % 9 + 1));
    // The kind is read from the first unit alone, so the units asked for must not mix kinds. This
    // unit is read whatever unitCount says; only the loop above is bounded by it.
    const int u = step.units[first];
    if (Zh(l))
        return "第" + List(numbers, l) + (u < kRowUnits ? "宫" : u < kColumnUnits ? "行" : "列");
    const char* kind = u < kRowUnits ? "box" : u < kColumnUnits ? "row" : "column";
    // The plural follows the count asked for. Units 10 and 15 with count 2 give "rows 2 and 7".
    return std::string(kind) + (count > 1 ? "s " : " ") + List(numbers, l);
}

// What a step changes: "r3c4<>5, r9c4<>5" / "第3行第4列、第9行第4列不能填 5".
std::string Result(const Step& step, Language l) {
    std::string s;
    for (const Candidate& p : step.placements) {
        if (!s.empty())
            s += Zh(l) ? "；" : ", ";
        s += Zh(l) ? Cell(p.cell, l) + "填 " + Num(p.digit) : Cell(p.cell, l) + " = " + Num(p.digit);
    }
    // English writes each elimination by itself, in the step's order, after any placements.
    if (!Zh(l)) {
        for (const Candidate& e : step.eliminations) {
            if (!s.empty())
                s += ", ";
            s += Cell(e.cell, l) + "<>" + Num(e.digit);
        }
        return s;
    }
    // Grouped by digit: "第3行第4列、第9行第4列不能填 5".
    for (int d = 1; d <= 9; ++d) {
        std::vector<std::string> cells;
        for (const Candidate& e : step.eliminations)
            if (e.digit == d)
                cells.push_back(Cell(e.cell, l));
        // Without this, a digit that loses no cell would still add a bare "不能填". Eliminations of 5
        // in r3c4 and r9c4 and of 7 in r3c4 become two clauses, one for 5 and one for 7.
        if (cells.empty())
            continue;
        if (!s.empty())
            s += "；";
        s += List(cells, l) + "不能填 " + Num(d);
    }
    return s;
}

// The Chinese form supplies the colon and the full stop, so its body must bring neither. The
// English body is glued straight to the name and must begin with its own ": " or a space, as in "
// on 5 in rows 2 and 7: ...".
std::string Sentence(const Step& step, Language l, const std::string& body) {
    const std::string name = TechniqueName(step.technique, l);
    if (Zh(l))
        return name + "：" + body + "。";
    return name + body;
}

// The 0 for a step without placements is also the number of r1c1, so the result means something
// only in the cases of ExplainStep whose techniques place a digit. Only the first placement is
// looked at.
int PlacedCell(const Step& step) {
    return step.placements.Empty() ? 0 : step.placements.items[0].cell;
}
int PlacedDigit(const Step& step) {
    return step.placements.Empty() ? 0 : step.placements.items[0].digit;
}

} // namespace

std::string CellName(int cell) {
    const char text[] = {'r', static_cast<char>('1' + cell / 9), 'c',
                         static_cast<char>('1' + cell % 9)};
    // The array has no terminating zero, so its length must be passed along.
    return std::string(text, sizeof text);
}

std::string TechniqueName(Technique technique, Language language) {
    // The unsigned conversion turns a negative value into a huge one, so the single comparison
    // below catches values out of range on both sides, Technique::Count included.
    const auto i = static_cast<std::size_t>(technique);
    if (i >= kNames.size())
        return Zh(language) ? "未知技巧" : "Unknown technique";
    return std::string(Zh(language) ? kNames[i].chinese : kNames[i].english);
}

// Picks a sentence by technique and fills it from the step. The positions in step.units are a
// contract with the finders: a change in the order of their AddUnit calls changes what the text
// claims.
std::string ExplainStep(const Step& step, Language l) {
    const bool zh = Zh(l);
    const std::string result = Result(step, l);
    const int k = PlacedCell(step);
    const int d = PlacedDigit(step);
    const std::string digit = Num(d);
    switch (step.technique) {
    case Technique::LastValue:
        if (zh)
            return Sentence(step, l, Unit(step.units[0], l) + "只剩" + Cell(k, l) +
                                         "一个空格，填 " + digit);
        return Sentence(step, l, ": " + result + " (the last empty cell of " +
                                     Unit(step.units[0], l) + ")");
    // Both kinds share one sentence, since Unit already says whether units[0] is a box, a row or a
    // column.
    case Technique::HiddenSingleBox:
    case Technique::HiddenSingleLine:
        if (zh)
            return Sentence(step, l, Unit(step.units[0], l) + "中只有" + Cell(k, l) + "能填 " + digit);
        return Sentence(step, l, ": " + result + " (the only place for " + digit + " in " +
                                     Unit(step.units[0], l) + ")");
    case Technique::NakedSingle:
        if (zh)
            return Sentence(step, l, Cell(k, l) + "只能填 " + digit);
        return Sentence(step, l, ": " + result);
    case Technique::DirectPointing:
    case Technique::DirectClaiming: {
        // The finder adds the unit the digit is locked in, the unit crossing it, then the one
        // where a single place remains. Units 0, 19 and 3 with digit 5 placed in cell 27 read
        // "Direct pointing on 5 in box 1 and column 2: r4c1 = 5 (the only place for 5 left in box
        // 4)".
        const std::string what = Digits(step.digits, l);
        if (zh)
            return Sentence(step, l, Unit(step.units[0], l) + "的 " + what + " 都在" +
                                         Unit(step.units[1], l) + "，所以" +
                                         Unit(step.units[2], l) + "中只有" + Cell(k, l) +
                                         "能填 " + digit);
        return Sentence(step, l, " on " + what + " in " + Unit(step.units[0], l) + " and " +
                                     Unit(step.units[1], l) + ": " + result + " (the only place for " +
                                     digit + " left in " + Unit(step.units[2], l) + ")");
    }
    case Technique::DirectHiddenPair:
    case Technique::DirectHiddenTriplet:
        if (zh)
            return Sentence(step, l, Unit(step.units[0], l) + "的 " + Digits(step.digits, l) +
                                         " 只能在" + Cells(step.cells, l) + "，所以" +
                                         Unit(step.units[0], l) + "中只有" + Cell(k, l) +
                                         "能填 " + digit);
        return Sentence(step, l, std::string(" ") + Digits(step.digits, l) + " in " + Cells(step.cells, l) +
                                     " (" + Unit(step.units[0], l) + "): " + result);
    case Technique::Pointing:
    case Technique::Claiming: {
        // Only two units here: the step removes candidates and places nothing, so k and digit are
        // not used and the change comes from result.
        const std::string what = Digits(step.digits, l);
        if (zh)
            return Sentence(step, l, Unit(step.units[0], l) + "的 " + what + " 都在" +
                                         Unit(step.units[1], l) + "，所以" + result);
        return Sentence(step, l, " on " + what + " in " + Unit(step.units[0], l) + " and " +
                                     Unit(step.units[1], l) + ": " + result);
    }
    // Naked and hidden sets have the same English body and differ by name only. In Chinese the
    // logic is spelled out both ways: these cells hold only these digits, or these digits fit only
    // in these cells.
    case Technique::NakedPair:
    case Technique::NakedTriplet:
    case Technique::NakedQuad:
        if (zh)
            return Sentence(step, l, Unit(step.units[0], l) + "的" + Cells(step.cells, l) +
                                         "只有 " + Digits(step.digits, l) + "，所以" + result);
        return Sentence(step, l, std::string(" ") + Digits(step.digits, l) + " in " + Cells(step.cells, l) +
                                     " (" + Unit(step.units[0], l) + "): " + result);
    case Technique::HiddenPair:
    case Technique::HiddenTriplet:
    case Technique::HiddenQuad:
        if (zh)
            return Sentence(step, l, Unit(step.units[0], l) + "的 " + Digits(step.digits, l) +
                                         " 只能在" + Cells(step.cells, l) + "，所以" + result);
        return Sentence(step, l, std::string(" ") + Digits(step.digits, l) + " in " + Cells(step.cells, l) +
                                     " (" + Unit(step.units[0], l) + "): " + result);
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish: {
        // FindFish adds as many cover lines as base lines, base lines first, so half the units are
        // the base: a Swordfish has six, 0 to 2 base and 3 to 5 cover. English names the base
        // lines only.
        const int n = step.unitCount / 2;
        const std::string what = Digits(step.digits, l);
        if (zh)
            return Sentence(step, l, "数字 " + what + " 在" + Lines(step, 0, n, l) + "中都只能在" +
                                         Lines(step, n, n, l) + "，所以" + result);
        return Sentence(step, l, " on " + what + " in " + Lines(step, 0, n, l) + ": " + result);
    }
    case Technique::XYWing:
    case Technique::XYZWing:
        // The sentence needs the pivot, whose link also carries the eliminated digit, and then the
        // two pincers. A shorter chain falls through to the general sentence instead of reading
        // missing items.
        if (step.chain.size >= 3) {
            const int pivot = step.chain.items[0].cell;
            const int z = step.chain.items[0].digit;
            const std::string a = Cell(step.chain.items[1].cell, l);
            const std::string b = Cell(step.chain.items[2].cell, l);
            // In an XYZ-Wing the pivot can hold the shared digit too, so it joins the pincers in
            // the list of cells of which one must be that digit.
            if (zh)
                return Sentence(step, l, "以" + Cell(pivot, l) + "为枢纽，" +
                                             (step.technique == Technique::XYZWing
                                                  ? Cell(pivot, l) + "、" + a + "、" + b
                                                  : a + "、" + b) +
                                             "中必有一格是 " + Num(z) + "，所以" + result);
            return Sentence(step, l, " on " + Num(z) + " with pivot " + Cell(pivot, l) +
                                         " and pincers " + a + ", " + b + ": " + result);
        }
        break;
    default:
        break;
    }
    // Every other pattern: its cells, then what it changes.
    std::string pattern = Cells(step.cells, l);
    // A step without cells drops the clause naming them, leaving just the name and the change
    // rather than a dangling " in ".
    if (zh)
        return Sentence(step, l, (pattern.empty() ? "" : "根据" + pattern + "，") + result);
    return Sentence(step, l, (pattern.empty() ? "" : " in " + pattern) + ": " + result);
}

} // namespace karvelo::logic
