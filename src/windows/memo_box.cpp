#include "windows/memo_box.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace tarvelo {

namespace {

void deliverPendingResize(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    QResizeEvent resize(widget->size(), QSize());
    QCoreApplication::sendEvent(widget, &resize);
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
}

} // namespace

MemoBox::MemoBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setAccessibleName(QStringLiteral("メモ"));
    // Tab moves on through the window, as in every other box; the memo holds no tabs.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Both bars always stand, so the width the text wraps at never changes when
    // the memo grows past its height.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void MemoBox::addLine(const QString& line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QStringList MemoBox::lines() const
{
    // A hidden memo takes a new size only when shown, yet its lines follow its
    // size all the same: hand the frame, then the text area, the resize each is
    // waiting for (the text is laid out again when the text area's width changes).
    auto* self = const_cast<MemoBox*>(this);
    deliverPendingResize(self);
    deliverPendingResize(self->viewport());

    QStringList result;
    const QTextDocument* doc = document();
    QAbstractTextDocumentLayout* docLayout = doc->documentLayout();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const bool lastBlock = !block.next().isValid();
        if (lastBlock && text.isEmpty())
            break;
        docLayout->blockBoundingRect(block); // lays the block out at the current width
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0) {
            result.append(text);
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            result.append(text.mid(row.textStart(), row.textLength()));
        }
    }
    return result;
}

QString MemoBox::recordLine(const QString& area, const QString& angle)
{
    return area + QLatin1Char(' ') + angle;
}

} // namespace tarvelo
