#include "bench_registry.h"

#include "startup.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>


namespace {

// From choosing the menu item until the results are in the window and it has painted once.
void RunCommand(benchmark::State& state, const QString& item, bool allDifferent)
{
    ApplicationWindows windows;
    // Drop or keep distinct letters the way a user does: through the dialog's OK button.
    windows.Form3.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(allDifferent);
    windows.Form3.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    windows.Form1.show();
    windows.Form1.repaint();
    auto* action = windows.Form1.findChild<QAction*>(item);
    if (action == nullptr || !action->isEnabled()) {
        state.SkipWithError("menu item missing or not enabled");
        return;
    }
    for (auto _ : state) {
        action->trigger();
        windows.Form1.repaint();
    }
    const auto* memo = windows.Form1.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    state.counters["lines"] = static_cast<double>(memo->document()->blockCount());
}

void Register(const char* item, bool allDifferent = true)
{
    const QString name = QString::fromLatin1(item);
    benchmark::RegisterBenchmark(("Command/" + name).toStdString().c_str(), [=](benchmark::State& state) {
        RunCommand(state, name, allDifferent);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void RegisterCommandBenchmarks()
{
    Register("Rsoudreleproblme1", false);
    for (const char* item : {"Mthode11", "Mthode21", "Mthode31", "RsolutionavecuneoptimisationMAX1",
                             "RsolutionavecuneoptimisationMOY1", "Uneseullesoultion1"}) {
        Register(item);
    }
}
