#include "search_state.h"
#include "simple_status_bar.h"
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
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(const SolvingCommand*)

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ApplicationWindows> windows_;

    TForm1& form1() { return windows_->Form1; }

private slots:
    void initTestCase() { PrepareApplication(); }

    void init()
    {
        SearchState.AllDifferentRequired = false; // creating the main window must set it
        windows_ = std::make_unique<ApplicationWindows>();
    }

    void cleanup()
    {
        windows_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void windowAtStart()
    {
        QCOMPARE(form1().objectName(), QString("Form1"));
        QCOMPARE(form1().windowTitle(), QString("ZAV Aplication"));
        QCOMPARE(form1().MainMenu1->objectName(), QString("MainMenu1"));
        QVERIFY(SearchState.AllDifferentRequired);
        QVERIFY(form1().Memo1->isHidden());
        QVERIFY(form1().Memo1->isReadOnly());
        QCOMPARE(form1().StatusBar1->SimpleText(), QString());
        QVERIFY(!form1().StatusBar1->isSizeGripEnabled());

        // Fixed size, with a client area of 373 x 414 under the menu bar; never maximized.
        QCOMPARE(form1().minimumSize(), form1().maximumSize());
        QCOMPARE(form1().width(), 373);
        QCOMPARE(form1().height() - form1().MainMenu1->sizeHint().height(), 414);
        QVERIFY(form1().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form1().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
        QCOMPARE(form1().Memo1->mapTo(&form1(), QPoint(0, 0)), QPoint(0, form1().MainMenu1->height() + 40));
        QCOMPARE(form1().Memo1->size(), QSize(369, 329));
        QCOMPARE(form1().StatusBar1->geometry(), QRect(0, form1().MainMenu1->height() + 395, 373, 19));
    }

    void menusAtStart_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("Fichier") << "Fichier1" << "&Fichier" << QStringList{"Contraintes1", "Quitter1"}
                                 << QStringList{"&Contraintes", "&Quitter"} << QList<bool>{true, true};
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

        auto* topMenu = form1().MainMenu1->findChild<QMenu*>(menu);
        QVERIFY(topMenu != nullptr);
        QCOMPARE(topMenu->title(), menuCaption);
        QVERIFY(topMenu->menuAction()->isEnabled());
        const QList<QAction*> actions = topMenu->actions();
        QCOMPARE(actions.size(), items.size());
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), items[i]);
            QCOMPARE(actions[i]->text(), captions[i]);
            QCOMPARE(actions[i]->isEnabled(), enabled[i]);
        }
    }

    void menuBarOrder()
    {
        QStringList titles;
        for (QAction* action : form1().MainMenu1->actions()) {
            titles << action->text();
        }
        QCOMPARE(titles, (QStringList{"&Fichier", "&Send+More=Money", "&Carré magique", "&Aide"}));
    }

    void solvingCommand_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<const SolvingCommand*>("command");
        QTest::newRow("SEND+MORE MAX") << "Mthode11" << "Rsoudre1" << &SolvingCommands::SendMoreMax;
        QTest::newRow("SEND+MORE MOY") << "Mthode21" << "Rsoudre1" << &SolvingCommands::SendMoreMoy;
        QTest::newRow("SEND+MORE sans optimisation")
            << "Mthode31" << "Rsoudre1" << &SolvingCommands::SendMoreExhaustive;
        QTest::newRow("magic MAX") << "RsolutionavecuneoptimisationMAX1" << "RsoudreCarrmagique1"
                                   << &SolvingCommands::MagicMax;
        QTest::newRow("magic MOY") << "RsolutionavecuneoptimisationMOY1" << "RsoudreCarrmagique1"
                                   << &SolvingCommands::MagicMoy;
        QTest::newRow("magic first only") << "Uneseullesoultion1" << "RsoudreCarrmagique1"
                                          << &SolvingCommands::MagicFirst;
    }
    void solvingCommand()
    {
        QFETCH(QString, item);
        QFETCH(QString, menu);
        QFETCH(const SolvingCommand*, command);
        const QString expected = TextInWindow(*command);

        auto* action = form1().findChild<QAction*>(item);
        auto* puzzleMenu = form1().findChild<QMenu*>(menu);
        QVERIFY(action != nullptr && puzzleMenu != nullptr);
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));

        // Watch the window each time the search writes: its menu must be off, the status set.
        struct Moment {
            bool menuEnabled;
            QString status;
        };
        std::vector<Moment> moments;
        connect(form1().Memo1->document(), &QTextDocument::contentsChanged, this, [&] {
            moments.push_back({puzzleMenu->menuAction()->isEnabled(), form1().StatusBar1->SimpleText()});
        });
        action->trigger();

        QVERIFY(!moments.empty());
        for (const Moment& moment : moments) {
            QVERIFY(!moment.menuEnabled);
        }
        QCOMPARE(moments.back().status, QString("Recherche des solutions en cours ..."));
        QCOMPARE(form1().StatusBar1->SimpleText(), QString("Recherche des solutions terminée."));
        QVERIFY(puzzleMenu->menuAction()->isEnabled());
        QVERIFY(form1().Memo1->isVisible());
        QCOMPARE(form1().Memo1->toPlainText(), expected);

        // A second run replaces the text rather than adding to it.
        action->trigger();
        QCOMPARE(form1().Memo1->toPlainText(), expected);
    }

    void resultsAreaCanBeSelectedCopiedAndScrolled()
    {
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
        form1().Mthode11->trigger();
        QPlainTextEdit* memo = form1().Memo1;
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(memo->verticalScrollBar()->maximum() > 0);

        QWheelEvent wheel(QPointF(50, 50), memo->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo->viewport(), &wheel);
        QVERIFY(memo->verticalScrollBar()->value() > 0);

        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(memo->verticalScrollBar()->value() > 0);
        QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));

        QApplication::clipboard()->clear();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), TextInWindow(SolvingCommands::SendMoreMax));
        QCOMPARE(memo->toPlainText(), TextInWindow(SolvingCommands::SendMoreMax)); // still read-only
        QTest::keyClick(memo, Qt::Key_X);
        QCOMPARE(memo->toPlainText(), TextInWindow(SolvingCommands::SendMoreMax));
    }

    void qtOwnTextsAreFrench()
    {
        const std::unique_ptr<QMenu> menu(form1().Memo1->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << action->text().section('\t', 0, 0); // without the shortcut
        }
        QVERIFY2(texts.contains("Cop&ier"), qPrintable(texts.join(", ")));
        QVERIFY2(texts.contains("Tout sélectionner"), qPrintable(texts.join(", ")));
    }

    void statusTextSurvivesMenuHovering()
    {
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
        form1().Mthode11->trigger();
        form1().Mthode21->hover();
        QCOMPARE(form1().StatusBar1->SimpleText(), QString("Recherche des solutions terminée."));
    }

    void menusGiveBackTheirWindowWhenClosedAndOpenAgain()
    {
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
        for (int opening = 0; opening < 2; ++opening) {
            form1().Rsoudre1->popup(form1().mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(form1().Rsoudre1));
            QVERIFY(form1().Rsoudre1->windowHandle() != nullptr);
            QVERIFY(form1().Rsoudre1->actionGeometry(form1().Mthode31).isValid());
            form1().Rsoudre1->hide();
            QTRY_VERIFY(form1().Rsoudre1->windowHandle() == nullptr);
        }
        // Shown again at once after closing, a menu keeps its window.
        form1().RsoudreCarrmagique1->popup(form1().mapToGlobal(QPoint(10, 10)));
        form1().RsoudreCarrmagique1->hide();
        form1().RsoudreCarrmagique1->popup(form1().mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(form1().RsoudreCarrmagique1));
        QTest::qWait(20);
        QVERIFY(form1().RsoudreCarrmagique1->windowHandle() != nullptr);
        QVERIFY(form1().RsoudreCarrmagique1->isVisible());
        form1().RsoudreCarrmagique1->hide();
    }

    void quitClosesTheMainWindow()
    {
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
        form1().Quitter1->trigger();
        QVERIFY(!form1().isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
