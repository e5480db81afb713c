#pragma once

#include "shell/ErrorReport.h"
#include "shell/WindowId.h"
#include "widgets/GraphicButton.h"
#include "widgets/Twips.h"

#include <QAbstractButton>
#include <QWidget>
#include <initializer_list>

class QAccessibleInterface;

// The base of the seven windows: an ordinary top-level window built from its design (caption,
// icon, client area in twips), with no event handling of its own. A close from the frame
// destroys the window and empties its registry slot; nothing else runs.
class ProgramWindow : public QWidget
{
    Q_OBJECT

public:
    struct Design
    {
        WindowId id;
        const char *name;
        QString caption;
        bool hasIcon;
        int left, top, width, height; // client area, twips
    };

    // A graphical push button of a window's design; places in twips, no tooltip or click action
    // where those are null.
    template<class W>
    struct ButtonDesign
    {
        const char *name;
        const char16_t *caption;
        int left, top, width, height;
        QRgb background;
        const char16_t *tooltip;
        void (W::*click)();
    };

    explicit ProgramWindow(const Design &design);

    WindowId windowId() const { return m_id; }

    // The windows' maker for the program's accessible factory.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);

protected:
    void closeEvent(QCloseEvent *event) override;

    // Connects a control's click (a button's, a table cell's) to a handler of the window,
    // through the error report.
    template<class Control, class W>
    void onClick(Control *control, void (W::*handler)())
    {
        W *self = static_cast<W *>(this);
        connect(control, &Control::clicked, this,
                [self, handler] { ErrorReport::run([self, handler] { (self->*handler)(); }); });
    }

    template<class W>
    GraphicButton *addButton(const ButtonDesign<W> &design)
    {
        auto *button = new GraphicButton(
                this, design.name, QString::fromUtf16(design.caption),
                Twips::rect(design.left, design.top, design.width, design.height),
                QColor(design.background));
        if (design.tooltip)
            button->setToolTip(QString::fromUtf16(design.tooltip));
        if (design.click)
            onClick(button, design.click);
        return button;
    }

    // The tab order of the design; the first control gets the focus at the first show.
    static void setTabRing(std::initializer_list<QWidget *> order);

private:
    WindowId m_id;
};
