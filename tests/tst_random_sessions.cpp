/*
 * Plays seeded action sequences on the program's windows and compares the memo text with what the
 * solver returns without them. initTestCase computes those texts once into expected_, keyed by
 * solver and distinct-letters flag; init then builds a new set of windows for each test row and
 * cleanup destroys it. The helpers that perform one action record a failure and merely return, so
 * randomSession has to ask after each action whether the test has failed. SearchState is global
 * and outlives the windows, so the flag is read from it right before a command runs.
 */
#include "search_state.h"
#include "solving_command.h"
#include "startup.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <functional>
#include <map>
#include <memory>

// A person clicking at random: every menu command, the constraints dialog (toggling its box,
// pressing Escape, leaving by OK or by the close button) and the About box, in a random order
// from fixed seeds. After every action the menus must agree with the search state, and a
// command's text must be what it prints in a fresh program.
class TestRandomSessions : public QObject {
    Q_OBJECT

    struct Command {
        const char* item;
        const SolvingCommand* solving;
    };
    // Rsoudreleproblme1 and Mthode31 start the same solver, so these seven rows need only 6 * 2 =
    // 12 entries in expected_.
    const std::array<Command, 7> commands_{{
        {"Rsoudreleproblme1", &SolvingCommands::SendMoreExhaustive},
        {"Mthode11", &SolvingCommands::SendMoreMax},
        {"Mthode21", &SolvingCommands::SendMoreMoy},
        {"Mthode31", &SolvingCommands::SendMoreExhaustive},
        {"RsolutionavecuneoptimisationMAX1", &SolvingCommands::MagicMax},
        {"RsolutionavecuneoptimisationMOY1", &SolvingCommands::MagicMoy},
        {"Uneseullesoultion1", &SolvingCommands::MagicFirst},
    }};
    // What each command prints in a fresh program, by command and distinct-letters flag.
    std::map<std::pair<const SolvingCommand*, bool>, QString> expected_;

    std::unique_ptr<ApplicationWindows> windows_;
    QStringList actions_; // what this session did so far, for the failure report

    // Valid only between init and cleanup; outside them windows_ is null.
    TForm1& form1() { return windows_->Form1; }

    QString Expected(const SolvingCommand* command, bool allDifferent) const
    {
        // at() throws on a pair that initTestCase did not compute, where operator[] would add an
        // empty text (and could not be used in a const method).
        return expected_.at({command, allDifferent});
    }

    // Checks what must hold after every action; returns an empty string when all is well.
    QString BrokenInvariant() const
    {
        TForm1& form = windows_->Form1;
        const bool allDifferent = SearchState.AllDifferentRequired;
        const auto enabled = [&](const char* item) { return Item(form, item)->isEnabled(); };
        // Two flags rather than one and its negation: if only Mthode11 were enabled, both would be
        // false, and the menu would be reported as wrong whatever the distinct-letters flag is.
        const bool strategiesOffered = enabled("Mthode11") && enabled("Mthode21") && enabled("Mthode31");
        const bool strategiesWithdrawn = !enabled("Mthode11") && !enabled("Mthode21") && !enabled("Mthode31");
        if (allDifferent && !(strategiesOffered && !enabled("Rsoudreleproblme1"))) {
            return "distinct letters required, but the menu does not offer exactly the three strategies";
        }
        if (!allDifferent && !(strategiesWithdrawn && enabled("Rsoudreleproblme1"))) {
            return "distinct letters dropped, but the menu does not offer exactly the exhaustive search";
        }
        if (!Menu(form, "Rsoudre1")->menuAction()->isEnabled()
            || !Menu(form, "RsoudreCarrmagique1")->menuAction()->isEnabled()) {
            return "a puzzle menu stayed disabled";
        }
        // Walks all actions of the menu, not just the three listed in commands_.
        for (QAction* item : Menu(form, "RsoudreCarrmagique1")->actions()) {
            if (!item->isEnabled()) {
                return "a magic-square item is disabled";
            }
        }
        if (QApplication::activeModalWidget() != nullptr) {
            return "a dialog stayed open";
        }
        return {};
    }

    void ChooseCommand(QRandomGenerator& random)
    {
        // bounded() excludes its limit, so seven rows give 0 to 6. The cast picks the int
        // overload, as a size_t argument would be ambiguous.
        const Command& command = commands_[random.bounded(static_cast<int>(commands_.size()))];
        QAction* item = Item(form1(), command.item);
        const QString before = Memo(form1())->toPlainText();
        // The flag, the old text and the enabled state are all taken before the trigger, so that
        // the checks below use the state the command started from.
        const bool allDifferent = SearchState.AllDifferentRequired;
        actions_ << item->objectName() + (item->isEnabled() ? "" : " (disabled)");
        const bool enabled = item->isEnabled();
        item->trigger();
        if (!enabled) { // a greyed item cannot be chosen: nothing may change
            QVERIFY2(Memo(form1())->toPlainText() == before, "a disabled command changed the results");
            return;
        }
        // Read straight after trigger(), without waiting: the search has to be finished when
        // trigger() returns.
        QCOMPARE(StatusText(form1()), QString("Recherche des solutions terminée."));
        QVERIFY(Memo(form1())->isVisible());
        QVERIFY2(Memo(form1())->toPlainText() == Expected(command.solving, allDifferent),
                 qPrintable(item->objectName() + " printed something else than in a fresh program"));
    }

    void UseConstraintsDialog(QRandomGenerator& random)
    {
        TForm3& dialog = windows_->Form3;
        QString steps;
        const bool modal = RunWhileModal(Item(form1(), "Contraintes1"), dialog, [&] {
            // Drawn once, as the loop starts: 0, 1 or 2 clicks. Two clicks bring the box back to
            // where it was.
            for (int toggles = random.bounded(3); toggles > 0; --toggles) {
                QTest::mouseClick(Find<QCheckBox>(dialog, "CheckBox1"), Qt::LeftButton);
                steps += " toggle";
            }
            if (random.bounded(2) == 0) {
                // The key goes to whichever widget has the focus, as it would from a keyboard, and
                // to the dialog itself when none has it.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
                steps += " escape";
                // With the dialog gone there is nothing left to click. The marker added here is
                // what the check after the modal run looks for.
                if (!dialog.isVisible()) {
                    steps += " (closed the dialog!)";
                    return;
                }
            }
            if (random.bounded(2) == 0) {
                QTest::mouseClick(Find<QPushButton>(dialog, "Button1"), Qt::LeftButton);
                steps += " OK";
            } else {
                dialog.close();
                steps += " close";
            }
        });
        // Logged before the checks, so that the failure report includes this action. The checks
        // stay outside the lambda because a failing QVERIFY2 in there would return only from the
        // lambda.
        actions_ << "Contraintes1:" + steps;
        QVERIFY2(modal, "the constraints dialog did not open modally");
        QVERIFY2(!steps.contains("closed the dialog"), "Escape closed the constraints dialog");
        // Only leaving by OK is compared with the box; after the close button, the box and the
        // flag are not compared.
        if (steps.endsWith("OK")) {
            QCOMPARE(SearchState.AllDifferentRequired, Find<QCheckBox>(dialog, "CheckBox1")->isChecked());
        }
    }

    void UseAboutBox()
    {
        actions_ << "Aproposde1";
        QVERIFY2(RunWhileModal(Item(form1(), "Aproposde1"), windows_->Form2,
                               [&] { QTest::mouseClick(Find<QPushButton>(windows_->Form2, "Button1"), Qt::LeftButton); }),
                 "the About box did not open modally");
    }

private slots:
    void initTestCase()
    {
        PrepareApplication();
        for (const Command& command : commands_) {
            for (bool allDifferent : {true, false}) {
                SearchState.AllDifferentRequired = allDifferent;
                // TextInWindow turns \r\n into \n, which is how toPlainText() gives line breaks,
                // so the two can be compared directly. The flag has to be set first, since it is
                // part of the key.
                expected_[{command.solving, allDifferent}] = TextInWindow(*command.solving);
            }
        }
    }

    void init() { windows_ = std::make_unique<ApplicationWindows>(); }

    void cleanup()
    {
        windows_.reset();
        // Has to follow the reset, or the session's own windows would be counted. A top-level
        // widget that outlives them fails the test.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void randomSession_data()
    {
        QTest::addColumn<quint32>("seed");
        // The seeds are set in the build, which also runs each seed's session on its own.
        for (quint32 seed : {ZAV_RANDOM_SESSION_SEEDS}) {
            QTest::addRow("seed %u", seed) << seed;
        }
    }
    void randomSession()
    {
        QFETCH(quint32, seed);
        constexpr int ActionCount = 300;
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
        actions_.clear();
        // One generator feeds every choice of the session. A draw added or removed anywhere
        // changes all that follows for the same seed.
        QRandomGenerator random(seed);

        const auto report = [&](const QString& what) {
            // The last arg() fills %3 and %4 in one pass, so a percent sign inside the message is
            // not taken for a placeholder.
            return QString("seed %1, after %2 actions: %3\n  %4").arg(seed).arg(actions_.size()).arg(what,
                                                                                                   actions_.join("\n  "));
        };
        for (int i = 0; i < ActionCount; ++i) {
            // 0 to 6 choose a command (70%), 7 and 8 the constraints dialog (20%), 9 the About box
            // (10%).
            const int kind = random.bounded(10);
            if (kind < 7) {
                ChooseCommand(random);
            } else if (kind < 9) {
                UseConstraintsDialog(random);
            } else {
                UseAboutBox();
            }
            // A failed QVERIFY2 in a helper leaves only that helper. Without this test the session
            // would go on after the failure, and the report would lack the seed and the actions.
            if (QTest::currentTestFailed()) {
                QFAIL(qPrintable(report("the last action failed")));
            }
            const QString broken = BrokenInvariant();
            QVERIFY2(broken.isEmpty(), qPrintable(report(broken)));
        }
    }

    // Every command gives the same text after any other, itself included.
    void commandAfterCommand_data()
    {
        QTest::addColumn<bool>("allDifferent");
        QTest::newRow("distinct letters") << true;
        QTest::newRow("letters may repeat") << false;
    }
    void commandAfterCommand()
    {
        QFETCH(bool, allDifferent);
        // Sets the flag through the dialog's own box and button, which work without being shown,
        // because the loop below relies on the menus having followed the change.
        Find<QCheckBox>(windows_->Form3, "CheckBox1")->setChecked(allDifferent);
        Find<QPushButton>(windows_->Form3, "Button1")->click();
        for (const Command& first : commands_) {
            for (const Command& second : commands_) {
                QAction* firstItem = Item(form1(), first.item);
                QAction* secondItem = Item(form1(), second.item);
                // With distinct letters the exhaustive item is disabled, leaving 6 * 6 = 36 pairs;
                // without them the three strategies are, leaving 4 * 4 = 16.
                if (!firstItem->isEnabled() || !secondItem->isEnabled()) {
                    continue;
                }
                // The first command's text is not compared; it only leaves its state behind for
                // the second.
                firstItem->trigger();
                secondItem->trigger();
                QVERIFY2(Memo(form1())->toPlainText() == Expected(second.solving, allDifferent),
                         qPrintable(secondItem->objectName() + " after " + firstItem->objectName()));
            }
        }
    }
};

QTEST_MAIN(TestRandomSessions)
#include "tst_random_sessions.moc"
