/*
 * Builds the main window once from the core's descriptions, then keeps it in step with the core. A
 * triggered menu item only passes its id to core_.Choose; what is enabled, shown or written in the
 * status bar changes when Redraw reads the core again. Redraw also opens and closes one edit block
 * around a search, so it has to run both once a search is running and after it has ended. The
 * three Build methods must come before the first Redraw, which uses the pointers they fill.
 */
#include "ZAV.h"

#include "form_look.h"
#include "program_core.h"
#include "window_builder.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>

// Memo1 is declared before memoArea_, so it exists when memoArea_ is built on it. It has no parent
// until BuildResultsArea.
TForm1::TForm1(ProgramCore& core)
    : core_(core)
    , Memo1(new QPlainTextEdit)
    , memoArea_(*Memo1)
{
    const WindowText& window = Window(WindowId::Form1);
    SetUpFrame(*this, window);
    // MainMenu1 must be filled before its size hint goes into the window's height.
    BuildMenus();
    BuildResultsArea();
    BuildStatusBar();
    // The client area lies below the menu bar.
    setFixedSize(window.ClientWidth, MainMenu1->sizeHint().height() + window.ClientHeight);
    CentreOnScreen(*this);
    Redraw();
}

void TForm1::BuildMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuText& text : MainMenu()) {
        QMenu* menu = MainMenu1->addMenu(Text(text.Caption));
        menu->setObjectName(Text(text.Name));
        menu->menuAction()->setObjectName(Text(text.Name));
        // The id doubles as the index, so menu ids must stay within 0 to 3 and item ids within 0
        // to 9.
        menus_[static_cast<std::size_t>(text.Id)] = menu;
        for (const MenuItemText& itemText : text.Items) {
            QAction* item = menu->addAction(Text(itemText.Caption));
            item->setObjectName(Text(itemText.Name));
            connect(item, &QAction::triggered, this, [this, id = itemText.Id] { core_.Choose(id); });
            items_[static_cast<std::size_t>(itemText.Id)] = item;
        }
    }
}

void TForm1::BuildResultsArea()
{
    const WindowText& window = Window(WindowId::Form1);
    const ControlText& memo = Control(WindowId::Form1, "Memo1");
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    // ClientHeight includes the status bar: with a height of 300 and a bar of 20, this widget gets
    // 280.
    client->setFixedSize(window.ClientWidth,
                         window.ClientHeight - Control(WindowId::Form1, "StatusBar1").Geometry.Height);
    setCentralWidget(client);

    Memo1->setParent(client);
    Memo1->setObjectName(Text(memo.Name));
    Memo1->setAccessibleName(Text(ResultsName));
    Memo1->setGeometry(Geometry(memo.Geometry));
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
    const ControlText& statusBar = Control(WindowId::Form1, "StatusBar1");
    auto* StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(Text(statusBar.Name));
    StatusBar1->setFixedHeight(statusBar.Geometry.Height);
    StatusBar1->setSizeGripEnabled(false);
    statusText_ = new QLabel;
    statusText_->setObjectName(QStringLiteral("SimpleText"));
    StatusBar1->addWidget(statusText_, 1);
    setStatusBar(StatusBar1);
}

void TForm1::Redraw()
{
    // A search's lines are laid out once it has ended, before the menus come back on.
    if (!searchBatch_.isNull() && !core_.SearchRunning()) {
        searchBatch_.endEditBlock();
        // A null cursor means that no batch is open, which lets the next search start one.
        searchBatch_ = QTextCursor();
    }
    for (const MenuText& menu : MainMenu()) {
        menus_[static_cast<std::size_t>(menu.Id)]->menuAction()->setEnabled(core_.MenuEnabled(menu.Id));
        for (const MenuItemText& item : menu.Items) {
            items_[static_cast<std::size_t>(item.Id)]->setEnabled(core_.ItemEnabled(item.Id));
        }
    }
    Memo1->setVisible(core_.ResultsShown());
    statusText_->setText(Text(core_.StatusText()));
    // Further redraws during a search find the cursor set and leave the block alone; a second
    // beginEditBlock would nest and need its own end.
    if (core_.SearchRunning() && searchBatch_.isNull()) {
        searchBatch_ = QTextCursor(Memo1->document());
        searchBatch_.beginEditBlock();
    }
}

// caretLine counts from 0, as block numbers do.
void TForm1::FocusResults(std::size_t caretLine)
{
    Memo1->setFocus(Qt::OtherFocusReason);
    // The view scrolls to the end first; the caret then goes back to a line that view shows.
    Memo1->moveCursor(QTextCursor::End);
    Memo1->setTextCursor(QTextCursor(Memo1->document()->findBlockByNumber(static_cast<int>(caretLine))));
}
