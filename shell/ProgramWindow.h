#pragma once

#include "shell/ErrorReport.h"
#include "shell/Preparation.h"
#include "shell/WindowId.h"
#include "widgets/GraphicButton.h"
#include "widgets/Twips.h"

#include <QAbstractButton>
#include <QWidget>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>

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
        Twips::Place clientArea;
    };

    // A font of a window's design, by the face the design names (FontBook picks the face
    // drawn). A null face keeps the window's font.
    struct FontDesign
    {
        const char16_t *face = nullptr;
        qreal points = 0;
        bool bold = false;
    };

    // A graphical push button of a window's design; places in twips. What is left out keeps
    // the default: the window's font and pointer, no tooltip, no click action, heard by its
    // caption, wrapped onto further lines.
    template<class W>
    struct ButtonDesign
    {
        const char *name;
        const char16_t *caption;
        Twips::Place place;
        QRgb background;
        const char16_t *tooltip = nullptr;
        void (W::*click)() = nullptr;
        FontDesign font = {};
        std::optional<Qt::CursorShape> pointer = {};
        // For screen readers: a label heard with the caption as it is at the time ("Атомная
        // масса: 55.845"), or a name heard instead of the caption.
        const char16_t *spokenLabel = nullptr;
        const char16_t *accessibleName = nullptr;
        // A field that shows one value keeps it on one line.
        bool singleLine = false;
    };

    explicit ProgramWindow(const Design &design);

    WindowId windowId() const { return m_id; }

    // A drag of text out of one of its boxes is under way (QDrag::exec runs its loop).
    bool dragUnderWay() const;

    // The windows' maker for the program's accessible factory.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // The window that a click on this one opens next: it is built ahead once this window has
    // been painted (Preparation).
    template<class W>
    void prepareNext()
    {
        m_next = W::id;
        m_plan = &Preparation::plan<W>;
    }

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
        auto *button = new GraphicButton(this, design.name, QString::fromUtf16(design.caption),
                                         Twips::rect(design.place), QColor(design.background));
        if (design.font.face)
            button->setFont(designFont(design.font));
        if (design.pointer)
            button->setCursor(*design.pointer);
        if (design.tooltip)
            button->setToolTip(QString::fromUtf16(design.tooltip));
        if (design.spokenLabel)
            button->setSpokenLabel(QString::fromUtf16(design.spokenLabel));
        if (design.accessibleName)
            button->setAccessibleName(QString::fromUtf16(design.accessibleName));
        button->setSingleLine(design.singleLine);
        if (design.click)
            onClick(button, design.click);
        else
            button->setServesAsLabel(true);
        return button;
    }

    // Every button of a design table, made in the table's order; each at its row's index.
    template<class W, std::size_t N>
    std::array<GraphicButton *, N> addButtons(const ButtonDesign<W> (&designs)[N])
    {
        std::array<GraphicButton *, N> made{};
        for (std::size_t i = 0; i < N; ++i)
            made[i] = addButton(designs[i]);
        return made;
    }

    static QFont designFont(const FontDesign &design);

    // The tab order of the design; the first control gets the focus at the first show.
    static void setTabRing(std::initializer_list<QWidget *> order);

    // Escape in the button's window presses the button, as Return on it does: the key that
    // leaves a window, for the windows whose way out loses nothing (the card, Help).
    static void pressOnEscape(QAbstractButton *button);

private:
    WindowId m_id;
    WindowId m_next = WindowId::Start;
    Preparation::Plan m_plan = nullptr;
};
