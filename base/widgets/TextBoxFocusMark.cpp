#include "widgets/TextBoxFocusMark.h"

#include "widgets/FocusMarkStyle.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>

TextBoxFocusMark::TextBoxFocusMark(QAbstractScrollArea *box)
    : QFocusFrame(box)
    , m_box(box)
{
    // It follows the box itself rather than through QFocusFrame::setWidget, which would put it
    // around the box, over the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(box->rect());
    box->installEventFilter(this);
    raise();
}

bool TextBoxFocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(m_box->rect());
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            raise();
            update();
            break;
        default:
            break;
        }
    }
    return false;
}

void TextBoxFocusMark::paintEvent(QPaintEvent *)
{
    if (!m_box->hasFocus())
        return;
    QPainter painter(this);
    FocusMarkStyle::drawMark(&painter, rect(), m_box->palette().color(QPalette::Base));
}
