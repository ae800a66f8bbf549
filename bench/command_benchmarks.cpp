#include "bench_registry.h"

#include "search_state.h"
#include "startup.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// From choosing the menu item until the results are in the window and it has painted once.
void RunCommand(benchmark::State& state, QAction* (*item)(TForm1&), bool allDifferent)
{
    ApplicationWindows windows;
    // Drop or keep distinct letters the way a user does: through the dialog's OK button.
    windows.Form3.CheckBox1->setChecked(allDifferent);
    windows.Form3.Button1Click();
    windows.Form1.show();
    windows.Form1.repaint();
    QAction* action = item(windows.Form1);
    if (!action->isEnabled()) {
        state.SkipWithError("menu item not enabled");
        return;
    }
    for (auto _ : state) {
        action->trigger();
        windows.Form1.repaint();
    }
    state.counters["lines"] = static_cast<double>(windows.Form1.Memo1->document()->blockCount());
}

template <QAction* TForm1::*Item>
void Register(const char* name, bool allDifferent = true)
{
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
        RunCommand(state, [](TForm1& form) { return form.*Item; }, allDifferent);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void RegisterCommandBenchmarks()
{
    Register<&TForm1::Rsoudreleproblme1>("Command/Rsoudreleproblme1", false);
    Register<&TForm1::Mthode11>("Command/Mthode11");
    Register<&TForm1::Mthode21>("Command/Mthode21");
    Register<&TForm1::Mthode31>("Command/Mthode31");
    Register<&TForm1::RsolutionavecuneoptimisationMAX1>("Command/RsolutionavecuneoptimisationMAX1");
    Register<&TForm1::RsolutionavecuneoptimisationMOY1>("Command/RsolutionavecuneoptimisationMOY1");
    Register<&TForm1::Uneseullesoultion1>("Command/Uneseullesoultion1");
}
