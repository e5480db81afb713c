#include "widgets/TextBox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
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

bool TextBox::fit(QString &text) const
{
    const int limit = room();
    if (text.size() > limit) {
        text.truncate(limit);
        // Half a character pair is no character.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return !text.isEmpty();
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
    if (!fit(text))
        return;
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    // A key that types inserts its text, Return and Enter a line break; control characters
    // are the keys of editing and of shortcuts, which insert nothing.
    QString text = event->text();
    const bool breaksLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (breaksLine)
        text = QStringLiteral("\n");
    const bool types = !isReadOnly() && !text.isEmpty()
            && (breaksLine || text.front() == u'\t'
                || text.front().category() != QChar::Other_Control);
    if (!types || text.size() <= room()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (breaksLine || !fit(text)) {
        event->accept();
        return;
    }
    QKeyEvent cut(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                  event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                  1, event->device());
    QPlainTextEdit::keyPressEvent(&cut);
    event->setAccepted(cut.isAccepted());
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    QString commit = event->commitString();
    if (isReadOnly() || commit.isEmpty() || commit.size() <= room()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // What is composed but not committed is shown, not held by the box.
    fit(commit);
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());
}
