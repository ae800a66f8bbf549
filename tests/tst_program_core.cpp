/*
 * Tests ProgramCore without any window, through a front end that keeps the results as text and
 * records what it is asked to do. Control runs both ways: a test calls Choose, PressOk or a
 * setter, the core calls back into the front end, and Redraw in turn queries the core for its
 * state. The two therefore refer to each other, and init and cleanup connect and destroy them in a
 * fixed order. The global SearchState is shared with the searches and is reset by init. The later
 * tests check key handling and the tables of menus, controls and captions without running a
 * search.
 */
#include "program_core.h"
#include "results_area.h"
#include "search_state.h"
#include "solving_command.h"

#include <QTest>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Types used as test-data columns must be known to Qt's meta-type system; these declarations make
// QFETCH work with them.
Q_DECLARE_METATYPE(ItemId)
Q_DECLARE_METATYPE(MenuId)
Q_DECLARE_METATYPE(WindowId)
Q_DECLARE_METATYPE(DialogKey)
Q_DECLARE_METATYPE(DialogKeyAction)
Q_DECLARE_METATYPE(const SolvingCommand*)

namespace {

// A front end that keeps the results as a string and writes down what the core asked of it.
class RecordingFrontEnd final : public FrontEnd {
public:
    // The core's state as it was at one Redraw, copied because the core goes on changing it.
    // menusEnabled follows the order of MainMenu().
    struct Drawing {
        std::vector<bool> menusEnabled;
        bool resultsShown;
        bool searchRunning;
        std::string status;
    };

    // Returns the member itself, so what the core writes is at once what the tests read from
    // results.
    ResultsArea& Results() override { return results; }
    void Redraw() override
    {
        // Everything is read back from the core, as Redraw receives no arguments saying what
        // changed.
        Drawing drawing{{}, core->ResultsShown(), core->SearchRunning(), core->StatusText()};
        for (const MenuText& menu : MainMenu()) {
            drawing.menusEnabled.push_back(core->MenuEnabled(menu.Id));
        }
        drawings.push_back(drawing);
        if (core->SearchRunning() && whileSearching) {
            // The action is taken out of the member before it is called. Choosing an item from
            // inside it may draw again, and that nested Redraw then finds nothing to run, so the
            // action happens once and can't recurse.
            std::exchange(whileSearching, nullptr)();
        }
    }
    // Returns at once, so the test plays the dialog itself: after Choose has returned it sets the
    // check box and presses OK.
    void ShowModal(WindowId dialog) override { shown.push_back(dialog); }
    void Close(WindowId window) override { closed.push_back(window); }
    // When the results were given the focus: after how many drawings, with the search over;
    // and the line that the caret went to.
    void FocusResults(std::size_t caretLine) override
    {
        QVERIFY(!core->SearchRunning());
        // The number of drawings so far serves as a time stamp: if it equals the final number, the
        // focus came after the last drawing.
        resultsFocused.push_back(drawings.size());
        caretLines.push_back(caretLine);
    }

    // Set by init once the core exists. Until then it is null and Redraw would dereference it, so
    // the core must not draw while it is being constructed; atStart checks that no drawing was
    // made.
    ProgramCore* core = nullptr;
    // What the user does once while a search runs (the core draws then).
    std::function<void()> whileSearching;
    TextResultsArea results;
    std::vector<Drawing> drawings;
    std::vector<WindowId> shown;
    std::vector<WindowId> closed;
    std::vector<std::size_t> resultsFocused;
    std::vector<std::size_t> caretLines;
};

// The items offered only while letters must differ. Rsoudreleproblme1 is their opposite and is
// offered only while letters may repeat.
const std::vector<ItemId> CryptarithmStrategies{ItemId::Mthode11, ItemId::Mthode21, ItemId::Mthode31};

} // namespace

class TestProgramCore : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingFrontEnd> frontEnd_;
    // Declared after the front end it refers to, so that it is also destroyed before it.
    std::unique_ptr<ProgramCore> core_;

    // Checks the menu items and the global flag together, since a search reads the flag and the
    // user sees the items. With true, Rsoudreleproblme1 is off and the three strategies are on;
    // with false it is the other way round.
    void VerifyCryptarithmItems(bool allDifferent)
    {
        QCOMPARE(core_->ItemEnabled(ItemId::Rsoudreleproblme1), !allDifferent);
        for (ItemId strategy : CryptarithmStrategies) {
            QCOMPARE(core_->ItemEnabled(strategy), allDifferent);
        }
        QCOMPARE(SearchState.AllDifferentRequired, allDifferent);
        // The magic square's items stay enabled under either setting.
        for (const MenuItemText& item : Menu(MenuId::RsoudreCarrmagique1).Items) {
            QVERIFY(core_->ItemEnabled(item.Id));
        }
    }

private slots:
    void init()
    {
        SearchState.AllDifferentRequired = false; // making the core must set it
        // The front end has to exist first because the core's constructor takes a reference to it;
        // the pointer back can only be filled in afterwards.
        frontEnd_ = std::make_unique<RecordingFrontEnd>();
        core_ = std::make_unique<ProgramCore>(*frontEnd_);
        frontEnd_->core = core_.get();
    }

    void cleanup()
    {
        // The core goes first, as it holds a reference to the front end.
        core_.reset();
        frontEnd_.reset();
    }

    void atStart()
    {
        VerifyCryptarithmItems(true);
        for (const MenuText& menu : MainMenu()) {
            QVERIFY(core_->MenuEnabled(menu.Id));
        }
        QVERIFY(core_->ItemEnabled(ItemId::Contraintes1));
        QVERIFY(core_->ItemEnabled(ItemId::Quitter1));
        QVERIFY(core_->ItemEnabled(ItemId::Aproposde1));
        QVERIFY(!core_->ResultsShown());
        QVERIFY(!core_->SearchRunning());
        QCOMPARE(core_->StatusText(), std::string());
        QVERIFY(core_->AllDifferentChecked());
        // The first drawing is left to the front end: constructing the core asks for none.
        QVERIFY(frontEnd_->drawings.empty());
    }

    void solvingCommand_data()
    {
        QTest::addColumn<ItemId>("item");
        QTest::addColumn<MenuId>("menu");
        QTest::addColumn<const SolvingCommand*>("command");
        QTest::addColumn<bool>("allDifferent");
        // The only row with false: this item is off while letters must differ. Its command is the
        // same as that of the "sans" row, so the constraint alone makes the difference.
        QTest::newRow("SEND+MORE résoudre") << ItemId::Rsoudreleproblme1 << MenuId::Rsoudre1
                                            << &SolvingCommands::SendMoreExhaustive << false;
        QTest::newRow("SEND+MORE MAX") << ItemId::Mthode11 << MenuId::Rsoudre1 << &SolvingCommands::SendMoreMax << true;
        QTest::newRow("SEND+MORE MOY") << ItemId::Mthode21 << MenuId::Rsoudre1 << &SolvingCommands::SendMoreMoy << true;
        QTest::newRow("SEND+MORE sans") << ItemId::Mthode31 << MenuId::Rsoudre1
                                        << &SolvingCommands::SendMoreExhaustive << true;
        QTest::newRow("magic MAX") << ItemId::RsolutionavecuneoptimisationMAX1 << MenuId::RsoudreCarrmagique1
                                   << &SolvingCommands::MagicMax << true;
        QTest::newRow("magic MOY") << ItemId::RsolutionavecuneoptimisationMOY1 << MenuId::RsoudreCarrmagique1
                                   << &SolvingCommands::MagicMoy << true;
        QTest::newRow("magic first") << ItemId::Uneseullesoultion1 << MenuId::RsoudreCarrmagique1
                                     << &SolvingCommands::MagicFirst << true;
    }
    void solvingCommand()
    {
        QFETCH(ItemId, item);
        QFETCH(MenuId, menu);
        QFETCH(const SolvingCommand*, command);
        QFETCH(bool, allDifferent);
        // Done before the expected output is computed, since CommandOutput runs the command under
        // the same global setting.
        core_->SetAllDifferentRequired(allDifferent);
        // Drops whatever the setter made the core draw, so that the list holds only the drawings
        // of the search.
        frontEnd_->drawings.clear();
        const std::string expected = CommandOutput(*command);
        // Something else in the results first: the command replaces it.
        frontEnd_->results.AppendText("left from before");
        // Chosen again while its search runs, from the menu the search has turned off: nothing.
        frontEnd_->whileSearching = [&] { core_->Choose(item); };

        core_->Choose(item);

        // Empty only if the core drew during the search and the second Choose was really tried.
        // Otherwise the check that it does nothing would prove nothing.
        QVERIFY(!frontEnd_->whileSearching);
        QCOMPARE(frontEnd_->results.Text(), expected);
        // While the search ran, its menu was off and the results shown; the other menus stayed on.
        QVERIFY(frontEnd_->drawings.size() >= 2);
        bool sawRunning = false;
        // Every drawing but the last, which is made when the search is over. Written as i + 1 <
        // size because size() - 1 would wrap round on an empty list.
        for (std::size_t i = 0; i + 1 < frontEnd_->drawings.size(); ++i) {
            const auto& drawing = frontEnd_->drawings[i];
            QVERIFY(drawing.resultsShown);
            for (const MenuText& other : MainMenu()) {
                // MenuId values are used as indexes here, so they must count from 0 in the order
                // of MainMenu().
                QCOMPARE(drawing.menusEnabled[static_cast<std::size_t>(other.Id)], other.Id != menu);
            }
            // A drawing before the last need not fall within the search, so the status is compared
            // only in those that do; sawRunning makes sure there was at least one.
            if (drawing.searchRunning) {
                sawRunning = true;
                QCOMPARE(drawing.status, std::string("Recherche des solutions en cours ..."));
            }
        }
        QVERIFY(sawRunning);
        const auto& last = frontEnd_->drawings.back();
        QVERIFY(!last.searchRunning);
        // The results take the focus once, when the last line is there to read.
        QCOMPARE(frontEnd_->resultsFocused, std::vector<std::size_t>{frontEnd_->drawings.size()});
        // The caret on the completion line, the last of the text.
        QCOMPARE(frontEnd_->caretLines.size(), std::size_t{1});
        // Turns the caret's line number, counted from 0, into a position in the text: each pass
        // steps over one line break. For Uneseullesoultion1 the heading, a blank line, three rows
        // and another blank line come first, so the caret line is 6 and six passes lead to the
        // completion line.
        const std::string& text = frontEnd_->results.Text();
        std::size_t lineStart = 0;
        for (std::size_t line = 0; line < frontEnd_->caretLines.front(); ++line) {
            lineStart = text.find(LineBreak, lineStart) + LineBreak.size();
        }
        // 31 is the length of the compared prefix, which stops just before the number of
        // solutions, as that differs from one command to another.
        QVERIFY(text.compare(lineStart, 31, "Fin de recherche de solutions( ") == 0);
        // The first line break after the caret's line is also the end of the text, so nothing
        // follows the completion line.
        QCOMPARE(text.find(LineBreak, lineStart) + LineBreak.size(), text.size());
        QCOMPARE(last.status, std::string("Recherche des solutions terminée."));
        QVERIFY(core_->MenuEnabled(menu));
        QVERIFY(core_->ResultsShown());
        // The search must leave the constraint and the enabled items as they were.
        VerifyCryptarithmItems(allDifferent);

        // Again: the same text, not added to the first.
        core_->Choose(item);
        // The first run emptied whileSearching, so this one goes through undisturbed.
        QCOMPARE(frontEnd_->results.Text(), expected);
    }

    void itemNotOfferedDoesNothing_data()
    {
        QTest::addColumn<ItemId>("item");
        QTest::addColumn<bool>("allDifferent");
        QTest::newRow("résoudre while letters must differ") << ItemId::Rsoudreleproblme1 << true;
        QTest::newRow("MAX while letters may repeat") << ItemId::Mthode11 << false;
        QTest::newRow("MOY while letters may repeat") << ItemId::Mthode21 << false;
        QTest::newRow("sans while letters may repeat") << ItemId::Mthode31 << false;
    }
    void itemNotOfferedDoesNothing()
    {
        QFETCH(ItemId, item);
        QFETCH(bool, allDifferent);
        // With true only Rsoudreleproblme1 is off, with false the three strategies are; the rows
        // cover each of these cases.
        core_->SetAllDifferentRequired(allDifferent);
        // Clears any drawing caused by the setter, so that an empty list afterwards can only mean
        // that Choose drew nothing.
        frontEnd_->drawings.clear();
        // The core itself has to refuse a disabled item. A front end may pass on any choice
        // without checking it first.
        core_->Choose(item);
        QVERIFY(frontEnd_->drawings.empty());
        QVERIFY(frontEnd_->resultsFocused.empty());
        QCOMPARE(frontEnd_->results.Text(), std::string());
        QVERIFY(!core_->ResultsShown());
    }

    void okAppliesTheCheckBox_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("letters differ") << true;
        QTest::newRow("letters may repeat") << false;
    }
    void okAppliesTheCheckBox()
    {
        QFETCH(bool, checked);
        core_->Choose(ItemId::Contraintes1);
        QCOMPARE(frontEnd_->shown, std::vector<WindowId>{WindowId::Form3});
        // Only records the state of the check box; the constraint changes at PressOk.
        // closingOtherwiseAppliesNothing covers the case where PressOk never comes.
        core_->SetAllDifferentChecked(checked);
        core_->PressOk(WindowId::Form3);
        QCOMPARE(frontEnd_->closed, std::vector<WindowId>{WindowId::Form3});
        // A drawing is required because the enabled items may have changed.
        QVERIFY(!frontEnd_->drawings.empty());
        VerifyCryptarithmItems(checked);
        // And back.
        core_->SetAllDifferentChecked(!checked);
        // Pressed without opening the dialog again: what counts is the recorded check box, not an
        // earlier Choose.
        core_->PressOk(WindowId::Form3);
        VerifyCryptarithmItems(!checked);
    }

    void closingOtherwiseAppliesNothing()
    {
        core_->Choose(ItemId::Contraintes1);
        // The check box and the constraint are two separate states: this call changes the first,
        // and the second keeps its value of true.
        core_->SetAllDifferentChecked(false);
        // The dialog closed by its close button: the core hears nothing more.
        VerifyCryptarithmItems(true);
        QVERIFY(!core_->AllDifferentChecked()); // shown unchecked at the next opening
    }

    void otherItems_data()
    {
        QTest::addColumn<ItemId>("item");
        QTest::addColumn<QList<WindowId>>("shown");
        QTest::addColumn<QList<WindowId>>("closed");
        QTest::newRow("Contraintes") << ItemId::Contraintes1 << QList<WindowId>{WindowId::Form3} << QList<WindowId>{};
        QTest::newRow("A propos") << ItemId::Aproposde1 << QList<WindowId>{WindowId::Form2} << QList<WindowId>{};
        QTest::newRow("Quitter") << ItemId::Quitter1 << QList<WindowId>{} << QList<WindowId>{WindowId::Form1};
    }
    void otherItems()
    {
        QFETCH(ItemId, item);
        QFETCH(QList<WindowId>, shown);
        QFETCH(QList<WindowId>, closed);
        core_->Choose(item);
        // The recorded vectors are copied into QLists, the type of the data columns, so that the
        // two sides can be compared. An empty list means that no such request was made.
        QCOMPARE(QList<WindowId>(frontEnd_->shown.begin(), frontEnd_->shown.end()), shown);
        QCOMPARE(QList<WindowId>(frontEnd_->closed.begin(), frontEnd_->closed.end()), closed);
        QVERIFY(!core_->ResultsShown());
        QVERIFY(frontEnd_->resultsFocused.empty());
    }

    void aboutBoxOkOnlyCloses()
    {
        // Unchecked on purpose. If OK in the About box applied the check box as well, the
        // constraint would turn false and the last check would fail.
        core_->SetAllDifferentChecked(false);
        core_->PressOk(WindowId::Form2);
        QCOMPARE(frontEnd_->closed, std::vector<WindowId>{WindowId::Form2});
        VerifyCryptarithmItems(true);
    }

    // Every key a dialog answers, with each control that can have the focus there: only OK
    // applies the constraints, Escape leaves the constraints dialog open and closes the About box.
    void keyInDialog_data()
    {
        QTest::addColumn<WindowId>("dialog");
        QTest::addColumn<DialogKey>("key");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<DialogKeyAction>("action");
        using enum DialogKey;
        using enum DialogKeyAction;
        // Through the using enum lines, PressOk and Close in the last column are values of
        // DialogKeyAction, not calls on the core.
        QTest::newRow("constraints, Enter on OK") << WindowId::Form3 << Enter << "Button1" << PressOk;
        QTest::newRow("constraints, Enter on the check box") << WindowId::Form3 << Enter << "CheckBox1" << Nothing;
        QTest::newRow("constraints, Enter with no focus") << WindowId::Form3 << Enter << "" << Nothing;
        QTest::newRow("constraints, Space on OK") << WindowId::Form3 << Space << "Button1" << PressOk;
        // The check box is the one control for which Space is not treated as OK; Enter on it does
        // nothing.
        QTest::newRow("constraints, Space on the check box") << WindowId::Form3 << Space << "CheckBox1" << ControlOwn;
        QTest::newRow("constraints, Escape on OK") << WindowId::Form3 << Escape << "Button1" << Nothing;
        QTest::newRow("constraints, Escape on the check box") << WindowId::Form3 << Escape << "CheckBox1" << Nothing;
        QTest::newRow("About, Enter on OK") << WindowId::Form2 << Enter << "Button1" << PressOk;
        QTest::newRow("About, Space on OK") << WindowId::Form2 << Space << "Button1" << PressOk;
        // Escape gives a different action in the two dialogs, which is why the dialog is an
        // argument of KeyInDialog and not just the key and the focus.
        QTest::newRow("About, Escape on OK") << WindowId::Form2 << Escape << "Button1" << Close;
        QTest::newRow("About, Escape with no focus") << WindowId::Form2 << Escape << "" << Close;
    }
    void keyInDialog()
    {
        QFETCH(WindowId, dialog);
        QFETCH(DialogKey, key);
        QFETCH(QString, focused);
        QFETCH(DialogKeyAction, action);
        // Called on the class, without the core: the answer depends on the three arguments alone
        // and changes nothing.
        QCOMPARE(ProgramCore::KeyInDialog(dialog, key, focused.toStdString()), action);
    }

    // Alt + a letter in a dialog: the control whose caption marks it, else nothing; any
    // character a keyboard can type is safe to ask about.
    void accessKeyInDialog_data()
    {
        QTest::addColumn<WindowId>("dialog");
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("control");
        QTest::newRow("constraints, o") << WindowId::Form3 << 'o' << "Button1";
        // Upper and lower case must find the same control.
        QTest::newRow("constraints, O") << WindowId::Form3 << 'O' << "Button1";
        QTest::newRow("About, o") << WindowId::Form2 << 'o' << "Button1";
        QTest::newRow("constraints, t (a check box's first letter, not marked)") << WindowId::Form3 << 't' << "";
        QTest::newRow("About, a double quote") << WindowId::Form2 << '"' << "";
        QTest::newRow("About, nothing") << WindowId::Form2 << '\0' << "";
        // The letter f marks a menu in the main window, but menus are not controls, so nothing is
        // found.
        QTest::newRow("the main window") << WindowId::Form1 << 'f' << "";
    }
    void accessKeyInDialog()
    {
        QFETCH(WindowId, dialog);
        QFETCH(char, letter);
        QFETCH(QString, control);
        const std::optional<std::string_view> found = ProgramCore::AccessKeyControl(dialog, letter);
        // The view is converted with its explicit size because a string_view need not end in a
        // null character. When there is no control, the null QString compares equal to the empty
        // one in the data.
        QCOMPARE(found ? QString::fromUtf8(found->data(), static_cast<qsizetype>(found->size())) : QString(), control);
    }

    void fixedControls_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("the domain") << WindowId::Form3 << "CheckBox2" << true;
        // Of the controls listed here only CheckBox2 is fixed, yet it remains a Tab stop, as the
        // constraints row of tabStops_data shows.
        QTest::newRow("distinct letters") << WindowId::Form3 << "CheckBox1" << false;
        QTest::newRow("the constraints' OK") << WindowId::Form3 << "Button1" << false;
        QTest::newRow("the About box's OK") << WindowId::Form2 << "Button1" << false;
    }
    void fixedControls()
    {
        QFETCH(WindowId, window);
        QFETCH(QString, control);
        QFETCH(bool, fixed);
        QCOMPARE(ProgramCore::ControlFixed(window, control.toStdString()), fixed);
    }

    // The controls Tab goes round, in order; the first has the focus when the dialog first opens.
    void tabStops_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("constraints") << WindowId::Form3 << QStringList{"Button1", "CheckBox1", "CheckBox2"};
        QTest::newRow("About: only OK") << WindowId::Form2 << QStringList{"Button1"};
    }
    void tabStops()
    {
        QFETCH(WindowId, window);
        QFETCH(QStringList, stops);
        QStringList found;
        // Comparing the whole list checks the order and the number of stops as well as the names.
        for (const ControlText* control : TabStops(window)) {
            found << QString::fromUtf8(control->Name.data(), static_cast<qsizetype>(control->Name.size()));
        }
        QCOMPARE(found, stops);
    }

    // Every control's font has families to ask for, its own among them, wherever it is drawn.
    void fontFamilies_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::newRow("main window") << WindowId::Form1;
        QTest::newRow("About") << WindowId::Form2;
        QTest::newRow("constraints") << WindowId::Form3;
    }
    void fontFamilies()
    {
        QFETCH(WindowId, window);
        for (const ControlText& control : Window(window).Controls) {
            const std::span<const std::string_view> families = FontFamilies(control.Font);
            // An empty list of families fails too, since find then returns end().
            QVERIFY2(std::ranges::find(families, control.Font.Family) != families.end(), control.Name.data());
        }
    }

    void accessKeys_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("plain");
        QTest::newRow("first letter") << "&Fichier" << "f" << "Fichier";
        // The ampersand marks the letter after it, wherever it stands; the key is given in lower
        // case, so "M&OY" yields o and the plain text "MOY".
        QTest::newRow("inside a word") << "Résolution avec une optimisation M&OY" << "o"
                                       << "Résolution avec une optimisation MOY";
        QTest::newRow("before an accented word") << "&Résoudre le problème" << "r" << "Résoudre le problème";
        QTest::newRow("none") << "Toutes les lettres  sont différentes" << "" << "Toutes les lettres  sont différentes";
        // An ampersand with no letter after it marks nothing but is still removed from the plain
        // caption.
        QTest::newRow("ampersand last") << "OK&" << "" << "OK";
    }
    void accessKeys()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QFETCH(QString, plain);
        const std::string text = caption.toStdString();
        const char found = AccessKey(text);
        // AccessKey returns 0 when no letter is marked, which is turned into an empty string here
        // to match the data.
        QCOMPARE(found == 0 ? QString() : QString(QChar::fromLatin1(found)), key);
        QCOMPARE(QString::fromStdString(PlainCaption(text)), plain);
        // The key's letter is where AccessKeyAt says it is in the plain caption.
        const std::size_t at = AccessKeyAt(text);
        // The position counts bytes of UTF-8, not characters. In "Résolution avec une optimisation
        // MOY" the é takes two bytes, so the O is at 35; a count of characters would give 34 and
        // find the M. The letter is lowered before the comparison because the key is in lower
        // case.
        QCOMPARE(at == std::string_view::npos ? QString() : QString(QChar::fromLatin1(std::tolower(plain.toStdString()[at]))), key);
    }

    // A letter typed in the menu bar or in an open menu must lead to one place only.
    void accessKeysAreUnique()
    {
        // insert reports through second whether the letter was new, so a letter used twice fails
        // at its second menu or item.
        std::set<char> bar;
        for (const MenuText& menu : MainMenu()) {
            QVERIFY2(bar.insert(AccessKey(menu.Caption)).second, menu.Name.data());
            // A new set for each menu: only one menu is open at a time, so both puzzles can use m
            // for their MAX item.
            std::set<char> inMenu;
            for (const MenuItemText& item : menu.Items) {
                const char key = AccessKey(item.Caption);
                // Every item needs a key of its own: 0, meaning none, is refused before the check
                // for duplicates.
                QVERIFY2(key != 0 && inMenu.insert(key).second, item.Name.data());
                // Compares addresses, so Item must return a reference to the entry in the menu
                // table itself; an equal copy would fail.
                QCOMPARE(&Item(item.Id), &item);
                // The way back from an item to its menu must agree with the table.
                QCOMPARE(MenuOf(item.Id), menu.Id);
            }
        }
    }
};

// No QApplication is created, as nothing here opens a window or needs an event loop.
QTEST_APPLESS_MAIN(TestProgramCore)
#include "tst_program_core.moc"
