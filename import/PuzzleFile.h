// Reading the values of a puzzle file, apart from any window: the import reads a chosen file
// through it, and the fuzz target reads raw bytes through the very same code.
#pragma once

#include <climits>
#include <cstddef>
#include <string_view>

// The values of a puzzle file: decimal integers separated by white space, each an optional sign
// and a run of digits. Reading ends after 81 values, at the end of the file or at the first item
// that is not such a number. A number beyond the range of int reads as INT_MIN or INT_MAX.
// `nextByte()` returns the file's next byte (0 to 255) or -1 at its end; once it has returned -1
// it is not called again. Returns how many values were read into `values`.
template <class NextByte> int ReadPuzzleValues(NextByte&& nextByte, int values[81]) {
    const auto isSpace = [](int c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isDigit = [](int c) { return c >= '0' && c <= '9'; };
    int count = 0;
    int c = nextByte();
    while (count < 81) {
        while (c != -1 && isSpace(c)) {
            c = nextByte();
        }
        bool negative = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            c = nextByte();
        }
        if (!isDigit(c)) {
            break; // the end, or an item that is not a number
        }
        long long magnitude = 0;
        while (isDigit(c)) {
            if (magnitude <= static_cast<long long>(INT_MAX) + 1) {
                magnitude = magnitude * 10 + (c - '0');
            }
            c = nextByte();
        }
        long long value = negative ? -magnitude : magnitude;
        if (value > INT_MAX) {
            value = INT_MAX;
        } else if (value < INT_MIN) {
            value = INT_MIN;
        }
        values[count++] = static_cast<int>(value);
    }
    return count;
}

// The same, from bytes in memory.
inline int ReadPuzzleValues(std::string_view bytes, int values[81]) {
    std::size_t at = 0;
    return ReadPuzzleValues(
        [&]() { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : -1; }, values);
}
