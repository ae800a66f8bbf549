/*
 * Drives the constraints dialog and the About box with simulated clicks and keys, then checks what
 * they leave behind in the menus, SearchState and the results area. Interactive tests go through
 * WhileModal, which triggers a menu item, runs a callback while the dialog is open and expects it
 * closed afterwards. The windows are rebuilt for each test function and data row, so check box
 * states, focus and dialog positions carry over only between openings within one test.
 */
#include "form_look.h"
#include "search_state.h"
#include "startup.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// How a dialog is left.
enum class Leave { ByOkClick, ByOkEnter, ByOkSpace, ByAltO, ByCloseButton };

} // namespace

// Lets the enum travel in a test data column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Leave)

class TestDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<ApplicationWindows> windows_;

    // These accessors dereference windows_, so they are valid only between init and cleanup.
    TForm1& form1() { return windows_->Form1; }
    TForm2& form2() { return windows_->Form2; }
    TForm3& form3() { return windows_->Form3; }

    // The callback acts on the open dialog. A QVERIFY that fails here, or inside the callback,
    // returns only from that function: the test is marked as failed, but the calling test function
    // carries on with its next statement.
    void WhileModal(QAction* item, QDialog& dialog, const std::function<void()>& inside)
    {
        QVERIFY(RunWhileModal(item, dialog, inside));
        QVERIFY(dialog.isHidden());
    }

    // Inside the class this method hides the enum of the same name, so the type is written
    // ::Leave; in Leave::ByOkClick the plain name still works, because a name before :: is looked
    // up among types and namespaces only. The four OK variants act on Form3's controls, and only
    // ByCloseButton uses the dialog argument, so callers pass form3().
    void Leave(QDialog& dialog, ::Leave how)
    {
        switch (how) {
        case Leave::ByOkClick:
            QTest::mouseClick(Find<QPushButton>(form3(), "Button1"), Qt::LeftButton);
            break;
        case Leave::ByOkEnter:
            // The button takes the focus first, as it would have for a user pressing the key
            // there.
            Find<QPushButton>(form3(), "Button1")->setFocus();
            QTest::keyClick(Find<QPushButton>(form3(), "Button1"), Qt::Key_Return);
            break;
        case Leave::ByOkSpace:
            Find<QPushButton>(form3(), "Button1")->setFocus();
            QTest::keyClick(Find<QPushButton>(form3(), "Button1"), Qt::Key_Space);
            break;
        case Leave::ByAltO: // with the focus away from the button
            // With the focus on the check box, the key can reach OK only through the access key
            // marked in the button's caption.
            Find<QCheckBox>(form3(), "CheckBox1")->setFocus();
            QTest::keyClick(Find<QCheckBox>(form3(), "CheckBox1"), Qt::Key_O, Qt::AltModifier);
            break;
        case Leave::ByCloseButton:
            // Goes through the window's close handling without touching OK, so nothing should be
            // applied.
            dialog.close();
            break;
        }
    }

    // Expects the cryptarithm items to be split by the constraint: Rsoudreleproblme1 is enabled
    // only while letters may repeat, the three method items only while they must differ. The magic
    // square menu has to stay enabled in both cases.
    void VerifyCryptarithmMenu(bool allDifferent)
    {
        QCOMPARE(Item(form1(), "Rsoudreleproblme1")->isEnabled(), !allDifferent);
        QCOMPARE(Item(form1(), "Mthode11")->isEnabled(), allDifferent);
        QCOMPARE(Item(form1(), "Mthode21")->isEnabled(), allDifferent);
        QCOMPARE(Item(form1(), "Mthode31")->isEnabled(), allDifferent);
        // This is the flag CheckCompleteAssignment reads to decide whether repeated digits are
        // rejected, so menu and search have to agree on it.
        QCOMPARE(SearchState.AllDifferentRequired, allDifferent);
        QVERIFY(Menu(form1(), "RsoudreCarrmagique1")->menuAction()->isEnabled());
        for (QAction* item : Menu(form1(), "RsoudreCarrmagique1")->actions()) {
            QVERIFY(item->isEnabled());
        }
    }

private slots:
    void initTestCase() { PrepareApplication(); }

    void init()
    {
        windows_ = std::make_unique<ApplicationWindows>();
        form1().show();
        // Waits for activation, not just exposure: the focus and key tests need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&form1()));
    }

    void cleanup()
    {
        windows_.reset();
        // A dialog that outlived its owner would still be listed here and could disturb the next
        // test.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void constraintsDialogLayout()
    {
        QCOMPARE(form3().objectName(), QString("Form3"));
        QCOMPARE(form3().windowTitle(), QString("Contraintes du problème S..+M..=M.."));
        QCOMPARE(form3().size(), QSize(281, 99));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(form3().minimumSize(), form3().maximumSize());
        QVERIFY(form3().windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!form3().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form3().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!form3().windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

        QCOMPARE(Find<QPushButton>(form3(), "Button1")->text(), QString("&OK"));
        QCOMPARE(Find<QPushButton>(form3(), "Button1")->geometry(), QRect(200, 72, 75, 25));
        QCOMPARE(Find<QCheckBox>(form3(), "CheckBox1")->text(), QString("Toutes les lettres  sont différentes"));
        QCOMPARE(Find<QCheckBox>(form3(), "CheckBox1")->geometry(), QRect(40, 16, 193, 17));
        QVERIFY(Find<QCheckBox>(form3(), "CheckBox1")->isChecked());
        QCOMPARE(Find<QCheckBox>(form3(), "CheckBox2")->text(), QString("Le domaine des lettres est [0..9]"));
        QCOMPARE(Find<QCheckBox>(form3(), "CheckBox2")->geometry(), QRect(40, 48, 209, 17));
        QVERIFY(Find<QCheckBox>(form3(), "CheckBox2")->isChecked());
        // The domain box is shown ticked but cannot be changed; the searches try the digits 0 to 9
        // regardless.
        QVERIFY(!Find<QCheckBox>(form3(), "CheckBox2")->isEnabled());
        // Tab goes from OK to the first check box.
        QCOMPARE(Find<QPushButton>(form3(), "Button1")->nextInFocusChain(), Find<QCheckBox>(form3(), "CheckBox1"));

        // No caption is cut off with the fallback font.
        for (QCheckBox* box : {Find<QCheckBox>(form3(), "CheckBox1"), Find<QCheckBox>(form3(), "CheckBox2")}) {
            // The size hint covers the indicator and the whole caption, so a hint wider than the
            // fixed geometry would mean clipped text.
            QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->objectName()));
        }
        // Leaves room for the button's border: at a width of 75 the caption has to be narrower
        // than 67 pixels.
        QVERIFY(Find<QPushButton>(form3(), "Button1")->fontMetrics().horizontalAdvance("OK") < Find<QPushButton>(form3(), "Button1")->width() - 8);
    }

    void okApplies_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<::Leave>("how");
        // The only row that keeps the box ticked: OK must then leave the distinct-letters state as
        // it was.
        QTest::newRow("unchanged, OK clicked") << true << Leave::ByOkClick;
        QTest::newRow("unchecked, OK clicked") << false << Leave::ByOkClick;
        QTest::newRow("unchecked, Enter on OK") << false << Leave::ByOkEnter;
        QTest::newRow("unchecked, Space on OK") << false << Leave::ByOkSpace;
        QTest::newRow("unchecked, Alt+O from the check box") << false << Leave::ByAltO;
    }
    void okApplies()
    {
        QFETCH(bool, checked);
        QFETCH(::Leave, how);
        // The box is set while the dialog is open, and the menus are checked only after OK has
        // closed it.
        WhileModal(Item(form1(), "Contraintes1"), form3(), [&] {
            Find<QCheckBox>(form3(), "CheckBox1")->setChecked(checked);
            Leave(form3(), how);
        });
        VerifyCryptarithmMenu(checked);
    }

    void closingOtherwiseAppliesNothing()
    {
        WhileModal(Item(form1(), "Contraintes1"), form3(), [&] {
            // The box starts ticked, so this click unticks it; that pending change must not reach
            // the menus unless OK is pressed.
            QTest::mouseClick(Find<QCheckBox>(form3(), "CheckBox1"), Qt::LeftButton);
            QTest::keyClick(Find<QCheckBox>(form3(), "CheckBox1"), Qt::Key_Escape); // does nothing
            QVERIFY(form3().isVisible());
            Find<QCheckBox>(form3(), "CheckBox1")->setFocus();
            QTest::keyClick(Find<QCheckBox>(form3(), "CheckBox1"), Qt::Key_Return); // nor does Enter off the button
            QVERIFY(form3().isVisible());
            Leave(form3(), Leave::ByCloseButton);
        });
        // The menus and the flag still require distinct letters although the box is now unticked.
        VerifyCryptarithmMenu(true);
        QVERIFY(!Find<QCheckBox>(form3(), "CheckBox1")->isChecked()); // the box keeps what the user gave it

        // The kept state is what OK applies next time.
        WhileModal(Item(form1(), "Contraintes1"), form3(), [&] {
            QVERIFY(!Find<QCheckBox>(form3(), "CheckBox1")->isChecked());
            Leave(form3(), Leave::ByOkClick);
        });
        VerifyCryptarithmMenu(false);
    }

    // Alt + a letter reaches the control whose caption marks it, and nothing else; Escape closes
    // the About box.
    void accessKeys_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("key");
        // The column holds the flags type, so the rows wrap a single Qt::AltModifier, which is
        // only an enumerator; two modifiers joined with | already have the flags type.
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("pressesOk");
        QTest::newRow("constraints, Alt+O") << "Contraintes1" << "Form3" << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("constraints, Alt+Shift+O") << "Contraintes1" << "Form3" << int(Qt::Key_O) << (Qt::AltModifier | Qt::ShiftModifier) << true;
        QTest::newRow("constraints, Alt+T (a check box's first letter, not marked)") << "Contraintes1" << "Form3" << int(Qt::Key_T) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("constraints, Ctrl+Alt+O") << "Contraintes1" << "Form3" << int(Qt::Key_O) << (Qt::AltModifier | Qt::ControlModifier) << false;
        QTest::newRow("about, Alt+O") << "Aproposde1" << "Form2" << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        // Here pressesOk stands for the dialog being closed: Escape has the same visible effect as
        // OK on the About box.
        QTest::newRow("about, Escape") << "Aproposde1" << "Form2" << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
        QTest::newRow("about, Alt+A") << "Aproposde1" << "Form2" << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }
    void accessKeys()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, pressesOk);
        auto* box = form1().findChild<QDialog*>(dialog);
        QVERIFY(box != nullptr);
        // Sampled inside the callback, because WhileModal expects the dialog to be hidden
        // afterwards in any case. For keys that do nothing, the callback leaves the dialog open
        // and relies on RunWhileModal to close it.
        bool stayedOpen = false;
        WhileModal(form1().findChild<QAction*>(item), *box, [&] {
            // Form3's box is unticked in the About rows too. With Alt+O on Form2, pressesOk is
            // true but the box is not form3(), so the last check expects distinct letters to be
            // still required.
            Find<QCheckBox>(form3(), "CheckBox1")->setChecked(false);
            // The key goes to whichever widget has the focus in the open dialog, as a real key
            // press would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
            stayedOpen = box->isVisible();
        });
        QCOMPARE(stayedOpen, !pressesOk);
        // Only the constraints dialog's OK applies the unchecked box.
        VerifyCryptarithmMenu(!(pressesOk && box == &form3()));
    }

    void withoutDistinctLettersTheExhaustiveSearchListsRepeatedDigits()
    {
        WhileModal(Item(form1(), "Contraintes1"), form3(), [&] {
            Find<QCheckBox>(form3(), "CheckBox1")->setChecked(false);
            Leave(form3(), Leave::ByOkClick);
        });
        // This item is enabled only while letters may repeat, so the constraint has to be lifted
        // first.
        Item(form1(), "Rsoudreleproblme1")->trigger();
        const QString text = Memo(form1())->toPlainText();
        // In the order D, E, Y, N, R, O, S, M this row means S = 9, M = 1 and zeros elsewhere:
        // 9000 + 1000 = 10000. It is a valid sum that distinct letters would rule out.
        QVERIFY(text.contains("\n  0 * 0 * 0 * 0 * 0 * 0 * 9 * 1\n"));
        QCOMPARE(text, ReferenceText("send-more-letters-may-repeat.txt"));

        // Back to distinct letters: the same search now lists the 25 solutions only.
        WhileModal(Item(form1(), "Contraintes1"), form3(), [&] {
            Find<QCheckBox>(form3(), "CheckBox1")->setChecked(true);
            Leave(form3(), Leave::ByOkClick);
        });
        // Another item is triggered here, since Rsoudreleproblme1 is disabled again once letters
        // must differ; its text is compared with the reference of the Max search.
        Item(form1(), "Mthode31")->trigger();
        QVERIFY(Memo(form1())->toPlainText().endsWith("( 25 solutions trouvées).\n"));
        QCOMPARE(Memo(form1())->toPlainText(), ReferenceText("send-more-max.txt"));
    }

    void focusReturnsWhereItWas()
    {
        WhileModal(Item(form1(), "Contraintes1"), form3(), [&] {
            // Focus moves through events after the dialog opens, so the comparison is retried
            // until it holds or times out.
            QTRY_COMPARE(QApplication::focusWidget(), Find<QPushButton>(form3(), "Button1"));
            Find<QCheckBox>(form3(), "CheckBox1")->setFocus(Qt::TabFocusReason);
            form3().close();
        });
        WhileModal(Item(form1(), "Contraintes1"), form3(), [&] {
            // The second opening has to give the focus back to the check box that had it on
            // closing, not to OK as the first time.
            QTRY_COMPARE(QApplication::focusWidget(), Find<QCheckBox>(form3(), "CheckBox1"));
            form3().close();
        });
    }

    void dialogsShowAgainWhereTheyWereLeft_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("constraints") << "Contraintes1" << "Form3";
        QTest::newRow("about") << "Aproposde1" << "Form2";
    }
    void dialogsShowAgainWhereTheyWereLeft()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        auto* action = form1().findChild<QAction*>(item);
        auto* box = form1().findChild<QDialog*>(dialog);
        QVERIFY(action != nullptr && box != nullptr);
        WhileModal(action, *box, [&] {
            // The first showing centres the dialog. The move then puts it where centring would
            // not, so the second opening shows whether the position was kept or worked out again.
            QVERIFY(CentredOnItsScreen(*box));
            box->move(17, 23);
            box->close();
        });
        WhileModal(action, *box, [&] {
            QCOMPARE(box->pos(), QPoint(17, 23));
            box->close();
        });
    }

    void aboutBox()
    {
        QCOMPARE(form2().objectName(), QString("Form2"));
        QCOMPARE(form2().windowTitle(), QString("A propos de ZAV"));
        QCOMPARE(form2().size(), QSize(420, 248));
        QCOMPARE(form2().minimumSize(), form2().maximumSize());
        // Unlike the constraints dialog, the About box can be minimised.
        QVERIFY(form2().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form2().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(Find<QLabel>(form2(), "Label1")->text(), QString("A"));
        QCOMPARE(Find<QLabel>(form2(), "Label3")->text(), QString("ZAV"));
        QCOMPARE(Find<QLabel>(form2(), "Label2")->text(), QString("Application"));
        // The labels' numbers do not follow their places: from top to bottom they are Label1,
        // Label3 and Label2.
        QVERIFY(Find<QLabel>(form2(), "Label1")->y() < Find<QLabel>(form2(), "Label3")->y() && Find<QLabel>(form2(), "Label3")->y() < Find<QLabel>(form2(), "Label2")->y());
        // The version debian/changelog gives, as the build read it.
        QCOMPARE(Find<QLabel>(form2(), "Label4")->text(), QString("Version " ZAV_PROJECT_VERSION));
        QCOMPARE(Find<QFrame>(form2(), "Bevel1")->geometry(), QRect(280, 136, 137, 2));
        QCOMPARE(Find<QFrame>(form2(), "Bevel2")->geometry(), QRect(0, 8, 276, 236));
        QCOMPARE(Find<QPushButton>(form2(), "Button1")->geometry(), QRect(336, 208, 75, 25));

        // The picture keeps its own size, from the control's top-left corner, clipped by it.
        QCOMPARE(Find<QLabel>(form2(), "Image1")->geometry(), QRect(1, 9, 273, 233));
        QVERIFY(!Find<QLabel>(form2(), "Image1")->hasScaledContents());
        QCOMPARE(Find<QLabel>(form2(), "Image1")->alignment(), Qt::AlignLeft | Qt::AlignTop);

        WhileModal(Item(form1(), "Aproposde1"), form2(), [&] {
            // The picture is larger than its 273 x 233 control, so with top-left alignment and no
            // scaling it loses 4 columns on the right and 11 rows at the bottom.
            QCOMPARE(Find<QLabel>(form2(), "Image1")->pixmap().size(), QSize(277, 244));
            QTRY_COMPARE(QApplication::focusWidget(), Find<QPushButton>(form2(), "Button1"));
            QTest::keyClick(Find<QPushButton>(form2(), "Button1"), Qt::Key_Tab); // nothing else takes the focus
            QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(form2(), "Button1"));
            QTest::mouseClick(Find<QPushButton>(form2(), "Button1"), Qt::LeftButton);
        });
    }

    // The three lines of the title, each in its own font: "ZAV" large in Arial Black where the
    // system has it, the two others smaller in the forms' families, all bold.
    void aboutTitle_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("arialBlack");
        QTest::newRow("A") << "Label1" << 19 << false;
        QTest::newRow("ZAV") << "Label3" << 32 << true;
        QTest::newRow("Application") << "Label2" << 19 << false;
    }
    void aboutTitle()
    {
        QFETCH(QString, label);
        QFETCH(int, pixelSize);
        QFETCH(bool, arialBlack);
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid during the call to Find.
        const QFont font = Find<QLabel>(form2(), label.toLatin1().constData())->font();
        QVERIFY(font.bold());
        // pixelSize() is -1 for a font sized in points, so this also demands a size given in
        // pixels.
        QCOMPARE(font.pixelSize(), pixelSize);
        // "Arial Black" where asked for and the system has it, then the forms' own families; no
        // missing one.
        const QStringList families = font.families();
        // An equality and not an implication: it fails when the family is missing where it is due,
        // and also when it appears on a label that should not have it.
        QCOMPARE(families.contains("Arial Black"), arialBlack && QFontDatabase::hasFamily("Arial Black"));
        // The forms' families have to close the list in their own order. With three families, two
        // of them from FormFont, mid(1) is compared.
        QCOMPARE(families.mid(families.size() - FormFont().families().size()), FormFont().families());
        for (const QString& family : families) {
            QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
        }
    }

    void aboutPictureIsDrawnUnscaled()
    {
        WhileModal(Item(form1(), "Aproposde1"), form2(), [&] {
            // Both images are converted to one format without alpha, so the comparison depends on
            // the visible colours and not on how each pixmap was stored.
            const QImage shown = Find<QLabel>(form2(), "Image1")->grab().toImage().convertToFormat(QImage::Format_RGB888);
            const QImage picture = Find<QLabel>(form2(), "Image1")->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
            // grab() gives device pixels, so this size holds at a device pixel ratio of 1.
            QCOMPARE(shown.size(), QSize(273, 233));
            // Only an unscaled picture drawn from the top-left corner matches this cut-out; a
            // scaled or centred one would differ.
            QCOMPARE(shown, picture.copy(0, 0, 273, 233));
            form2().close();
        });
    }

    void waitingForADialogThatNeverOpensFailsCleanly()
    {
        QAction opensNothing;
        bool ran = false;
        // The action has nothing connected to it, so the dialog never opens and the helper has to
        // give up and return false.
        QVERIFY(!RunWhileModal(&opensNothing, form3(), [&] { ran = true; }));
        // The callback captures ran by reference. Events left pending are processed here, while
        // the variable still exists, so a late call would be noticed.
        QTest::qWait(20); // nothing the helper left behind may run now
        QVERIFY(!ran);
        QVERIFY(form3().isHidden());
    }

    void everyWindowShowsTheProgramIcon()
    {
        // The casts give the braced list a single element type, which the range loop needs.
        for (QWidget* window : {static_cast<QWidget*>(&form1()), static_cast<QWidget*>(&form2()),
                                static_cast<QWidget*>(&form3())}) {
            QVERIFY(!window->windowIcon().isNull());
            // The icon has to contain a 32 x 32 image of its own; availableSizes() lists what is
            // stored, not what could be scaled.
            QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
        }
    }
};

// Generates main, which creates the QApplication and runs the private slots; the helpers above
// that label are ordinary methods and are not run as tests.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
