/*
 * Tests the text results area on its own, without a window. The area-level tests append, add lines
 * and clear, then compare the exact text, line breaks included. The others go through
 * ResultsAreaBinding, which decides where code that is not handed an area writes.
 */
#include "results_area.h"
#include "results_area_cases.h"
#include "search_state.h"

#include <QTest>

class TestResultsArea : public QObject {
    Q_OBJECT

private slots:
    void addLine_data() { AddLineCases(); }
    void addLine()
    {
        QFETCH(QString, before);
        QFETCH(QString, line);
        QFETCH(QString, after);
        TextResultsArea area;
        // Puts the starting text in place with AppendText, which adds no break of its own, so the
        // cursor may stand in mid-line when AddLine runs.
        area.AppendText(before.toStdString());
        area.AddLine(line.toStdString());
        QCOMPARE(QString::fromStdString(area.Text()), after);
    }

    void appendTextAddsNoLineBreak()
    {
        TextResultsArea area;
        area.AddLine("Solutions trouvées :");
        area.AppendText("2  ");
        area.AppendText("7  ");
        QCOMPARE(area.Text(), std::string("Solutions trouvées :\r\n2  7  "));
    }

    void clearEmptiesTheText()
    {
        TextResultsArea area;
        area.AppendText("abc");
        area.Clear();
        QCOMPARE(area.Text(), std::string());
        // Writing again after Clear shows that no old text or break is left in front of the new
        // line.
        area.AddLine("x");
        QCOMPARE(area.Text(), std::string("x\r\n"));
    }

    void completionLine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0 << "Fin de recherche de solutions( 0 solutions trouvées).\r\n";
        QTest::newRow("one stays plural") << 1 << "Fin de recherche de solutions( 1 solutions trouvées).\r\n";
        QTest::newRow("25") << 25 << "Fin de recherche de solutions( 25 solutions trouvées).\r\n";
        QTest::newRow("more than a thousand, no grouping")
            << 1155 << "Fin de recherche de solutions( 1155 solutions trouvées).\r\n";
    }
    void completionLine()
    {
        QFETCH(int, count);
        QFETCH(QString, line);
        TextResultsArea area;
        // Has to exist before ReportSearchEnd(), which takes no area and writes to the bound one.
        // The count likewise comes from SearchState, not from an argument.
        const ResultsAreaBinding binding(area);
        SearchState.SolutionCount = count;
        ReportSearchEnd();
        QCOMPARE(QString::fromStdString(area.Text()), line);
    }

    void bindingRestoresThePreviousArea()
    {
        TextResultsArea outer;
        TextResultsArea inner;
        const ResultsAreaBinding outerBinding(outer);
        {
            // The inner block ends this binding's life before "outer" is written. Both areas are
            // declared ahead of their bindings and so outlive them.
            const ResultsAreaBinding innerBinding(inner);
            BoundResultsArea().AddLine("inner");
        }
        BoundResultsArea().AddLine("outer");
        QCOMPARE(inner.Text(), std::string("inner\r\n"));
        QCOMPARE(outer.Text(), std::string("outer\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestResultsArea)
#include "tst_results_area.moc"
