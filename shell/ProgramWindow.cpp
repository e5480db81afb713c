#include "shell/ProgramWindow.h"

#include "shell/WindowRegistry.h"
#include "widgets/FontBook.h"
#include "widgets/ProgramIcon.h"
#include "widgets/Twips.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QDrag>
#include <QShortcut>

ProgramWindow::ProgramWindow(const Design &design)
    : QWidget(nullptr)
    , m_id(design.id)
{
    setObjectName(QString::fromUtf8(design.name));
    // A window without a caption still gets the program's name in its title bar from the X11
    // platform when its title is empty; a blank keeps the bar empty, as designed.
    setWindowTitle(design.caption.isEmpty() ? QStringLiteral(" ") : design.caption);
    // The card has no icon at all: an empty icon, and none set on the application that it could
    // inherit.
    setWindowIcon(design.hasIcon ? ProgramIcon::icon() : QIcon());
    // No WA_DeleteOnClose: the registry destroys a closed window when no code of the window is
    // running any more (WindowRegistry::retire).
    setGeometry(Twips::rect(design.clientArea));
}

void ProgramWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Works around Qt 6.4: an accepted close destroys the native window at once, and the Windows
    // drag, when it ends, sends a mouse release to the window it started in through that native
    // window without looking whether it is still there. So a window closed during a drag out of
    // it keeps its native window until the registry destroys it, after the drag's loop: the close
    // is taken (the slot empties, the drag is cancelled, the window hidden), the event refused.
    // Check whether QWindowsOleDropSource::QueryContinueDrag still reads
    // m_windowUnderMouse->handle() without a test for null.
    const bool dragging = dragUnderWay();
    WindowRegistry::forget(this);
    if (dragging)
        event->ignore();
}

bool ProgramWindow::dragUnderWay() const
{
    return !findChildren<QDrag *>().isEmpty();
}

void ProgramWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Once, at the first paint on screen: the work ahead waits until the pupil sees this window.
    if (m_plan && isVisible()) {
        Preparation::afterPaint(this, m_next, m_plan);
        m_plan = nullptr;
    }
}

void ProgramWindow::setTabRing(std::initializer_list<QWidget *> order)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    if (order.size() > 0)
        (*order.begin())->setFocus(Qt::OtherFocusReason);
}

void ProgramWindow::pressOnEscape(QAbstractButton *button)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), button->window());
    escape->setContext(Qt::WindowShortcut);
    // A held key presses once, as Return does.
    escape->setAutoRepeat(false);
    connect(escape, &QShortcut::activated, button, &QAbstractButton::click);
}

QAccessibleInterface *ProgramWindow::accessibleInterface(const QString &className, QObject *object)
{
    // A plain top-level widget is a "filler" to assistive technology; screen readers announce
    // a window only when it is a frame.
    if (className == QLatin1String("ProgramWindow"))
        if (auto *window = qobject_cast<ProgramWindow *>(object))
            return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

QFont ProgramWindow::designFont(const FontDesign &design)
{
    return FontBook::font(QString::fromUtf16(design.face), design.points, design.bold);
}
