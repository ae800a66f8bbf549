#include "memo_results_area.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

MemoResultsArea::MemoResultsArea(QPlainTextEdit& memo)
    : memo_(memo)
{
}

void MemoResultsArea::ClearText()
{
    memo_.clear();
}

void MemoResultsArea::WriteText(std::string_view text)
{
    // The document keeps lines as blocks: each line break becomes the start of a new block.
    QString addition = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    addition.replace(QString::fromLatin1(LineBreak.data(), LineBreak.size()), QStringLiteral("\n"));
    QTextCursor end(memo_.document());
    end.movePosition(QTextCursor::End);
    end.insertText(addition);
}

bool MemoResultsArea::LastLineIsEmpty() const
{
    // An empty document has one empty block, and a text ending with a line break ends with one.
    return memo_.document()->lastBlock().text().isEmpty();
}
