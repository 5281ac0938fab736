// Several chains at once: from each candidate of a cell with enough candidates, assumed on and
// assumed off, every implication is followed to the end. Then
//
//   contradiction  an assumption that turns a node both on and off is false
//   double         a node that both assumptions turn on (off) is on (off)
//   cell chains    a node that every candidate of the cell turns on (off) is on (off)
//   unit chains    a node that every place of a digit in a unit turns on (off) is on (off)
//
// Which of these a family uses, whether its chains are dynamic and whether they look for
// patterns on the board they reduced, is its ChainRule. Queues hold on nodes before off nodes:
// an on node is followed as soon as one is waiting.
#include "Advanced.h"
#include "Closure.h"
#include "Reach.h"
#include "Run.h"
#include "Searches.h"
#include "Workers.h"

#include <atomic>
#include <cstring>
#include <optional>

namespace karvelo::logic::chains {

double ChainRule::Difficulty() const {
    if (level > 0)
        return 8.5 + 0.5 * level;
    if (nishio)
        return 7.5;
    if (dynamic)
        return 8.5;
    return 8.0;
}

namespace {

// An on node found from an off node, with the candidates whose loss it needs.
struct Found {
    int node;
    Cause cause;
    std::array<int, 10> hidden; // slots of lost candidates' off nodes
    int hiddenCount;
};

} // namespace

bool FollowChain(const ChainRule& rule, Board& board, Run& run, int start) {
    run.Reset();
    const Board source = board;
    const bool cellLinks = !rule.nishio;
    std::array<std::int16_t, kCandidateCount + 1> onQueue, offQueue;
    int onHead = 0, onTail = 0, offHead = 0, offTail = 0;
    {
        const int s = run.NewSlot(start, Cause::None);
        run.Enter(s);
        (NodeOn(start) ? onQueue[onTail++] : offQueue[offTail++]) = static_cast<std::int16_t>(s);
    }
    bool found = false;
    for (;;) {
        if (onHead < onTail) {
            const int p = onQueue[onHead++];
            ForEachOnToOff(board, run.node[p], cellLinks, [&](int off, Cause c) {
                if (found)
                    return;
                if (const int on = run.Member(Flip(off)); on >= 0) {
                    const int s = run.NewSlot(off, c);
                    run.AddParent(s, p);
                    run.contradiction = true;
                    run.absurdOn = on;
                    run.absurdOff = s;
                    found = true;
                } else if (!run.Has(off)) {
                    const int s = run.NewSlot(off, c);
                    if (s < 0)
                        return;
                    run.AddParent(s, p);
                    run.Enter(s);
                    offQueue[offTail++] = static_cast<std::int16_t>(s);
                }
            });
            if (found)
                break;
            continue;
        }
        if (offHead < offTail) {
            const int p = offQueue[offHead++];
            const int pn = run.node[p];
            std::array<Found, 4> ons;
            int onCount = 0;
            ForEachOffToOn(board, pn, cellLinks, true, [&](int on, Cause c) {
                // An on node the run has (and not its opposite) adds nothing: no slot is made
                // for it, so what made the link need not be gathered either.
                if (run.Has(on) && !run.Has(Flip(on)))
                    return;
                Found& f = ons[onCount++];
                f.node = on;
                f.cause = c;
                f.hiddenCount = 0;
                // In a dynamic chain, the candidates this run removed that made the link.
                if (!rule.dynamic)
                    return;
                const int k = NodeCell(on), d = NodeDigit(on);
                if (c == Cause::Cell) {
                    for (Mask m = static_cast<Mask>(source.cand[k] & ~board.cand[k]); m;
                         m = static_cast<Mask>(m & (m - 1)))
                        f.hidden[f.hiddenCount++] = run.Member(
                            NodeOf(k, std::countr_zero(static_cast<unsigned>(m)) + 1, false));
                } else {
                    const int unit = kCellUnits[k][KindOfCause(c)];
                    ForEachCell(AndNot(source.In(unit, d), board.where[d - 1]), [&](int cell) {
                        if (f.hiddenCount < static_cast<int>(f.hidden.size()))
                            f.hidden[f.hiddenCount++] = run.Member(NodeOf(cell, d, false));
                    });
                }
            });
            if (rule.dynamic)
                board.Remove(NodeCell(pn), NodeDigit(pn));
            for (int i = 0; i < onCount && !found; ++i) {
                const Found& f = ons[i];
                const int off = run.Member(Flip(f.node));
                if (off < 0 && run.Has(f.node))
                    continue;
                const int s = run.NewSlot(f.node, f.cause);
                if (s < 0)
                    break;
                run.AddParent(s, p);
                for (int h = 0; h < f.hiddenCount; ++h)
                    run.AddParent(s, f.hidden[h]);
                if (off >= 0) {
                    run.contradiction = true;
                    run.absurdOn = s;
                    run.absurdOff = off;
                    found = true;
                } else {
                    run.Enter(s);
                    onQueue[onTail++] = static_cast<std::int16_t>(s);
                }
            }
            if (found)
                break;
            continue;
        }
        if (rule.level == 0)
            break;
        // Stuck: look for patterns on the reduced board.
        const int before = offTail;
        AddAdvanced(rule, board, source, run, offQueue.data(), offTail);
        if (offTail == before)
            break;
    }
    board = source;
    return run.contradiction;
}

} // namespace karvelo::logic::chains

namespace karvelo::logic::chains {

namespace {

constexpr int kSortDouble = 1, kSortCell = 5, kSortUnit = 6, kSortContradiction = 7;

// A hint's chains: one target in each of up to nine runs.
class RunChains final : public HintChains {
public:
    RunChains(HintKind kind, int unit) : kind_(kind), unit_(unit) {}
    void Add(const Run* run, int slot) {
        runs_[count_] = run;
        slots_[count_++] = slot;
    }

    int Path(Candidate* out, int max) const override {
        return count_ ? RunPath(*runs_[0], slots_[0], out, max) : 0;
    }

    void RuleParents(const Board& source, const Board& current, CandidateBits& out) const override {
        // Every on node the chains pass through needs what its cell or unit lost; so does the
        // assumption of a cell's or a unit's chains, which stands for the cell or the unit.
        for (int i = 0; i < count_; ++i) {
            const Run& run = *runs_[i];
            NodeBits seen;
            std::array<std::int16_t, Run::kMaxSlots> stack;
            int top = 0;
            stack[top++] = static_cast<std::int16_t>(slots_[i]);
            seen.Add(run.node[slots_[i]]);
            while (top > 0) {
                const int s = stack[--top];
                const int n = run.node[s];
                Cause c = run.cause[s];
                if (c == Cause::None)
                    c = kind_ == HintKind::CellChains   ? Cause::Cell
                        : kind_ == HintKind::UnitChains ? kKindCause[unit_ < kRowUnits    ? 0
                                                                     : unit_ < kColumnUnits ? 1
                                                                                            : 2]
                                                        : Cause::None;
                if (NodeOn(n))
                    AddLost(source, current, NodeCell(n), NodeDigit(n), c, out);
                for (int j = 0; j < run.parentCount[s]; ++j) {
                    const int p = run.Parent(s, j);
                    if (!seen.Has(run.node[p])) {
                        seen.Add(run.node[p]);
                        stack[top++] = static_cast<std::int16_t>(p);
                    }
                }
            }
        }
    }

private:
    HintKind kind_;
    int unit_;
    std::array<const Run*, 9> runs_{};
    std::array<int, 9> slots_{};
    int count_ = 0;
};

// What the hint removes when its target is `node`: the node itself if off; if on, the other
// candidates of its cell (and it places the digit). False if that is nothing.
bool SetEffect(const Board& b, int node, Hint& hint) {
    const int k = NodeCell(node), d = NodeDigit(node);
    hint.removableCount = 0;
    hint.placeCell = -1;
    hint.placeDigit = 0;
    if (!NodeOn(node)) {
        hint.removable[hint.removableCount++] = static_cast<std::uint16_t>(CandidateOf(k, d));
        return true;
    }
    hint.placeCell = k;
    hint.placeDigit = d;
    for (Mask m = static_cast<Mask>(b.cand[k] & ~DigitBit(d)); m; m = static_cast<Mask>(m & (m - 1)))
        hint.removable[hint.removableCount++] = static_cast<std::uint16_t>(
            CandidateOf(k, std::countr_zero(static_cast<unsigned>(m)) + 1));
    return hint.removableCount > 0;
}

// Whether a Nishio chain (one digit, links along units, the board updated as it goes) from
// `node` can meet a contradiction: the places of its digit are followed all at once, each on
// place removing its peers, each unit left with one place turning it on, until nothing changes.
// It errs only towards yes: a unit left with no place counts as a contradiction.
bool NishioMayContradict(const Board& b, int node) {
    const int k = NodeCell(node), d = NodeDigit(node);
    const CellSet places = b.where[d - 1];
    CellSet on, off;
    if (NodeOn(node)) {
        on.Add(k);
        off = And(kPeerCells[k], places);
    } else {
        off.Add(k);
    }
    for (;;) {
        if (!And(on, off).Empty())
            return true;
        const CellSet left = AndNot(places, off);
        CellSet found;
        for (int u = 0; u < kUnitCount; ++u) {
            if (And(places, kUnitCellSet[u]).Empty())
                continue;
            const CellSet l = And(left, kUnitCellSet[u]);
            if (l.Empty())
                return true;
            if (OneCell(l) && !on.Has(FirstCell(l)))
                found.Add(FirstCell(l));
        }
        if (found.Empty())
            return false;
        ForEachCell(found, [&](int c) {
            on.Add(c);
            off = CellSet{off.lo | (kPeerCells[c].lo & places.lo), off.hi | (kPeerCells[c].hi & places.hi)};
        });
    }
}

// Where the rater meets a hint of these searches: cell by cell; in a cell, value by value its
// contradictions and doubles, then its unit chains box, row, column; then the cell's chains.
std::uint64_t Seq(int cell, int valueIndex, int phase, int sub) {
    return (static_cast<std::uint64_t>((cell * 10 + valueIndex) * 4 + phase) << 24) +
           static_cast<std::uint64_t>(sub);
}

// What each on assumption of a dynamic search reached, for its unit chains, which wait until
// every place's chain has been followed once (one table per nesting depth).
// The same chains, kept whole: the unit chains follow them again, and in the nested families
// following one costs whole searches. A run's arrays are copied as they are (its parents lie
// together in the pool) into a buffer that each search starts afresh, one per search depth; a
// chain that does not fit is followed again.
class KeptRuns {
public:
    static constexpr std::size_t kBytes = std::size_t{1} << 21;

    void Begin() {
        ++search_;
        used_ = 0;
    }

    void Keep(int candidate, const Run& run) {
        const int slots = run.slots;
        // Every slot is a member but a contradiction's last; a run that filled the parent pool
        // may have lost parents. Others are followed again.
        const int members = slots - (run.contradiction ? 1 : 0);
        if (slots == 0 || run.pool->used >= ParentPool::kSize || run.onCount + run.offCount != members)
            return;
        const int parents = run.first[slots - 1] + run.parentCount[slots - 1] - run.first[0];
        const Header h{slots, run.nestedCount, parents, run.contradiction, run.absurdOn, run.absurdOff};
        const std::size_t size = sizeof h + sizeof(int) * static_cast<std::size_t>(h.nested) +
                                 (2 + 1 + 2 + 2) * static_cast<std::size_t>(slots) +
                                 2 * static_cast<std::size_t>(parents);
        if (used_ + size > kBytes)
            return;
        const std::size_t begin = used_;
        Put(&h, sizeof h);
        Put(run.nestedComplexity.data(), sizeof(int) * static_cast<std::size_t>(h.nested));
        Put(run.node.data(), 2 * static_cast<std::size_t>(slots));
        Put(run.cause.data(), static_cast<std::size_t>(slots));
        Put(run.nested.data(), 2 * static_cast<std::size_t>(slots));
        Put(run.parentCount.data(), 2 * static_cast<std::size_t>(slots));
        Put(run.pool->items.data() + run.first[0], 2 * static_cast<std::size_t>(parents));
        entries_[candidate] = Entry{search_, begin};
    }

    // Replays the chain kept for the candidate in this search into `run`, if there is one.
    bool Replay(int candidate, Run& run) const {
        const Entry& e = entries_[candidate];
        if (e.search != search_)
            return false;
        Header h;
        std::size_t at = e.start;
        Get(at, &h, sizeof h);
        if (run.pool->used + h.parents >= ParentPool::kSize)
            return false;
        run.Reset();
        const auto slots = static_cast<std::size_t>(h.slots);
        Get(at, run.nestedComplexity.data(), sizeof(int) * static_cast<std::size_t>(h.nested));
        Get(at, run.node.data(), 2 * slots);
        Get(at, run.cause.data(), slots);
        Get(at, run.nested.data(), 2 * slots);
        Get(at, run.parentCount.data(), 2 * slots);
        Get(at, run.pool->items.data() + run.pool->used, 2 * static_cast<std::size_t>(h.parents));
        int first = run.pool->used;
        for (int s = 0; s < h.slots; ++s) {
            run.first[s] = first;
            first += run.parentCount[s];
        }
        run.pool->used = first;
        run.slots = h.slots;
        for (int s = 0, members = h.slots - (h.contradiction ? 1 : 0); s < members; ++s)
            run.Enter(s);
        run.nestedCount = h.nested;
        run.contradiction = h.contradiction;
        run.absurdOn = h.absurdOn;
        run.absurdOff = h.absurdOff;
        return true;
    }

private:
    struct Header {
        int slots, nested, parents;
        bool contradiction;
        int absurdOn, absurdOff;
    };
    struct Entry {
        std::uint64_t search = 0;
        std::size_t start = 0;
    };
    void Put(const void* from, std::size_t n) {
        std::memcpy(buffer_.data() + used_, from, n);
        used_ += n;
    }
    void Get(std::size_t& at, void* to, std::size_t n) const {
        std::memcpy(to, buffer_.data() + at, n);
        at += n;
    }

    std::array<Entry, kCandidateCount> entries_{};
    std::array<unsigned char, kBytes> buffer_{};
    std::size_t used_ = 0;
    std::uint64_t search_ = 0;
};

struct Reached {
    std::array<NodeBits, kCandidateCount> nodes;
    CandidateBits known;
    KeptRuns runs;                           // the on chains themselves
    std::array<Reach, kCandidateCount> sets; // where each on chain can go, in a sifted search
};
constexpr int kReachedDepths = 4;
struct ReachedStore;
thread_local int tReachedDepth = 0;

class Searcher {
public:
    Searcher(const ChainRule& rule, Board& board, HintSink& sink)
        : rule_(rule), board_(board), sink_(sink), base_(rule.Difficulty()) {
        // A dynamic search follows every candidate's chain as its own cell's; its unit chains
        // then need only the units where those chains meet.
        if (rule_.dynamic && !rule_.nishio && tReachedDepth < kReachedDepths) {
            reached_ = &PerThread<ReachedStore, std::array<Reached, kReachedDepths>>()[tReachedDepth++];
            reached_->known.Clear();
            reached_->runs.Begin();
        }
    }
    ~Searcher() {
        if (reached_)
            --tReachedDepth;
    }
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    void Run() {
        // Static chains reach their closure unless they meet a contradiction; where no closure
        // meets another, the cell's chains are not followed at all.
        const Closure* closure = nullptr;
        if (!rule_.dynamic) {
            LinkTable& links = StaticLinks();
            links.Build(board_);
            StaticClosure().Build(board_, links, !rule_.nishio, !rule_.nishio, true, true);
            closure = &StaticClosure();
        }
        // A dynamic search on one thread first finds where each on chain can go, and follows with
        // parents only the cells and units whose chains can meet.
        sifted_ = reached_ && !cells_ && rule_.multiple && rule_.level == 0;
        std::optional<ReachBoard> reach;
        if (sifted_) {
            reach.emplace(board_);
            ForEachCell(board_.empty, [&](int k) {
                for (Mask m = board_.cand[k]; m; m = static_cast<Mask>(m & (m - 1))) {
                    const int d = std::countr_zero(static_cast<unsigned>(m)) + 1;
                    reach->From(NodeOf(k, d, true), reached_->sets[CandidateOf(k, d)]);
                }
            });
        }
        for (int k = NextCell(-1); k < 81; k = NextCell(k)) {
            if (!board_.empty.Has(k))
                continue;
            const int count = Count9(board_.cand[k]);
            if (!(count > 2 || (count > 1 && rule_.dynamic)) ||
                (closure && !MayMeet(*closure, k, count)))
                continue;
            if (!sifted_)
                Cell(k, count);
            else if (const Plan plan = Sift(k, count, *reach); plan.Any())
                Cell(k, count, &plan);
        }
        if (reached_ && !cells_)
            DeferredUnits();
    }

    // Shares the cells with other searchers of the same board: each takes the next cell not yet
    // taken, and the unit chains are left to FinishShared, once every cell is searched.
    void ShareCells(std::atomic<int>& cells) { cells_ = &cells; }
    const Reached* reached() const { return reached_; }
    // Takes the chains another searcher's cells reached, then searches the unit chains of all.
    void FinishShared(const Reached* const* others, int count) {
        if (!reached_)
            return;
        for (int i = 0; i < count; ++i)
            others[i]->known.ForEach([&](int c) {
                reached_->nodes[c] = others[i]->nodes[c];
                reached_->known.Add(c);
            });
        others_ = others;
        othersCount_ = count;
        DeferredUnits();
        others_ = nullptr;
        othersCount_ = 0;
    }

private:
    int NextCell(int k) { return cells_ ? cells_->fetch_add(1, std::memory_order_relaxed) : k + 1; }

    // Which chains of cell k a sifted search follows with parents: those that can give a hint.
    // A chain that can meet a contradiction; the on and off chains of a candidate that can meet
    // each other (a cell of three candidates or more); every on chain if all of them can meet.
    // The unit chains are sifted apart. Any other chain gives no hint, and skipping it changes no
    // other hint's place in the rater's order (a place is counted only for a hint).
    struct Plan {
        Mask on = 0, off = 0; // by digit bit
        bool cell = false;
        bool Any() const { return on || off || cell; }
    };
    Plan Sift(int k, int count, const ReachBoard& reach) const {
        Plan plan;
        std::array<const Reach*, 9> sets{};
        std::array<int, 9> digits{};
        int n = 0;
        for (Mask m = board_.cand[k]; m; m = static_cast<Mask>(m & (m - 1)), ++n) {
            digits[n] = std::countr_zero(static_cast<unsigned>(m)) + 1;
            sets[n] = &reached_->sets[CandidateOf(k, digits[n])];
            if (sets[n]->contradiction)
                plan.on = static_cast<Mask>(plan.on | DigitBit(digits[n]));
        }
        plan.cell = AllMeet(sets.data(), n);
        if (count == 2) {
            // The off chain of one candidate is the on chain of the other.
            if (plan.on & DigitBit(digits[0]))
                plan.off = static_cast<Mask>(plan.off | DigitBit(digits[1]));
            if (plan.on & DigitBit(digits[1]))
                plan.off = static_cast<Mask>(plan.off | DigitBit(digits[0]));
            return plan;
        }
        for (int i = 0; i < n; ++i) {
            const int d = digits[i];
            bool both = sets[i]->contradiction;
            if (!both) {
                // The off chain goes on only through a unit where the digit has one other place;
                // with none, it stays at its assumption, which an on chain without a contradiction
                // never turns off. Where the digit has no other place, the off chain is left to
                // follow with parents.
                bool goesOn = false;
                for (int kind = 0; kind < 3; ++kind) {
                    const int places = reach.Places(kCellUnits[k][kind], d);
                    both |= places == 1;
                    goesOn |= places == 2;
                }
                if (!both && goesOn) {
                    Reach off;
                    reach.From(NodeOf(k, d, false), off);
                    both = off.contradiction || off.Meet(off, *sets[i]);
                }
            }
            if (both) {
                plan.on = static_cast<Mask>(plan.on | DigitBit(d));
                plan.off = static_cast<Mask>(plan.off | DigitBit(d));
            }
        }
        return plan;
    }

    // Whether the unit chains of digit d over `places` can give a hint, in a sifted search.
    bool UnitMayGive(CellSet places, int d) const {
        std::array<const Reach*, 9> sets;
        int n = 0;
        ForEachCell(places, [&](int c) { sets[n++] = &reached_->sets[CandidateOf(c, d)]; });
        return AllMeet(sets.data(), n);
    }

    // Whether the static chains of cell k could give a hint: some chain meets a contradiction,
    // or the chains of the cell, or of a unit where k comes first, share a node.
    bool MayMeet(const Closure& closure, int k, int count) const {
        for (Mask m = board_.cand[k]; m; m = static_cast<Mask>(m & (m - 1)))
            if (closure.Contradicts(NodeOf(k, std::countr_zero(static_cast<unsigned>(m)) + 1, true)))
                return true;
        if (rule_.nishio)
            return false;
        if (count == 2 || (rule_.multiple && count > 2)) {
            NodeBits common;
            bool first = true;
            for (Mask m = board_.cand[k]; m; m = static_cast<Mask>(m & (m - 1))) {
                closure.Reach(NodeOf(k, std::countr_zero(static_cast<unsigned>(m)) + 1, true), !first,
                              common);
                first = false;
            }
            if (!common.Empty())
                return true;
        }
        for (Mask m = board_.cand[k]; m; m = static_cast<Mask>(m & (m - 1))) {
            const int d = std::countr_zero(static_cast<unsigned>(m)) + 1;
            for (int kind = 0; kind < 3; ++kind) {
                const CellSet places = board_.In(kCellUnits[k][kind], d);
                const int n = CountCells(places);
                if (!(n == 2 || (rule_.multiple && n > 2)) || FirstCell(places) != k)
                    continue;
                NodeBits common;
                bool first = true, contradiction = false;
                ForEachCell(places, [&](int c) {
                    contradiction |= closure.Contradicts(NodeOf(c, d, true));
                    closure.Reach(NodeOf(c, d, true), !first, common);
                    first = false;
                });
                if (contradiction || !common.Empty())
                    return true;
            }
        }
        return false;
    }

    // Every candidate of cell k, on and off, then the cell's own chains.
    // In a sifted search, `plan` says which of them to follow.
    void Cell(int k, int count, const Plan* plan = nullptr) {
        const bool contradictions = rule_.dynamic || rule_.nishio;
        const bool doubles = count >= 3 && !rule_.nishio && rule_.dynamic;
        std::array<RunLease*, 9> values{};
        std::array<std::uint8_t, 9> digits{};
        int n = 0;
        // Leases must end in reverse order: keep them in storage of this frame.
        alignas(RunLease) unsigned char storage[9][sizeof(RunLease)];
        for (Mask m = board_.cand[k]; m; m = static_cast<Mask>(m & (m - 1))) {
            const int d = std::countr_zero(static_cast<unsigned>(m)) + 1;
            const int index = n;
            RunLease* lease = new (storage[n]) RunLease();
            values[n] = lease;
            digits[n] = static_cast<std::uint8_t>(d);
            ++n;
            chains::Run* on = lease->get();
            if (!on)
                break;
            int sub = 0;
            // Nishio chains only ever give contradictions: follow them only where one may be.
            if (rule_.nishio) {
                for (const bool state : {true, false}) {
                    const int node = NodeOf(k, d, state);
                    if (!NishioMayContradict(board_, node))
                        continue;
                    FollowChain(rule_, board_, *on, node);
                    if (on->contradiction)
                        Contradiction(*on, node, Seq(k, index, 0, sub++));
                }
                continue;
            }
            const bool followOn = !plan || plan->cell || (plan->on & DigitBit(d));
            const bool followOff = !plan || (plan->off & DigitBit(d));
            if (followOn) {
                FollowChain(rule_, board_, *on, NodeOf(k, d, true));
                if (contradictions && on->contradiction)
                    Contradiction(*on, NodeOf(k, d, true), Seq(k, index, 0, sub++));
            }
            if (followOff) {
                RunLease offLease;
                chains::Run* off = offLease.get();
                if (off) {
                    FollowChain(rule_, board_, *off, NodeOf(k, d, false));
                    if (contradictions && off->contradiction)
                        Contradiction(*off, NodeOf(k, d, false), Seq(k, index, 0, sub++));
                    if (doubles && followOn)
                        Doubles(*on, *off, NodeOf(k, d, true), k, index, sub);
                }
            }
            if (!followOn)
                continue;
            if (reached_) {
                if (sifted_) {
                    // The units sift by what the chain reached, not by where it could go: they
                    // differ after a contradiction.
                    Reach& r = reached_->sets[CandidateOf(k, d)];
                    r = Reach{};
                    for (int i = 0; i < on->onCount; ++i) {
                        const int node = on->node[on->onOrder[i]];
                        r.on[NodeDigit(node) - 1].Add(NodeCell(node));
                    }
                    for (int i = 0; i < on->offCount; ++i) {
                        const int node = on->node[on->offOrder[i]];
                        r.off[NodeDigit(node) - 1].Add(NodeCell(node));
                    }
                } else {
                    NodeBits& r = reached_->nodes[CandidateOf(k, d)];
                    r.Clear();
                    for (int i = 0; i < on->onCount; ++i)
                        r.Add(on->node[on->onOrder[i]]);
                    for (int i = 0; i < on->offCount; ++i)
                        r.Add(on->node[on->offOrder[i]]);
                    reached_->known.Add(CandidateOf(k, d));
                }
                reached_->runs.Keep(CandidateOf(k, d), *on);
            } else if (!rule_.nishio) {
                for (int kind = 0; kind < 3; ++kind)
                    Units(k, d, kind, index, on);
            }
        }
        if (!rule_.nishio && (count == 2 || (rule_.multiple && count > 2)) && n == count &&
            values[n - 1]->get() && (!plan || plan->cell)) {
            std::array<const chains::Run*, 9> runs{};
            for (int i = 0; i < n; ++i)
                runs[i] = values[i]->get();
            Meet(runs.data(), n, HintKind::CellChains, kSortCell, NodeOf(k, digits[0], true), -1, 0,
                 Seq(k, 9, 0, 0));
        }
        while (n > 0)
            values[--n]->~RunLease();
    }

    void Contradiction(const chains::Run& run, int assumption, std::uint64_t seq) {
        Hint hint;
        // Off: the assumption goes. On: the assumption's digit is placed.
        if (!SetEffect(board_, Flip(assumption), hint))
            return;
        const int limit = sink_.MaxComplexityFor(hint, base_, kSortContradiction);
        Complexity c;
        c.BeginRun();
        if (!c.Add(run, run.absurdOn, limit) || !c.Add(run, run.absurdOff, limit))
            return;
        hint.kind = HintKind::Contradiction;
        hint.source = assumption;
        hint.target = run.node[run.absurdOn];
        hint.seq = seq;
        hint.key = {base_ + LengthBonus(c.total), c.total, kSortContradiction};
        RunChains chains(HintKind::Contradiction, -1);
        chains.Add(&run, run.absurdOn);
        chains.Add(&run, run.absurdOff);
        sink_.Offer(hint, chains);
    }

    void Doubles(const chains::Run& on, const chains::Run& off, int assumption, int k, int index,
                 int& sub) {
        for (const bool state : {true, false}) {
            const int count = state ? on.onCount : on.offCount;
            for (int i = 0; i < count; ++i) {
                const int s = state ? on.onOrder[i] : on.offOrder[i];
                const int node = on.node[s];
                const int t = off.Member(node);
                if (t < 0)
                    continue;
                Hint hint;
                const std::uint64_t seq = Seq(k, index, 0, sub++);
                if (!SetEffect(board_, node, hint))
                    continue;
                const int limit = sink_.MaxComplexityFor(hint, base_, kSortDouble);
                Complexity c;
                c.BeginRun();
                if (!c.Add(on, s, limit))
                    continue;
                c.BeginRun();
                if (!c.Add(off, t, limit))
                    continue;
                hint.kind = HintKind::Double;
                hint.source = assumption;
                hint.target = node;
                hint.seq = seq;
                hint.key = {base_ + LengthBonus(c.total), c.total, kSortDouble};
                RunChains chains(HintKind::Double, -1);
                chains.Add(&on, s);
                chains.Add(&off, t);
                sink_.Offer(hint, chains);
            }
        }
    }

    // The places of digit d in the unit of that kind through cell k, if they make a unit's chains
    // that start at k: two of them (or more, for multiple chains), k the first.
    bool UnitStarts(int k, int d, int kind, CellSet& places) const {
        places = board_.In(kCellUnits[k][kind], d);
        const int count = CountCells(places);
        return (count == 2 || (rule_.multiple && count > 2)) && FirstCell(places) == k;
    }

    // Copies into `run` the on chain of the candidate kept by this search or, in a shared
    // search, by the searcher that followed it; false if none was kept.
    bool Replay(int candidate, chains::Run& run) const {
        if (!reached_)
            return false;
        if (reached_->runs.Replay(candidate, run))
            return true;
        for (int i = 0; i < othersCount_; ++i)
            if (others_[i]->known.Has(candidate))
                return others_[i]->runs.Replay(candidate, run);
        return false;
    }

    // The unit chains of digit d through cell k; `on` is k's own chain, or null to follow it
    // again.
    void Units(int k, int d, int kind, int index, const chains::Run* on) {
        CellSet places;
        if (!UnitStarts(k, d, kind, places))
            return;
        const int unit = kCellUnits[k][kind];
        std::array<const chains::Run*, 9> runs{};
        int n = 0;
        alignas(RunLease) unsigned char storage[9][sizeof(RunLease)];
        std::array<RunLease*, 9> leases{};
        int leased = 0;
        bool complete = true;
        ForEachCell(places, [&](int c) {
            if (!complete)
                return;
            if (c == k && on) {
                runs[n++] = on;
                return;
            }
            RunLease* lease = new (storage[leased]) RunLease();
            leases[leased++] = lease;
            chains::Run* run = lease->get();
            if (!run) {
                complete = false;
                return;
            }
            if (!Replay(CandidateOf(c, d), *run))
                FollowChain(rule_, board_, *run, NodeOf(c, d, true));
            runs[n++] = run;
        });
        if (complete)
            Meet(runs.data(), n, HintKind::UnitChains, kSortUnit, NodeOf(k, d, true), unit, d,
                 Seq(k, index, 1, kind << 16));
        while (leased > 0)
            leases[--leased]->~RunLease();
    }

    // The unit chains of a dynamic search, where the chains of every place meet.
    void DeferredUnits() {
        for (int k = 0; k < 81; ++k) {
            if (!board_.empty.Has(k) || Count9(board_.cand[k]) < 2)
                continue;
            int index = 0;
            for (Mask m = board_.cand[k]; m; m = static_cast<Mask>(m & (m - 1)), ++index) {
                const int d = std::countr_zero(static_cast<unsigned>(m)) + 1;
                for (int kind = 0; kind < 3; ++kind) {
                    CellSet places;
                    if (!UnitStarts(k, d, kind, places))
                        continue;
                    if (sifted_) {
                        if (UnitMayGive(places, d))
                            Units(k, d, kind, index, nullptr);
                        continue;
                    }
                    NodeBits common;
                    bool first = true, known = true;
                    ForEachCell(places, [&](int c) {
                        known &= reached_->known.Has(CandidateOf(c, d));
                        if (!known)
                            return;
                        const NodeBits& r = reached_->nodes[CandidateOf(c, d)];
                        if (first)
                            common = r;
                        else
                            common.And(r);
                        first = false;
                    });
                    if (!known || !common.Empty())
                        Units(k, d, kind, index, nullptr);
                }
            }
        }
    }

    // The nodes every run reached, in the first run's order, on nodes first.
    void Meet(const chains::Run* const* runs, int n, HintKind kind, int sortKey, int source,
              int unit, int digit, std::uint64_t seq) {
        const chains::Run& first = *runs[0];
        int sub = 0;
        for (const bool state : {true, false}) {
            const int count = state ? first.onCount : first.offCount;
            for (int i = 0; i < count; ++i) {
                const int node = first.node[state ? first.onOrder[i] : first.offOrder[i]];
                bool common = true;
                for (int r = 1; r < n && common; ++r)
                    common = runs[r]->Has(node);
                if (!common)
                    continue;
                Hint hint;
                hint.seq = seq + static_cast<std::uint64_t>(sub++);
                if (!SetEffect(board_, node, hint))
                    continue;
                const int limit = sink_.MaxComplexityFor(hint, base_, sortKey);
                Complexity c;
                bool within = true;
                for (int r = 0; r < n && within; ++r) {
                    c.BeginRun();
                    within = c.Add(*runs[r], runs[r]->Member(node), limit);
                }
                if (!within)
                    continue;
                hint.kind = kind;
                hint.source = unit >= 0 ? unit : source;
                hint.digit = digit;
                hint.target = node;
                hint.key = {base_ + LengthBonus(c.total), c.total, sortKey};
                RunChains chains(kind, unit);
                for (int r = 0; r < n; ++r)
                    chains.Add(runs[r], runs[r]->Member(node));
                sink_.Offer(hint, chains);
            }
        }
    }

    const ChainRule& rule_;
    Board& board_;
    HintSink& sink_;
    double base_;
    Reached* reached_ = nullptr;
    // The other searchers' chains, while FinishShared reads them.
    const Reached* const* others_ = nullptr;
    int othersCount_ = 0;
    std::atomic<int>* cells_ = nullptr;
    bool sifted_ = false;
};

// A search whose cells are shared among threads: each helper has its own board, best hint and
// reached chains.
struct SharedSearch {
    struct Part {
        Board board;
        BestHint best;
        const Reached* reached = nullptr;
    };
    const ChainRule* rule = nullptr;
    std::atomic<int> cells{0};
    std::array<Part, kMostThreads> parts;

    static void Help(int index, void* context) {
        auto& search = *static_cast<SharedSearch*>(context);
        Part& part = search.parts[static_cast<std::size_t>(index)];
        Searcher s(*search.rule, part.board, part.best);
        s.ShareCells(search.cells);
        s.Run();
        // The chains stay in this thread's store until its next search.
        part.reached = s.reached();
    }
};

} // namespace

void SearchMultiple(const ChainRule& rule, Board& board, HintSink& sink) {
    Searcher(rule, board, sink).Run();
}

void SearchMultipleShared(const ChainRule& rule, Board& board, BestHint& best) {
    const int threads = SearchThreads();
    if (threads <= 1 || !rule.dynamic || rule.nishio) {
        SearchMultiple(rule, board, best);
        return;
    }
    // Every hint carries where the rater would have found it (seq), so the easiest one is the
    // same whichever thread found it; the unit chains need every cell's chains, so they come
    // after, on this thread.
    SharedSearch search;
    search.rule = &rule;
    // Each helper's copy of the board is made before any search writes to it.
    for (int i = 1; i < threads; ++i)
        search.parts[static_cast<std::size_t>(i)].board = board;
    Searcher own(rule, board, best);
    own.ShareCells(search.cells);
    SharedWork work(threads - 1, &SharedSearch::Help, &search);
    own.Run();
    work.Wait();
    std::array<const Reached*, kMostThreads> reached{};
    int count = 0;
    for (int i = 1; i <= work.helpers(); ++i) {
        const SharedSearch::Part& part = search.parts[static_cast<std::size_t>(i)];
        best.Take(part.best);
        if (part.reached)
            reached[static_cast<std::size_t>(count++)] = part.reached;
    }
    own.FinishShared(reached.data(), count);
}

} // namespace karvelo::logic::chains
