#pragma once

#include "memo_results_area.h"

#include <QMainWindow>
#include <QTextCursor>

#include <array>

class ProgramCore;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

// The main window: the menus of both puzzles, the results area and the status bar, as the
// program core says they are; the user's choices go to the core. Its components carry their
// names as object names, by which tests and tools find them.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(ProgramCore& core);

    // Where the searches write: Memo1.
    ResultsArea& Results() { return memoArea_; }
    // Shows the core's state: which menus and items are offered, the results, the status text.
    void Redraw();
    // The results take the focus, the caret at the start of this line, the view at the end.
    void FocusResults(std::size_t caretLine);

private:
    void BuildMenus();
    void BuildResultsArea();
    void BuildStatusBar();

    ProgramCore& core_;
    QMenuBar* MainMenu1 = nullptr;
    std::array<QMenu*, 4> menus_{};
    std::array<QAction*, 10> items_{};
    QPlainTextEdit* Memo1 = nullptr;
    // The status bar's one text; a label keeps it, where QStatusBar's own message would be
    // cleared by every menu item the mouse passes over.
    QLabel* statusText_ = nullptr;
    MemoResultsArea memoArea_;
    // Open (not null) while a search writes: its lines reach the text view as one change, laid out once.
    QTextCursor searchBatch_;
};
