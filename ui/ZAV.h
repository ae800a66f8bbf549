#pragma once

#include "memo_results_area.h"

#include <QMainWindow>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
struct SolvingCommand;

// The main window: the menus of both puzzles, the results area and the status bar. Its
// components carry their names as object names, by which tests and tools find them.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // How a modal dialog is shown where the program runs: on the desktop the call returns once
    // the dialog is closed, on the web at once, the dialog staying modal.
    using ShowModalDialog = void (*)(QDialog& dialog);

    // The dialogs are created after this window; their menu items open them from then on.
    void AttachDialogs(QDialog& aboutBox, QDialog& constraintsDialog, ShowModalDialog showModal);

    // Whether the letters of SEND+MORE=MONEY must take different digits: records the rule for
    // the searches and offers the commands that fit it, either the three strategies or only
    // the search without the rule.
    void SetAllDifferentRequired(bool required);

private:
    void FormCreate();
    void BuildMenus();
    void BuildResultsArea();
    void BuildStatusBar();
    QMenu* AddMenu(const char* objectName, const QString& caption);
    QAction* AddItem(QMenu* menu, const char* objectName, const QString& caption, void (TForm1::*handler)());

    // Runs a solving command with its puzzle's menu disabled until the search has ended.
    void RunSolvingCommand(QMenu* puzzleMenu, const SolvingCommand& command);

    void Contraintes1Click();
    void Quitter1Click();
    void Rsoudreleproblme1Click();
    void Mthode11Click();
    void Mthode21Click();
    void Mthode31Click();
    void RsolutionavecuneoptimisationMAX1Click();
    void RsolutionavecuneoptimisationMOY1Click();
    void Uneseullesoultion1Click();
    void Aproposde1Click();

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Fichier1 = nullptr;
    QAction* Contraintes1 = nullptr;
    QAction* Quitter1 = nullptr;
    QMenu* Rsoudre1 = nullptr;
    QAction* Rsoudreleproblme1 = nullptr;
    QAction* Mthode11 = nullptr;
    QAction* Mthode21 = nullptr;
    QAction* Mthode31 = nullptr;
    QMenu* RsoudreCarrmagique1 = nullptr;
    QAction* RsolutionavecuneoptimisationMAX1 = nullptr;
    QAction* RsolutionavecuneoptimisationMOY1 = nullptr;
    QAction* Uneseullesoultion1 = nullptr;
    QMenu* Aide1 = nullptr;
    QAction* Aproposde1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The status bar's one text; a label keeps it, where QStatusBar's own message would be
    // cleared by every menu item the mouse passes over.
    QLabel* statusText_ = nullptr;

    MemoResultsArea memoArea_;
    QDialog* aboutBox_ = nullptr;
    QDialog* constraintsDialog_ = nullptr;
    ShowModalDialog showModal_ = nullptr;
};
