// What nested chain searches found, kept to be replayed.
#pragma once

#include "ChainCore.h"

#include <array>
#include <bit>
#include <cstdint>

namespace karvelo::logic::chains {

// Nested searches repeat: a chain is followed again from the same place when it serves another
// unit's chains, a deeper family follows the same chains as the one before it until they first
// get stuck, chains from different places get stuck on the same board, and the next rating step
// meets again many reduced boards of the step before. Results are kept by the reduced board and
// the search (two 64-bit hashes), with the board the outer chain started from (its source), in a
// ring of words that the oldest results leave first.
//
// A nested search depends on the reduced board alone; the source only decides which of its hints
// the outer chain may use: those that rest on something the outer chain removed, each hint's
// parents (what its chains need absent, within the source). For a later source that lies within
// the recorded one (a later step of the same puzzle: it only loses candidates), each kept hint's
// parents are the recorded ones still in it, and a hint left with some is still the first for its
// candidates (the hints before it rested on nothing, and still do). If a kept hint is left with
// none, the next hint for its candidates is not known: the search runs again.
class NestedCache {
public:
    static constexpr int kSlots = 16384;
    static constexpr std::int64_t kWords = 1 << 20;

    // `Out` takes each kept hint as Pattern(removable, size, parents, complexity).
    template <class Out>
    bool Replay(const Board& current, const Board& source, int kind, Out& out) const {
        const Key key = KeyOf(current, kind);
        const Slot& s = slots_[key.a % kSlots];
        if (!s.used || s.a != key.a || s.b != key.b || s.start < written_ - kWords)
            return false;
        bool same = true;
        for (int k = 0; k < 81; ++k) {
            if (source.cand[k] & ~s.source[k])
                return false;
            same &= source.cand[k] == s.source[k];
        }
        CandidateBits within;
        if (!same) {
            for (int k = 0; k < 81; ++k)
                for (Mask m = source.cand[k]; m; m = static_cast<Mask>(m & (m - 1)))
                    within.Add(CandidateOf(k, std::countr_zero(static_cast<unsigned>(m)) + 1));
            // Every kept hint must still rest on something.
            bool restsOnSomething = true;
            ForEachGroup(s.start, [&](const std::uint16_t*, int, int, CandidateBits& parents) {
                parents.And(within);
                restsOnSomething &= !parents.Empty();
            });
            if (!restsOnSomething)
                return false;
        }
        ForEachGroup(s.start, [&](const std::uint16_t* removable, int size, int complexity,
                                  CandidateBits& parents) {
            if (!same)
                parents.And(within);
            out.Pattern(removable, size, parents, complexity);
        });
        return true;
    }

    // Records a result; Begin, then each group, then End.
    void Begin() {
        start_ = written_;
        groups_ = 0;
        Put(0);
    }
    void Group(const std::uint16_t* removable, int size, const CandidateBits& parents, int complexity) {
        ++groups_;
        Put(static_cast<std::uint64_t>(size));
        Put(static_cast<std::uint64_t>(complexity));
        for (const auto w : parents.w)
            Put(w);
        for (int i = 0; i < size; i += 4) {
            std::uint64_t w = 0;
            for (int j = i; j < i + 4 && j < size; ++j)
                w |= static_cast<std::uint64_t>(removable[j]) << (16 * (j - i));
            Put(w);
        }
    }
    void End(const Board& current, const Board& source, int kind) {
        if (written_ - start_ > kWords / 4)
            return;
        words_[static_cast<std::size_t>(start_ % kWords)] = static_cast<std::uint64_t>(groups_);
        const Key key = KeyOf(current, kind);
        Slot& s = slots_[key.a % kSlots];
        s = Slot{true, key.a, key.b, start_, source.cand};
    }

private:
    struct Key {
        std::uint64_t a, b;
    };
    static Key KeyOf(const Board& current, int kind) {
        std::uint64_t a = 1469598103934665603u ^ static_cast<std::uint64_t>(kind);
        std::uint64_t b = 0x9E3779B97F4A7C15u + static_cast<std::uint64_t>(kind);
        for (int k = 0; k < 81; ++k) {
            const std::uint64_t v = current.cand[k] | static_cast<std::uint64_t>(k) << 32;
            a = (a ^ v) * 1099511628211u;
            b = (b ^ (v * 0xBF58476D1CE4E5B9u)) * 0x94D049BB133111EBu;
            b ^= b >> 31;
        }
        return {a ^ (a >> 29), b};
    }
    // Calls f(removable, size, complexity, parents) for each group of the result at `at`.
    template <class F> void ForEachGroup(std::int64_t at, F f) const {
        const int groups = static_cast<int>(Word(at++));
        for (int g = 0; g < groups; ++g) {
            const int size = static_cast<int>(Word(at++));
            const int complexity = static_cast<int>(Word(at++));
            CandidateBits parents;
            for (auto& w : parents.w)
                w = Word(at++);
            std::array<std::uint16_t, kCandidateCount> removable;
            for (int i = 0; i < size; ++i)
                removable[i] = static_cast<std::uint16_t>(Word(at + i / 4) >> (16 * (i % 4)));
            at += (size + 3) / 4;
            f(removable.data(), size, complexity, parents);
        }
    }
    std::uint64_t Word(std::int64_t at) const { return words_[static_cast<std::size_t>(at % kWords)]; }
    void Put(std::uint64_t w) { words_[static_cast<std::size_t>(written_++ % kWords)] = w; }

    struct Slot {
        bool used = false;
        std::uint64_t a = 0, b = 0;
        std::int64_t start = 0;
        std::array<Mask, 81> source{};
    };
    std::array<Slot, kSlots> slots_{};
    std::array<std::uint64_t, kWords> words_{};
    std::int64_t written_ = 0, start_ = 0;
    int groups_ = 0;
};

} // namespace karvelo::logic::chains
