#pragma once

#include "memo_results_area.h"

#include <QMainWindow>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class SimpleStatusBar;
struct SolvingCommand;

// The main window: the menus of both puzzles, the results area and the status bar.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The dialogs are created after this window; their menu items open them from then on.
    void AttachDialogs(QDialog& aboutBox, QDialog& constraintsDialog);

    // Components, each also the object name of its widget or action.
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
    SimpleStatusBar* StatusBar1 = nullptr;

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

private:
    void FormCreate();
    void BuildMenus();
    void BuildResultsArea();
    void BuildStatusBar();
    QMenu* AddMenu(const char* objectName, const QString& caption);
    QAction* AddItem(QMenu* menu, const char* objectName, const QString& caption, void (TForm1::*handler)());

    // Runs a solving command with its puzzle's menu disabled until the search has ended.
    void RunSolvingCommand(QMenu* puzzleMenu, const SolvingCommand& command);

    MemoResultsArea memoArea_;
    QDialog* aboutBox_ = nullptr;
    QDialog* constraintsDialog_ = nullptr;
};
