/*
 * Drives the main window through its menu actions, keys and wheel, and compares texts, menus,
 * status line and scroll position with what is expected. init builds new windows for each test;
 * cleanup destroys them and checks that no top-level widget is left. The constraint on letters
 * lives in the global SearchState, so tests that depend on it set it through Core before they
 * choose an item. Expected results come either from the solving command itself or from a reference
 * file. A search runs inside trigger(), so its text can be read as soon as that call returns.
 */
#include "search_state.h"
#include "solving_command.h"
#include "startup.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <vector>

// Lets a test-data column hold a pointer to a command. Only the pointer is stored, so the command
// must outlive the row.
Q_DECLARE_METATYPE(const SolvingCommand*)

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ApplicationWindows> windows_;

    // Valid only between init and cleanup, as the windows are replaced for each test.
    TForm1& form1() { return windows_->Form1; }

    // The completion line, the last with text, is inside the view, and the caret at its start.
    void VerifyEndInView()
    {
        // A check that fails in here leaves this helper only; the calling test is marked as failed
        // but goes on with its next line.
        QPlainTextEdit* memo = Memo(form1());
        // The text ends with a line break, so the document's last block is empty and the
        // completion line is the block before it.
        const QTextBlock completionLine = memo->document()->lastBlock().previous();
        QVERIFY(completionLine.text().startsWith("Fin de recherche de solutions("));
        const QRect view = memo->viewport()->rect();
        // cursorRect gives viewport coordinates, hence the comparison with the viewport's own
        // rectangle and not the memo's geometry.
        QVERIFY2(view.contains(memo->cursorRect(QTextCursor(completionLine))), "completion line out of view");
        QCOMPARE(memo->textCursor().position(), completionLine.position());
        QVERIFY2(view.contains(memo->cursorRect()), "caret out of view");
        // The empty block after the completion line has to be visible too, which shows that the
        // view is scrolled right down to the end.
        QVERIFY2(view.contains(memo->cursorRect(QTextCursor(memo->document()->lastBlock()))), "end of the text out of view");
    }

private slots:
    void initTestCase() { PrepareApplication(); }

    void init()
    {
        SearchState.AllDifferentRequired = false; // creating the main window must set it
        windows_ = std::make_unique<ApplicationWindows>();
    }

    void cleanup()
    {
        // The windows go first, so that whatever the next line still finds is a widget that
        // outlived them.
        windows_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void windowAtStart()
    {
        QCOMPARE(form1().objectName(), QString("Form1"));
        QCOMPARE(form1().windowTitle(), QString(ZAV_MAIN_WINDOW_CAPTION));
        QCOMPARE(form1().menuBar()->objectName(), QString("MainMenu1"));
        QVERIFY(SearchState.AllDifferentRequired);
        // isHidden tells that the memo itself was hidden. isVisible would be false for every child
        // here, since the form has not been shown yet.
        QVERIFY(Memo(form1())->isHidden());
        QVERIFY(Memo(form1())->isReadOnly());
        QCOMPARE(StatusText(form1()), QString());
        QVERIFY(!form1().statusBar()->isSizeGripEnabled());

        // Fixed size, with its client area under the menu bar; never maximized.
        QCOMPARE(form1().minimumSize(), form1().maximumSize());
        QCOMPARE(form1().width(), ZAV_MAIN_CLIENT_WIDTH);
        // Before the first show the layout may not have given the menu bar its height, so its size
        // hint is used; after show() the checks below use the actual height.
        QCOMPARE(form1().height() - form1().menuBar()->sizeHint().height(), ZAV_MAIN_CLIENT_HEIGHT);
        QVERIFY(form1().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form1().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
        QVERIFY(CentredOnItsScreen(form1()));
        // Mapped to the form because the memo's own position counts from beneath the menu bar.
        QCOMPARE(Memo(form1())->mapTo(&form1(), QPoint(0, 0)), QPoint(0, form1().menuBar()->height() + 40));
        QCOMPARE(Memo(form1())->size(), QSize(369, 329));
        QCOMPARE(form1().statusBar()->geometry(), QRect(0, form1().menuBar()->height() + 395, ZAV_MAIN_CLIENT_WIDTH, 19));
    }

    void menusAtStart_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("captions");
        // One flag for each item, in the same order as the names and captions.
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("Fichier") << "Fichier1" << "&Fichier" << QStringList{"Contraintes1", "Quitter1"}
                                 << QStringList{"&Contraintes", "&Quitter"} << QList<bool>{true, true};
        // At the start letters must differ, so the item for repeated letters is off and the three
        // strategies are on.
        QTest::newRow("Send+More=Money")
            << "Rsoudre1" << "&Send+More=Money"
            << QStringList{"Rsoudreleproblme1", "Mthode11", "Mthode21", "Mthode31"}
            << QStringList{"&Résoudre le problème", "Résolution avec une optimisation &MAX",
                           "Résolution avec une optimisation M&OY", "Résolution &sans optimisation"}
            << QList<bool>{false, true, true, true};
        QTest::newRow("Carré magique")
            << "RsoudreCarrmagique1" << "&Carré magique"
            << QStringList{"RsolutionavecuneoptimisationMAX1", "RsolutionavecuneoptimisationMOY1", "Uneseullesoultion1"}
            << QStringList{"Résolution avec une optimisation &MAX", "Résolution avec une optimisation M&OY",
                           "&Une seulle soultion"}
            << QList<bool>{true, true, true};
        QTest::newRow("Aide") << "Aide1" << "&Aide" << QStringList{"Aproposde1"} << QStringList{"&A propos ..."}
                              << QList<bool>{true};
    }
    void menusAtStart()
    {
        QFETCH(QString, menu);
        QFETCH(QString, menuCaption);
        QFETCH(QStringList, items);
        QFETCH(QStringList, captions);
        QFETCH(QList<bool>, enabled);

        auto* topMenu = form1().menuBar()->findChild<QMenu*>(menu);
        QVERIFY(topMenu != nullptr);
        QCOMPARE(topMenu->title(), menuCaption);
        QVERIFY(topMenu->menuAction()->isEnabled());
        const QList<QAction*> actions = topMenu->actions();
        // Guards the loop: with a different number of actions the test stops here, before it could
        // index past the end of the expected lists.
        QCOMPARE(actions.size(), items.size());
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), items[i]);
            QCOMPARE(actions[i]->text(), captions[i]);
            QCOMPARE(actions[i]->isEnabled(), enabled[i]);
        }
    }

    void menuBarOrder()
    {
        // menusAtStart looks menus up by name and so can't notice their order or an additional
        // menu; comparing the whole list of titles does.
        QStringList titles;
        for (QAction* action : form1().menuBar()->actions()) {
            titles << action->text();
        }
        QCOMPARE(titles, (QStringList{"&Fichier", "&Send+More=Money", "&Carré magique", "&Aide"}));
    }

    void solvingCommand_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<const SolvingCommand*>("command");
        QTest::addColumn<bool>("allDifferent");
        QTest::newRow("SEND+MORE MAX") << "Mthode11" << "Rsoudre1" << &SolvingCommands::SendMoreMax << true;
        QTest::newRow("SEND+MORE MOY") << "Mthode21" << "Rsoudre1" << &SolvingCommands::SendMoreMoy << true;
        QTest::newRow("SEND+MORE sans optimisation")
            << "Mthode31" << "Rsoudre1" << &SolvingCommands::SendMoreExhaustive << true;
        // The same command as the row above, run under the opposite constraint: the item differs
        // because each of the two is enabled under one setting only.
        QTest::newRow("SEND+MORE letters may repeat")
            << "Rsoudreleproblme1" << "Rsoudre1" << &SolvingCommands::SendMoreExhaustive << false;
        QTest::newRow("magic MAX") << "RsolutionavecuneoptimisationMAX1" << "RsoudreCarrmagique1"
                                   << &SolvingCommands::MagicMax << true;
        QTest::newRow("magic MOY") << "RsolutionavecuneoptimisationMOY1" << "RsoudreCarrmagique1"
                                   << &SolvingCommands::MagicMoy << true;
        QTest::newRow("magic first only") << "Uneseullesoultion1" << "RsoudreCarrmagique1"
                                          << &SolvingCommands::MagicFirst << true;
    }
    void solvingCommand()
    {
        QFETCH(QString, item);
        QFETCH(QString, menu);
        QFETCH(const SolvingCommand*, command);
        QFETCH(bool, allDifferent);
        // Comes before the expected text is worked out, so that both runs search under the same
        // constraint. It also decides whether the item is enabled.
        windows_->Core.SetAllDifferentRequired(allDifferent);
        const QString expected = TextInWindow(*command);

        auto* action = form1().findChild<QAction*>(item);
        auto* puzzleMenu = form1().findChild<QMenu*>(menu);
        QVERIFY(action != nullptr && puzzleMenu != nullptr);
        QVERIFY(action->isEnabled());
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));

        // Watch the window each time the search writes: its menu must be off, the status set.
        struct Moment {
            // The state of the chosen puzzle's menu in the menu bar, read through its menuAction.
            bool menuEnabled;
            QString status;
        };
        std::vector<Moment> moments;
        // The slot is called directly, inside the write that changes the document, so it sees the
        // window in the middle of the search and not after it.
        connect(Memo(form1())->document(), &QTextDocument::contentsChanged, this, [&] {
            moments.push_back({puzzleMenu->menuAction()->isEnabled(), StatusText(form1())});
        });
        action->trigger();

        // Without this the loop below would pass on an empty list, and back() would have no
        // element to return.
        QVERIFY(!moments.empty());
        for (const Moment& moment : moments) {
            QVERIFY(!moment.menuEnabled);
        }
        // The menu has to be off at every write, but the status is compared only at the last one.
        QCOMPARE(moments.back().status, QString("Recherche des solutions en cours ..."));
        QCOMPARE(StatusText(form1()), QString("Recherche des solutions terminée."));
        QVERIFY(puzzleMenu->menuAction()->isEnabled());
        QVERIFY(Memo(form1())->isVisible());
        QCOMPARE(Memo(form1())->toPlainText(), expected);
        VerifyEndInView();

        // A second run replaces the text rather than adding to it, and again ends in view, also
        // when the user had scrolled back to the top.
        QTest::keyClick(Memo(form1()), Qt::Key_Home, Qt::ControlModifier);
        // The constraint has not changed since the first run, so the same expected text applies.
        action->trigger();
        QCOMPARE(Memo(form1())->toPlainText(), expected);
        VerifyEndInView();
    }

    // The reference texts that the Windows build's real program and the web page are checked
    // against too: each must be what the desktop program shows, byte for byte.
    void referenceText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("allDifferent");
        // The three strategies share one file: they search differently but must print the same
        // solutions in the same order. The two all-squares searches below share a file for the
        // same reason.
        QTest::newRow("SEND+MORE MAX") << "send-more-max.txt" << "Mthode11" << true;
        QTest::newRow("SEND+MORE MOY") << "send-more-max.txt" << "Mthode21" << true;
        QTest::newRow("SEND+MORE sans optimisation") << "send-more-max.txt" << "Mthode31" << true;
        QTest::newRow("magic MAX") << "magic-moy.txt" << "RsolutionavecuneoptimisationMAX1" << true;
        QTest::newRow("magic MOY") << "magic-moy.txt" << "RsolutionavecuneoptimisationMOY1" << true;
        QTest::newRow("magic first only") << "magic-first.txt" << "Uneseullesoultion1" << true;
        // The only row with false, as this item is off while letters must differ.
        QTest::newRow("SEND+MORE letters may repeat")
            << "send-more-letters-may-repeat.txt" << "Rsoudreleproblme1" << false;
    }
    void referenceText()
    {
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(bool, allDifferent);
        const QString reference = ReferenceText(file);
        // Has to precede the trigger: a disabled action ignores it, and the memo would stay empty.
        windows_->Core.SetAllDifferentRequired(allDifferent);
        // The temporary byte array lives to the end of the full expression, so the name is still
        // valid while Item looks it up.
        Item(form1(), item.toLatin1().constData())->trigger();
        QCOMPARE(Memo(form1())->toPlainText(), reference);
    }

    void resultsAreaCanBeSelectedCopiedAndScrolled()
    {
        form1().show();
        // Waits for an active window, not merely an exposed one, because focusWidget and the key
        // presses below depend on activation.
        QVERIFY(QTest::qWaitForWindowActive(&form1()));
        Item(form1(), "Mthode11")->trigger();
        QPlainTextEdit* memo = Memo(form1());
        // A keyboard user selects and copies straight after the command.
        QCOMPARE(QApplication::focusWidget(), memo);
        // The policy only hides the bar. Its value still follows the view, which is what the
        // checks below read.
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const int atEnd = memo->verticalScrollBar()->value(); // the command left the end in view
        // A value above 0 proves that the text is taller than the view; otherwise the scrolling
        // below would have nothing to move.
        QVERIFY(atEnd > 0);

        // The wheel scrolls back up, though no scroll bar is drawn.
        QWheelEvent wheel(QPointF(50, 50), memo->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The angle delta of 120 is one notch: 15 degrees, counted in eighths of a degree.
        // Positive means scrolling up. sendEvent handles it before returning, so the new value can
        // be read at once.
        QApplication::sendEvent(memo->viewport(), &wheel);
        QVERIFY(memo->verticalScrollBar()->value() < atEnd);

        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(memo->verticalScrollBar()->value() > 0);
        QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));

        // Emptied first, so that text left by another test or program can't pass for the copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), ReferenceText("send-more-max.txt"));
        QCOMPARE(memo->toPlainText(), ReferenceText("send-more-max.txt")); // still read-only
        // All the text is still selected, so in an editable memo this key would replace the whole
        // of it with one letter.
        QTest::keyClick(memo, Qt::Key_X);
        QCOMPARE(memo->toPlainText(), ReferenceText("send-more-max.txt"));
    }

    void qtOwnTextsAreFrench()
    {
        // createStandardContextMenu hands the menu over to its caller, so the unique_ptr deletes
        // it.
        const std::unique_ptr<QMenu> menu(Memo(form1())->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            // Qt appends the shortcut after a tab: of "Cop&ier", a tab and "Ctrl+C", section 0
            // keeps "Cop&ier".
            texts << action->text().section('\t', 0, 0); // without the shortcut
        }
        QVERIFY2(texts.contains("Cop&ier"), qPrintable(texts.join(", ")));
        QVERIFY2(texts.contains("Tout sélectionner"), qPrintable(texts.join(", ")));
    }

    void statusTextSurvivesMenuHighlighting()
    {
        form1().show();
        QVERIFY(QTest::qWaitForWindowActive(&form1()));
        Item(form1(), "Mthode11")->trigger();
        // Open the menu from the bar, as a click on its title does, and move over its items:
        // every highlighted item sends its (empty) status tip to the window.
        QMenu* menu = Menu(form1(), "Rsoudre1");
        // Making the title the active action opens its menu, which is then waited for before any
        // item is highlighted.
        form1().menuBar()->setActiveAction(menu->menuAction());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        for (const char* item : {"Mthode21", "Mthode31"}) {
            menu->setActiveAction(Item(form1(), item));
            QCOMPARE(StatusText(form1()), QString("Recherche des solutions terminée."));
        }
        // Closing the menu ends the highlighting, which must not clear the status text either.
        menu->hide();
        QCOMPARE(StatusText(form1()), QString("Recherche des solutions terminée."));
    }

    void quitClosesTheMainWindow()
    {
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
        Item(form1(), "Quitter1")->trigger();
        // The form is closed but still exists; cleanup destroys it.
        QVERIFY(!form1().isVisible());
    }
};

// QTEST_MAIN creates the QApplication, so it is there when initTestCase prepares it and init
// builds the first windows.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
