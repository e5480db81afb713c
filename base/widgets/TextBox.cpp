#include "widgets/TextBox.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{ }

int TextBox::room() const
{
    // The document counts one paragraph separator more than its text has.
    const int length = document()->characterCount() - 1;
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    return std::max(0, maximumLength - (length - selected));
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    // Works around Qt 6.4: QPlainTextEdit::insertFromMimeData reads the first of the formats a
    // paste offers without looking whether there is one, and a clipboard that no program owns
    // offers none: the paste crashes. Still needed while tst_x11_paste crashes with such a
    // source handed on to it.
    return source && !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (!canInsertFromMimeData(source))
        return;
    // A plain text box takes only the text of whatever it is given.
    QString text = source->text();
    if (text.isEmpty())
        return;
    const int limit = room();
    if (text.size() > limit) {
        text.truncate(limit);
        // Half a character pair is no character.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
        if (text.isEmpty())
            return;
    }
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}
