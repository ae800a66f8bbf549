#include "ZAV.h"

#include "form_look.h"
#include "search_state.h"
#include "solving_command.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>

namespace {
constexpr int ClientWidth = 373;
constexpr int ClientHeight = 414;
constexpr int StatusBarHeight = 19;
constexpr QRect Memo1Geometry{0, 40, 369, 329};
} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
    , Memo1(new QPlainTextEdit)
    , memoArea_(*Memo1)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZAV Aplication"));
    // A fixed dialog-like frame: it can be minimized and closed, never maximized or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BuildMenus();
    BuildResultsArea();
    BuildStatusBar();
    // The client area lies below the menu bar.
    setFixedSize(ClientWidth, MainMenu1->sizeHint().height() + ClientHeight);
    CentreOnScreen(*this);
    FormCreate();
}

void TForm1::FormCreate()
{
    SetAllDifferentRequired(true);
}

void TForm1::SetAllDifferentRequired(bool required)
{
    SearchState.AllDifferentRequired = required;
    // Exactly one set is offered: the three strategies, or the search without distinct letters.
    Rsoudreleproblme1->setEnabled(!required);
    Mthode11->setEnabled(required);
    Mthode21->setEnabled(required);
    Mthode31->setEnabled(required);
}

void TForm1::AttachDialogs(QDialog& aboutBox, QDialog& constraintsDialog, ShowModalDialog showModal)
{
    aboutBox_ = &aboutBox;
    constraintsDialog_ = &constraintsDialog;
    showModal_ = showModal;
}

QMenu* TForm1::AddMenu(const char* objectName, const QString& caption)
{
    auto* menu = new QMenu(caption, MainMenu1);
    MainMenu1->addMenu(menu);
    menu->setObjectName(QString::fromLatin1(objectName));
    menu->menuAction()->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

QAction* TForm1::AddItem(QMenu* menu, const char* objectName, const QString& caption, void (TForm1::*handler)())
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(objectName));
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void TForm1::BuildMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    Fichier1 = AddMenu("Fichier1", QStringLiteral("&Fichier"));
    Contraintes1 = AddItem(Fichier1, "Contraintes1", QStringLiteral("&Contraintes"), &TForm1::Contraintes1Click);
    Quitter1 = AddItem(Fichier1, "Quitter1", QStringLiteral("&Quitter"), &TForm1::Quitter1Click);

    Rsoudre1 = AddMenu("Rsoudre1", QStringLiteral("&Send+More=Money"));
    Rsoudreleproblme1 = AddItem(Rsoudre1, "Rsoudreleproblme1", QStringLiteral("&Résoudre le problème"),
                                &TForm1::Rsoudreleproblme1Click);
    Mthode11 = AddItem(Rsoudre1, "Mthode11", QStringLiteral("Résolution avec une optimisation &MAX"),
                       &TForm1::Mthode11Click);
    Mthode21 = AddItem(Rsoudre1, "Mthode21", QStringLiteral("Résolution avec une optimisation M&OY"),
                       &TForm1::Mthode21Click);
    Mthode31 = AddItem(Rsoudre1, "Mthode31", QStringLiteral("Résolution &sans optimisation"), &TForm1::Mthode31Click);

    RsoudreCarrmagique1 = AddMenu("RsoudreCarrmagique1", QStringLiteral("&Carré magique"));
    RsolutionavecuneoptimisationMAX1
        = AddItem(RsoudreCarrmagique1, "RsolutionavecuneoptimisationMAX1",
                  QStringLiteral("Résolution avec une optimisation &MAX"), &TForm1::RsolutionavecuneoptimisationMAX1Click);
    RsolutionavecuneoptimisationMOY1
        = AddItem(RsoudreCarrmagique1, "RsolutionavecuneoptimisationMOY1",
                  QStringLiteral("Résolution avec une optimisation M&OY"), &TForm1::RsolutionavecuneoptimisationMOY1Click);
    Uneseullesoultion1 = AddItem(RsoudreCarrmagique1, "Uneseullesoultion1", QStringLiteral("&Une seulle soultion"),
                                 &TForm1::Uneseullesoultion1Click);

    Aide1 = AddMenu("Aide1", QStringLiteral("&Aide"));
    Aproposde1 = AddItem(Aide1, "Aproposde1", QStringLiteral("&A propos ..."), &TForm1::Aproposde1Click);
}

void TForm1::BuildResultsArea()
{
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
    setCentralWidget(client);

    Memo1->setParent(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Résultats"));
    Memo1->setGeometry(Memo1Geometry);
    Memo1->setReadOnly(true);
    // Read-only, yet a text to move about in, select and copy from, by mouse and keyboard.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setUndoRedoEnabled(false);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // No scroll bars are drawn; the wheel and the keyboard still scroll.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->hide();
}

void TForm1::BuildStatusBar()
{
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(StatusBarHeight);
    StatusBar1->setSizeGripEnabled(false);
    statusText_ = new QLabel;
    statusText_->setObjectName(QStringLiteral("SimpleText"));
    StatusBar1->addWidget(statusText_, 1);
    setStatusBar(StatusBar1);
}

void TForm1::RunSolvingCommand(QMenu* puzzleMenu, const SolvingCommand& command)
{
    const ResultsAreaBinding binding(memoArea_);
    puzzleMenu->menuAction()->setEnabled(false);
    Memo1->show();
    // The results are the window's one control: a keyboard user selects and copies them
    // straight after the command, without first moving the focus there.
    Memo1->setFocus(Qt::OtherFocusReason);
    WriteHeadings(command);
    statusText_->setText(QStringLiteral("Recherche des solutions en cours ..."));
    {
        // The search's lines reach the text view as one change, laid out once.
        QTextCursor batch(Memo1->document());
        batch.beginEditBlock();
        RunSearch(command);
        batch.endEditBlock();
    }
    // The caret goes after the last line and the view with it, as when a text control gets a
    // line added: the completion line with the count is what the user looks for.
    Memo1->moveCursor(QTextCursor::End);
    statusText_->setText(QStringLiteral("Recherche des solutions terminée."));
    puzzleMenu->menuAction()->setEnabled(true);
}

void TForm1::Contraintes1Click()
{
    if (constraintsDialog_ != nullptr) {
        showModal_(*constraintsDialog_);
    }
}

void TForm1::Quitter1Click()
{
    close();
}

void TForm1::Rsoudreleproblme1Click()
{
    RunSolvingCommand(Rsoudre1, SolvingCommands::SendMoreExhaustive);
}

void TForm1::Mthode11Click()
{
    RunSolvingCommand(Rsoudre1, SolvingCommands::SendMoreMax);
}

void TForm1::Mthode21Click()
{
    RunSolvingCommand(Rsoudre1, SolvingCommands::SendMoreMoy);
}

void TForm1::Mthode31Click()
{
    RunSolvingCommand(Rsoudre1, SolvingCommands::SendMoreExhaustive);
}

void TForm1::RsolutionavecuneoptimisationMAX1Click()
{
    RunSolvingCommand(RsoudreCarrmagique1, SolvingCommands::MagicMax);
}

void TForm1::RsolutionavecuneoptimisationMOY1Click()
{
    RunSolvingCommand(RsoudreCarrmagique1, SolvingCommands::MagicMoy);
}

void TForm1::Uneseullesoultion1Click()
{
    RunSolvingCommand(RsoudreCarrmagique1, SolvingCommands::MagicFirst);
}

void TForm1::Aproposde1Click()
{
    if (aboutBox_ != nullptr) {
        showModal_(*aboutBox_);
    }
}
