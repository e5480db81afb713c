#include "reference/ElementCell.h"

#include "reference/CellEditor.h"
#include "reference/ElementCellAccessible.h"
#include "reference/TablicaWindow.h"
#include "widgets/LineEditLook.h"

#include <QPainter>
#include <QPixmapCache>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <cmath>

ElementCell::ElementCell(QWidget *window, int number)
    : QWidget(window)
    , m_number(number)
{
    // Assistive technology asks about a cell only once there is one.
    static const bool accessibleInstalled = (ElementCellAccessible::install(), true);
    (void)accessibleInstalled;
    setObjectName(QStringLiteral("q%1").arg(number));
    // What a line edit sets for itself.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
}

ElementCell::~ElementCell()
{
    // The line edit may have the focus, and it asks its cell about the selection as it gives
    // the focus up: it goes first, while the cell is still whole.
    setFocusProxy(nullptr);
    delete m_editor;
}

QString ElementCell::text() const
{
    return m_editor ? m_editor->text() : m_text;
}

void ElementCell::setText(const QString &text)
{
    if (m_editor) {
        m_editor->setText(text);
        return;
    }
    m_text = text;
    update();
}

void ElementCell::setKeepsSelection(bool keep)
{
    m_keepsSelection = keep;
    if (keep) {
        // The selection keeps its active colours while the focus is elsewhere.
        QPalette colours = palette();
        colours.setColor(QPalette::Inactive, QPalette::Highlight,
                         colours.color(QPalette::Active, QPalette::Highlight));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Active, QPalette::HighlightedText));
        setPalette(colours);
    }
}

void ElementCell::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The line edit carries the cell's colours as its own (see CellEditor).
    if (event->type() == QEvent::PaletteChange && m_editor)
        m_editor->setPalette(palette());
}

QLineEdit *ElementCell::existingLineEdit() const
{
    return m_editor;
}

QLineEdit *ElementCell::lineEdit()
{
    if (!m_editor)
        setFocusProxy(makeEditor());
    return m_editor;
}

CellEditor *ElementCell::makeEditor()
{
    const QScopedValueRollback laying(m_laying, true);
    m_editor = new CellEditor(this);
    connect(m_editor, &CellEditor::clicked, this, &ElementCell::clicked);
    // Next to the cell in the tab order rather than at the end of the window's.
    QWidget::setTabOrder(this, m_editor);
    m_editor->show();
    return m_editor;
}

bool ElementCell::goAcross(Qt::Key direction)
{
    auto *table = qobject_cast<TablicaWindow *>(window());
    if (!table)
        return false;
    const int next = TablicaWindow::neighbour(m_number, direction);
    if (next == 0)
        return false;
    // As Tab arrives: the symbol selected, ready to be read or typed over, the caret at its end;
    // from the right at its start, so that the next Left goes on at once, as the next Right
    // does. That is set up before the focus, which tells it.
    ElementCell *target = table->cell(next);
    if (direction == Qt::Key_Left) {
        const QScopedValueRollback quiet(target->m_laying, true);
        QLineEdit *edit = target->lineEdit();
        edit->setSelection(int(edit->text().size()), -int(edit->text().size()));
    }
    target->setFocus(Qt::TabFocusReason);
    return true;
}

void ElementCell::press()
{
    setFocus(Qt::OtherFocusReason);
    emit clicked();
}

void ElementCell::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_editor)
        return;
    // The line edit takes the focus for the same reason, so that Tab selects the symbol and a
    // click puts the caret where it was; only then is it made the cell's focus proxy, so that
    // the focus moves once, for that reason.
    makeEditor();
    // The cell's own focus, which the toolkit announces once this returns, is the one heard.
    const QScopedValueRollback laying(m_laying, true);
    m_editor->setFocus(event->reason());
    setFocusProxy(m_editor);
}

bool ElementCell::event(QEvent *event)
{
    // Input meant for the text box: the press that gave the cell the focus and what follows it
    // until the release reach the cell, not the line edit that now lies over it, and so does
    // input sent to the cell itself. A disabled cell takes none.
    if (CellEditor::isInput(event) && isEnabled()) {
        lineEdit();
        if (m_editor->takeOver(event))
            return true;
    }
    return QWidget::event(event);
}

QPixmap ElementCell::sharedPanel(const QStyleOptionFrame &panel) const
{
    // Styles draw a line edit's frame as an antialiased path, the greater part of painting a
    // table. The cells of one colour share one frame: drawn once over the window's background
    // into a pixmap, which each of them copies. Only where the copy is exact: whole device
    // pixels, a window that fills the background behind the cell with one colour, and a
    // palette of plain colours, which with the state, size and style is all a style draws from.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio) || !parentWidget() || !parentWidget()->isWindow()
        || parentWidget()->testAttribute(Qt::WA_TranslucentBackground))
        return QPixmap();
    QByteArray key("chemref-cell-panel");
    auto add = [&key](quint64 value) {
        key.append(reinterpret_cast<const char *>(&value), 8);
    };
    add(quintptr(style()));
    add(quint64(panel.rect.width()) << 32 | quint32(panel.rect.height()));
    add(quint64(ratio));
    add(quint64(panel.state.toInt()) << 32 | quint32(panel.direction));
    add(quint64(panel.lineWidth));
    const QPalette::ColorGroup group = panel.palette.currentColorGroup();
    if (parentWidget()->palette().brush(group, QPalette::Window)
        != panel.palette.brush(group, QPalette::Window))
        return QPixmap();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole)
            continue;
        const QBrush &brush = panel.palette.brush(group, QPalette::ColorRole(role));
        if (brush.style() != Qt::SolidPattern)
            return QPixmap();
        add(brush.color().rgba64());
    }
    const QString name = QString::fromLatin1(key.toBase64());
    QPixmap pixmap;
    if (QPixmapCache::find(name, &pixmap))
        return pixmap;
    pixmap = QPixmap(panel.rect.size() * int(ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(panel.palette.color(group, QPalette::Window));
    QPainter painter(&pixmap);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.end();
    QPixmapCache::insert(name, pixmap);
    return pixmap;
}

void ElementCell::paintEvent(QPaintEvent *)
{
    if (m_editor)
        return; // it covers the cell
    // As QLineEdit::paintEvent draws an unfocused line edit whose text fits: the style's panel,
    // then the text left-aligned and centred in height inside the contents and the margins.
    QPainter painter(this);
    const QStyleOptionFrame panel = LineEditLook::panel(*this);
    const QPixmap shared = sharedPanel(panel);
    if (shared.isNull())
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    else
        painter.drawPixmap(0, 0, shared);
    if (m_text.isEmpty())
        return;

    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);
    const QFontMetrics metrics = fontMetrics();
    // A glyph that reaches below the font's descent makes the line taller, as in QLineEdit.
    const int lineHeight = qMax(metrics.boundingRect(m_text).height(), metrics.height());
    const int lineTop = contents.y() + (contents.height() - lineHeight + 1) / 2;

    QTextLayout layout(m_text, font());
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // QLineEdit keeps the baseline where the font's ascent puts it.
    const QPoint topLeft(contents.x() + LineEditLook::margin,
                         lineTop - (qRound(line.ascent()) - metrics.ascent()));
    painter.setPen(palette().text().color());
    layout.draw(&painter, topLeft, {}, contents);
}
