#include "program_core.h"

#include "results_area.h"
#include "search_state.h"
#include "solving_command.h"

#include <cctype>

namespace {
constexpr std::string_view SearchRunningText = "Recherche des solutions en cours ...";
constexpr std::string_view SearchEndedText = "Recherche des solutions terminée.";
} // namespace

ProgramCore::ProgramCore(FrontEnd& frontEnd)
    : frontEnd_(frontEnd)
{
    itemEnabled_.fill(true);
    FormCreate();
}

void ProgramCore::FormCreate()
{
    // The front end draws the windows it makes from this state; no redraw yet.
    OfferCommandsFor(true);
}

void ProgramCore::SetAllDifferentRequired(bool required)
{
    OfferCommandsFor(required);
    frontEnd_.Redraw();
}

void ProgramCore::OfferCommandsFor(bool required)
{
    SearchState.AllDifferentRequired = required;
    // Exactly one set is offered: the three strategies, or the search without distinct letters.
    itemEnabled_[Index(ItemId::Rsoudreleproblme1)] = !required;
    itemEnabled_[Index(ItemId::Mthode11)] = required;
    itemEnabled_[Index(ItemId::Mthode21)] = required;
    itemEnabled_[Index(ItemId::Mthode31)] = required;
}

void ProgramCore::Choose(ItemId item)
{
    if (!ItemEnabled(item) || !MenuEnabled(MenuOf(item))) {
        return;
    }
    switch (item) {
    case ItemId::Contraintes1: return Contraintes1Click();
    case ItemId::Quitter1: return Quitter1Click();
    case ItemId::Rsoudreleproblme1: return Rsoudreleproblme1Click();
    case ItemId::Mthode11: return Mthode11Click();
    case ItemId::Mthode21: return Mthode21Click();
    case ItemId::Mthode31: return Mthode31Click();
    case ItemId::RsolutionavecuneoptimisationMAX1: return RsolutionavecuneoptimisationMAX1Click();
    case ItemId::RsolutionavecuneoptimisationMOY1: return RsolutionavecuneoptimisationMOY1Click();
    case ItemId::Uneseullesoultion1: return Uneseullesoultion1Click();
    case ItemId::Aproposde1: return Aproposde1Click();
    }
}

void ProgramCore::Contraintes1Click()
{
    frontEnd_.ShowModal(WindowId::Form3);
}

void ProgramCore::Quitter1Click()
{
    frontEnd_.Close(WindowId::Form1);
}

// "Résoudre le problème" and "sans optimisation" run the same search; the menu offers one or
// the other, as the constraints dialog says.
void ProgramCore::Rsoudreleproblme1Click()
{
    RunSolvingCommand(MenuId::Rsoudre1, SolvingCommands::SendMoreExhaustive);
}

void ProgramCore::Mthode11Click()
{
    RunSolvingCommand(MenuId::Rsoudre1, SolvingCommands::SendMoreMax);
}

void ProgramCore::Mthode21Click()
{
    RunSolvingCommand(MenuId::Rsoudre1, SolvingCommands::SendMoreMoy);
}

void ProgramCore::Mthode31Click()
{
    RunSolvingCommand(MenuId::Rsoudre1, SolvingCommands::SendMoreExhaustive);
}

void ProgramCore::RsolutionavecuneoptimisationMAX1Click()
{
    RunSolvingCommand(MenuId::RsoudreCarrmagique1, SolvingCommands::MagicMax);
}

void ProgramCore::RsolutionavecuneoptimisationMOY1Click()
{
    RunSolvingCommand(MenuId::RsoudreCarrmagique1, SolvingCommands::MagicMoy);
}

void ProgramCore::Uneseullesoultion1Click()
{
    RunSolvingCommand(MenuId::RsoudreCarrmagique1, SolvingCommands::MagicFirst);
}

void ProgramCore::Aproposde1Click()
{
    frontEnd_.ShowModal(WindowId::Form2);
}

void ProgramCore::RunSolvingCommand(MenuId puzzleMenu, const SolvingCommand& command)
{
    const ResultsAreaBinding binding(frontEnd_.Results());
    menuEnabled_[Index(puzzleMenu)] = false;
    resultsShown_ = true;
    frontEnd_.Redraw();
    WriteHeadings(command);
    statusText_ = SearchRunningText;
    searchRunning_ = true;
    frontEnd_.Redraw();
    RunSearch(command);
    searchRunning_ = false;
    statusText_ = SearchEndedText;
    menuEnabled_[Index(puzzleMenu)] = true;
    frontEnd_.Redraw();
    // The results are the window's one control: a keyboard user reads the count, selects and
    // copies straight after the command, without first moving the focus there. The completion
    // line is the last line written.
    frontEnd_.FocusResults(frontEnd_.Results().FinishedLines() - 1);
}

void ProgramCore::SetAllDifferentChecked(bool checked)
{
    allDifferentChecked_ = checked;
}

void ProgramCore::PressOk(WindowId dialog)
{
    if (dialog == WindowId::Form3) {
        SetAllDifferentRequired(allDifferentChecked_);
    }
    frontEnd_.Close(dialog);
}

DialogKeyAction ProgramCore::KeyInDialog(WindowId dialog, DialogKey key, std::string_view focusedControl)
{
    const bool okFocused = focusedControl == "Button1";
    switch (key) {
    case DialogKey::Escape:
        // The constraints dialog is left by its OK button or its close button only.
        return dialog == WindowId::Form3 ? DialogKeyAction::Nothing : DialogKeyAction::Close;
    case DialogKey::Enter:
        // Only OK applies the constraints: Enter elsewhere must not apply a half-made choice.
        return okFocused ? DialogKeyAction::PressOk : DialogKeyAction::Nothing;
    case DialogKey::Space:
        return okFocused ? DialogKeyAction::PressOk : DialogKeyAction::ControlOwn;
    }
    return DialogKeyAction::Nothing;
}

std::optional<std::string_view> ProgramCore::AccessKeyControl(WindowId dialog, char letter)
{
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (key == 0 || dialog == WindowId::Form1) {
        return std::nullopt;
    }
    for (const ControlText& control : Window(dialog).Controls) {
        if (control.Kind == ControlKind::Button && AccessKey(control.Caption) == key) {
            return control.Name;
        }
    }
    return std::nullopt;
}

bool ProgramCore::ControlFixed(WindowId window, std::string_view control)
{
    return Control(window, control).Fixed;
}
