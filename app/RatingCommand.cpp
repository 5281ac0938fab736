// "难度评估" (Ctrl+R): the puzzle's rating on the community's published scale, the hardest step's
// technique and the number of steps the logical solver takes from the givens.
#include "KarveloDlg.h"

#include "Explain.h"
#include "Solver.h"
#include "Texts.h"

namespace logic = karvelo::logic;

void CKarveloDlg::OnMenuRate() {
    if (m_board.m_state == 0) {
        MessageBox(NoPuzzleText(), WarningCaption(), MB_OK);
        return;
    }
    if (UniqueSolution() == nullptr) {
        MessageBox(ResourceText(IDS_RATING_NOT_UNIQUE), InformationCaption(), MB_OK);
        return;
    }
    logic::Rating rating;
    {
        // The hardest puzzles take seconds to rate.
        const CWaitCursor busy;
        rating = logic::RatePuzzle(&m_board.m_puzzle[0][0]);
    }
    const std::wstring hardest = FromUtf8(logic::TechniqueName(rating.hardest, StepLanguage()));
    CString message;
    if (rating.solved) {
        message.Format(ResourceText(IDS_RATING), rating.rating / 10, rating.rating % 10,
                       hardest.c_str(), rating.steps);
    } else {
        // Stuck: the scale's rating for that, without a hardest step that would mislead.
        message.Format(ResourceText(IDS_RATING_STUCK), rating.rating / 10, rating.rating % 10,
                       rating.steps);
    }
    MessageBox(message, InformationCaption(), MB_OK);
}
