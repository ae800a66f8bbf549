#pragma once

#include <QTest>

// How adding a line depends on how the text ends. Shared by the in-memory results area and
// the main window's, which must follow the same rules. The text starts as `before` (written
// with AppendText); "\r\n" stands for a line break.
inline void AddLineCases()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty text") << "" << "Solutions trouvées :" << "Solutions trouvées :\r\n";
    QTest::newRow("empty line on empty text") << "" << "" << "\r\n";
    QTest::newRow("finished line then line") << "abc\r\n" << "def" << "abc\r\ndef\r\n";
    QTest::newRow("unfinished line then line") << "abc" << "def" << "abc\r\ndef";
    QTest::newRow("unfinished row then empty line finishes it")
        << "Solutions trouvées :\r\n2  7  6  " << "" << "Solutions trouvées :\r\n2  7  6  \r\n";
    QTest::newRow("finished line then empty line adds a blank line") << "abc\r\n" << "" << "abc\r\n\r\n";
    QTest::newRow("blank line then line") << "abc\r\n\r\n" << "def" << "abc\r\n\r\ndef\r\n";
    QTest::newRow("finished line then separator") << "4  3  8  \r\n" << " " << "4  3  8  \r\n \r\n";
    QTest::newRow("completion line after finished text")
        << "  1 * 5 * 6 * 3 * 2 * 8 * 7 * 0\r\n" << "Fin de recherche de solutions( 25 solutions trouvées)."
        << "  1 * 5 * 6 * 3 * 2 * 8 * 7 * 0\r\nFin de recherche de solutions( 25 solutions trouvées).\r\n";
}
