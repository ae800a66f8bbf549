#pragma once

#include "window_texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class ResultsArea;
struct SolvingCommand;

// What a front end does for the program core: it holds the results area the searches write in,
// draws the state again when told, and opens and closes its windows.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Where the searches write: the main window's Memo1.
    virtual ResultsArea& Results() = 0;
    // The state changed: draw what ProgramCore says the windows show.
    virtual void Redraw() = 0;
    // Shows a dialog modally; it may return before the dialog closes (a web page cannot wait).
    virtual void ShowModal(WindowId dialog) = 0;
    // Closes a window; closing the main window ends the program.
    virtual void Close(WindowId window) = 0;
    // Gives the results the focus with the caret at the start of line caretLine (counted from 0)
    // and the view at the end of the text. The core puts it on the completion line: a screen
    // reader reads the count at once, and the eye finds it where the view has scrolled to.
    virtual void FocusResults(std::size_t caretLine) = 0;
};

// The keys a dialog answers whatever control has the focus.
enum class DialogKey { Enter, Space, Escape };

// What a dialog does with such a key.
enum class DialogKeyAction {
    Nothing,    // the key is taken and does nothing
    PressOk,    // ProgramCore::PressOk(dialog), as a click on the OK button does
    Close,      // the dialog closes, applying nothing
    ControlOwn, // the focused control does what it does with it (Space toggles a check box)
};

// The program without any window toolkit: what its windows show and what each user action does.
// The Qt windows on the desktop and the web page draw this state and pass their user's actions
// back here, so that every rule of the windows is written once.
class ProgramCore {
public:
    explicit ProgramCore(FrontEnd& frontEnd);
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    // What the windows show.
    bool MenuEnabled(MenuId menu) const { return menuEnabled_[Index(menu)]; }
    bool ItemEnabled(ItemId item) const { return itemEnabled_[Index(item)]; }
    // Memo1 is hidden until the first solving command.
    bool ResultsShown() const { return resultsShown_; }
    // True while a search writes into the results.
    bool SearchRunning() const { return searchRunning_; }
    const std::string& StatusText() const { return statusText_; }
    // The constraints dialog's CheckBox1, as the user last left it (applied or not).
    bool AllDifferentChecked() const { return allDifferentChecked_; }

    // A menu item chosen; a disabled item, or an item of a disabled menu, does nothing.
    void Choose(ItemId item);
    // The user checks or unchecks CheckBox1 of the constraints dialog.
    void SetAllDifferentChecked(bool checked);
    // The OK button (Button1) of a dialog: the constraints dialog applies its choice, then
    // either dialog closes.
    void PressOk(WindowId dialog);
    // What a key does in a dialog with this control focused (its object name).
    static DialogKeyAction KeyInDialog(WindowId dialog, DialogKey key, std::string_view focusedControl);
    // The control of a dialog that an access-key chord (Alt + the letter) focuses and presses.
    static std::optional<std::string_view> AccessKeyControl(WindowId dialog, char letter);
    // A control that only states something: always checked, never changed nor focused
    // (ControlText::Fixed).
    static bool ControlFixed(WindowId window, std::string_view control);

    // Whether the letters of SEND+MORE=MONEY must take different digits: records the rule for
    // the searches and offers the commands that fit it, either the three strategies or only the
    // search without the rule.
    void SetAllDifferentRequired(bool required);

private:
    static constexpr std::size_t Index(MenuId menu) { return static_cast<std::size_t>(menu); }
    static constexpr std::size_t Index(ItemId item) { return static_cast<std::size_t>(item); }

    // The main window being made: distinct letters are required from the start.
    void FormCreate();
    void OfferCommandsFor(bool allDifferentRequired);
    // Each menu item's action.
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
    // Runs a solving command with its puzzle's menu disabled until the search has ended.
    void RunSolvingCommand(MenuId puzzleMenu, const SolvingCommand& command);

    FrontEnd& frontEnd_;
    std::array<bool, 4> menuEnabled_{true, true, true, true};
    std::array<bool, 10> itemEnabled_{};
    bool resultsShown_ = false;
    bool searchRunning_ = false;
    std::string statusText_;
    bool allDifferentChecked_ = true;
};
