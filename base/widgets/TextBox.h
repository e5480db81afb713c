#pragma once

#include <QPlainTextEdit>

// The program's multi-line text box: a QPlainTextEdit that takes pastes and drops safely.
// A paste from a clipboard that offers no format at all (no program owns it, the normal state
// on a fresh login without a clipboard manager) inserts nothing: the toolkit's own text box
// would read the first of no formats and crash. And a box holds at most maximumLength
// characters, as a line edit does: laying out one line costs time that grows with the square of
// its length while the window waits, so a pasted line of megabytes would hold the window for
// minutes. What goes beyond the limit is left out of whatever brings it, a paste, a drop, a
// typed key or an input method's text; a character pair is never split.
class TextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    // QLineEdit's limit, which the table cells have: some forty times the longest text the
    // program puts into a box, and a line of it still laid out in about a tenth of a second.
    static constexpr int maximumLength = 32767;

    explicit TextBox(QWidget *parent);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // The number of characters that may go in place of the current selection. A text moved
    // within the box by a drag has left its place before it is inserted again.
    int room() const;
    // Cuts text to what fits in place of the current selection; false when nothing does.
    bool fit(QString &text) const;
};
