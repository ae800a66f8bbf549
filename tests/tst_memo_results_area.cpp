/*
 * Runs the shared line cases and a clear-and-rewrite sequence on a MemoResultsArea that writes to
 * a real QPlainTextEdit, and reads the text back from the widget.
 */
#include "memo_results_area.h"
#include "results_area_cases.h"

#include <QPlainTextEdit>
#include <QTest>

// The main window's results area follows the same line rules as the in-memory one.
class TestMemoResultsArea : public QObject {
    Q_OBJECT

private slots:
    void addLine_data() { AddLineCases(); }
    void addLine()
    {
        QFETCH(QString, before);
        QFETCH(QString, line);
        QFETCH(QString, after);
        QPlainTextEdit memo;
        MemoResultsArea area(memo);
        area.AppendText(before.toStdString());
        area.AddLine(line.toStdString());
        // The shared cases use \r\n, but toPlainText gives \n.
        QCOMPARE(memo.toPlainText(), QString(after).replace("\r\n", "\n"));
    }

    void clearThenWriteAgain()
    {
        QPlainTextEdit memo;
        MemoResultsArea area(memo);
        area.AddLine("old");
        area.Clear();
        area.AddLine("Solutions trouvées :");
        area.AppendText("2  ");
        QCOMPARE(memo.toPlainText(), QString("Solutions trouvées :\n2  "));
        // One block per line: clearing must leave no empty block ahead of the new text.
        QCOMPARE(memo.document()->blockCount(), 2);
    }
};

QTEST_MAIN(TestMemoResultsArea)
#include "tst_memo_results_area.moc"
