/*
 * Checks through Qt's accessibility interfaces that windows, menus and controls report the
 * expected names and that the results area exposes its text. QTest runs init before and cleanup
 * after every test function and data row, so each starts with newly built windows. Menu names are
 * compared with the live actions, stripped of their ampersands; the other expected names are fixed
 * texts or build macros.
 */
#include "startup.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

QString AccessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString("<none>");
}

QString Caption(QString text)
{
    // The parameter is a copy, so the caller's caption keeps its ampersands: "&OK" gives "OK".
    return text.remove('&');
}

} // namespace

// What a screen reader is told: every window, menu, item and control by its caption, and the
// results area with its text.
class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<ApplicationWindows> windows_;

private slots:
    void initTestCase() { PrepareApplication(); }

    void init()
    {
        windows_ = std::make_unique<ApplicationWindows>();
        windows_->Form1.show();
        // Showing is asynchronous, so the test body waits until the window system has exposed the
        // main window. The two dialogs stay hidden.
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->Form1));
    }

    void cleanup()
    {
        windows_.reset();
        // A top-level widget still listed here, even a hidden one, has outlived its owner and
        // would leak into the next test.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void windows()
    {
        QCOMPARE(AccessibleName(&windows_->Form1), QString(ZAV_MAIN_WINDOW_CAPTION));
        QCOMPARE(AccessibleName(&windows_->Form2), QString("A propos de ZAV"));
        QCOMPARE(AccessibleName(&windows_->Form3), QString("Contraintes du problème S..+M..=M.."));
    }

    void menusAndItems()
    {
        QMenuBar* bar = windows_->Form1.menuBar();
        QAccessibleInterface* accessibleBar = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(accessibleBar != nullptr);
        const QList<QAction*> menus = bar->actions();
        // Equal counts make the child indexes below match the action indexes; on a mismatch
        // QCOMPARE returns before child(i) is used.
        QCOMPARE(accessibleBar->childCount(), menus.size());
        for (int i = 0; i < menus.size(); ++i) {
            QCOMPARE(accessibleBar->child(i)->text(QAccessible::Name), Caption(menus[i]->text()));
            QMenu* menu = menus[i]->menu();
            QAccessibleInterface* accessibleMenu = QAccessible::queryAccessibleInterface(menu);
            QCOMPARE(accessibleMenu->childCount(), menu->actions().size());
            for (int j = 0; j < menu->actions().size(); ++j) {
                QCOMPARE(accessibleMenu->child(j)->text(QAccessible::Name), Caption(menu->actions()[j]->text()));
            }
        }
        // The loop compares two live values and would pass if both were wrong alike, so one name
        // is pinned to a literal.
        QCOMPARE(accessibleBar->child(1)->text(QAccessible::Name), QString("Send+More=Money"));
    }

    void controls_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("constraints OK") << "Form3" << "Button1" << "OK";
        QTest::newRow("constraints check box 1") << "Form3" << "CheckBox1" << "Toutes les lettres  sont différentes";
        QTest::newRow("constraints check box 2") << "Form3" << "CheckBox2" << "Le domaine des lettres est [0..9]";
        QTest::newRow("about OK") << "Form2" << "Button1" << "OK";
        QTest::newRow("about A") << "Form2" << "Label1" << "A";
        QTest::newRow("about ZAV") << "Form2" << "Label3" << "ZAV";
        QTest::newRow("about Application") << "Form2" << "Label2" << "Application";
        QTest::newRow("about version") << "Form2" << "Label4" << "Version " ZAV_PROJECT_VERSION;
        QTest::newRow("about picture") << "Form2" << "Image1" << "SEND + MORE = MONEY et carré magique";
    }
    void controls()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        // Any name other than "Form2" selects Form3. The casts give both branches of the
        // conditional one common type.
        QWidget* dialog = window == "Form2" ? static_cast<QWidget*>(&windows_->Form2)
                                            : static_cast<QWidget*>(&windows_->Form3);
        QWidget* widget = dialog->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QCOMPARE(AccessibleName(widget), name);
    }

    // A screen reader tells the OK buttons' access key.
    void accessKeysAreTold_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("constraints") << "Form3";
        QTest::newRow("about") << "Form2";
    }
    void accessKeysAreTold()
    {
        QFETCH(QString, window);
        auto* dialog = window == "Form2" ? static_cast<QWidget*>(&windows_->Form2) : static_cast<QWidget*>(&windows_->Form3);
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(Find<QPushButton>(*dialog, "Button1"));
        QVERIFY(ok != nullptr && ok->actionInterface() != nullptr);
        // The binding comes from the ampersand in the button's caption, "&OK".
        QCOMPARE(ok->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{"Alt+O"});
    }

    void resultsAreaAndStatusTellTheirText()
    {
        // The results are read as soon as trigger() returns, so the search has to be finished by
        // then.
        Item(windows_->Form1, "Mthode11")->trigger();
        QPlainTextEdit* memo = Memo(windows_->Form1);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(memo);
        QCOMPARE(accessible->text(QAccessible::Name), QString("Résultats"));
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(0, text->characterCount()), memo->toPlainText());
        // Two empty texts would also compare equal above; this makes sure there was something to
        // tell.
        QVERIFY(memo->toPlainText().startsWith("Solutions trouvées :"));

        auto* status = windows_->Form1.statusBar()->findChild<QLabel*>();
        QVERIFY(status != nullptr);
        QCOMPARE(AccessibleName(status), QString("Recherche des solutions terminée."));
    }
};

// Generates main with its QApplication. The class is declared in a .cpp file, so the moc output
// must be included after it.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
