#include "complete_tests.h"

#include "magic_square.h"
#include "search_state.h"
#include "send_more_money.h"

namespace {

// A search tree: values lowest..highest at levels 1..last. `keep` says whether the branch with
// value v at level k goes on (it runs after the value is set, as in the searches). With
// `stopAtFirstPass`, the walk ends once a complete leaf passes `finalTest`.
struct Tree {
    std::int32_t last;
    std::int32_t lowest;
    std::int32_t highest;
    void (*set)(std::int32_t k, std::int32_t v);
    bool (*keep)(std::int32_t v, std::int32_t k);
    bool (*finalTest)() = nullptr;
    bool stopAtFirstPass = false;
};

struct Tally {
    std::int64_t tested = 0;
    bool passed = false;
};

void Walk(const Tree& tree, std::int32_t k, Tally& tally)
{
    for (std::int32_t v = tree.lowest; v <= tree.highest; ++v) {
        if (tree.stopAtFirstPass && tally.passed) {
            return;
        }
        tree.set(k, v);
        if (!tree.keep(v, k)) {
            continue;
        }
        if (k == tree.last) {
            ++tally.tested;
            tally.passed = tally.passed || (tree.finalTest != nullptr && tree.finalTest());
        } else {
            Walk(tree, k + 1, tally);
        }
    }
}

std::int64_t CompleteLeaves(const Tree& tree)
{
    Tally tally;
    Walk(tree, 1, tally);
    return tally.tested;
}

void SetLetter(std::int32_t k, std::int32_t v)
{
    SearchState.LetterValues[k] = v;
}

void SetCell(std::int32_t k, std::int32_t v)
{
    SearchState.MagicGrid[(k - 1) / 3 + 1][(k - 1) % 3 + 1] = v;
}

bool Always(std::int32_t, std::int32_t)
{
    return true;
}

// In the MAX searches the last level's own line test is the complete test, so only the
// earlier levels' tests prune.
bool SendMoreMaxKeeps(std::int32_t v, std::int32_t k)
{
    return DigitIsFree(v, k) && (k == 8 || SendMorePartialCheck(k));
}

bool MagicMaxKeeps(std::int32_t v, std::int32_t k)
{
    return CellValueIsFree(v, k) && (k == 9 || MagicPartialCheck(k));
}

bool LastCellCompletesAMagicSquare()
{
    return MagicPartialCheck(9);
}

} // namespace

std::int64_t CompleteTestsOfSearchSendMoreExhaustive()
{
    return CompleteLeaves({8, 0, 9, SetLetter, Always});
}

std::int64_t CompleteTestsOfSearchSendMoreMoy()
{
    return CompleteLeaves({8, 0, 9, SetLetter, DigitIsFree});
}

std::int64_t CompleteTestsOfSearchSendMoreMax()
{
    return CompleteLeaves({8, 0, 9, SetLetter, SendMoreMaxKeeps});
}

std::int64_t CompleteTestsOfSearchMagicMoy()
{
    return CompleteLeaves({9, 1, 9, SetCell, CellValueIsFree});
}

std::int64_t CompleteTestsOfSearchMagicMax()
{
    return CompleteLeaves({9, 1, 9, SetCell, MagicMaxKeeps});
}

std::int64_t CompleteTestsOfSearchMagicFirst()
{
    return CompleteLeaves({9, 1, 9, SetCell, MagicMaxKeeps, LastCellCompletesAMagicSquare, true});
}
