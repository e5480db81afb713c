#include "reference/TablicaWindow.h"

#include "core/StaticText.h"
#include "reference/CellTable.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/ShowElement.h"
#include "shell/Module.h"
#include "shell/StartWindow.h"
#include "shell/WindowRegistry.h"
#include "widgets/FontBook.h"
#include "widgets/GraphicButton.h"
#include "widgets/LabelButton.h"
#include "widgets/TextBox.h"
#include "widgets/TextFit.h"
#include "widgets/Twips.h"

#include <QPushButton>

#include <algorithm>
#include <string_view>

namespace {

constexpr int cellSize = 495;
constexpr int pitch = 600;

// Columns of the main table: I A, II A, then III B ... VIII A at 1800 + 600 k.
constexpr int columnIA = 480;
constexpr int columnIIA = 1080;
constexpr int columnB(int k)
{
    return 1800 + pitch * k;
}
constexpr int columnIIIA = columnB(10);
constexpr int column57And89 = 1680;
constexpr int rowTop(int row)
{
    return 1200 + pitch * (row - 1);
}

struct HeaderDesign
{
    const char *name;
    const char16_t *caption;
    Twips::Place place;
    const char16_t *spoken; // what a screen reader hears: the caption says it only to the eye
};

// Group headers, period numbers and row labels: standard buttons with no click action.
constexpr HeaderDesign headers[] = {
        {.name = "Комманда1",
         .caption = u"I A",
         .place = {480, 720, 495, 375},
         .spoken = u"Группа I A"},
        {.name = "Комманда11",
         .caption = u"II A",
         .place = {1080, 1320, 495, 375},
         .spoken = u"Группа II A"},
        {.name = "Комманда10",
         .caption = u"III B",
         .place = {1800, 2520, 495, 375},
         .spoken = u"Группа III B"},
        {.name = "Комманда9",
         .caption = u"IV B",
         .place = {2400, 2520, 495, 375},
         .spoken = u"Группа IV B"},
        {.name = "Комманда8",
         .caption = u"V B",
         .place = {3000, 2520, 495, 375},
         .spoken = u"Группа V B"},
        {.name = "Комманда7",
         .caption = u"VI B",
         .place = {3600, 2520, 495, 375},
         .spoken = u"Группа VI B"},
        {.name = "Комманда6",
         .caption = u"VII B",
         .place = {4200, 2520, 495, 375},
         .spoken = u"Группа VII B"},
        {.name = "Комманда5",
         .caption = u"VIII B",
         .place = {4800, 2520, 1695, 375},
         .spoken = u"Группа VIII B"},
        {.name = "Комманда2",
         .caption = u"I B",
         .place = {6600, 2520, 495, 375},
         .spoken = u"Группа I B"},
        {.name = "Комманда12",
         .caption = u"II B",
         .place = {7200, 2520, 495, 375},
         .spoken = u"Группа II B"},
        {.name = "Комманда18",
         .caption = u"III A",
         .place = {7800, 1320, 495, 375},
         .spoken = u"Группа III A"},
        {.name = "Комманда17",
         .caption = u"IV A",
         .place = {8400, 1320, 495, 375},
         .spoken = u"Группа IV A"},
        {.name = "Комманда16",
         .caption = u"V A",
         .place = {9000, 1320, 495, 375},
         .spoken = u"Группа V A"},
        {.name = "Комманда15",
         .caption = u"VI A",
         .place = {9600, 1320, 495, 375},
         .spoken = u"Группа VI A"},
        {.name = "Комманда14",
         .caption = u"VII A",
         .place = {10200, 1320, 495, 375},
         .spoken = u"Группа VII A"},
        {.name = "Комманда13",
         .caption = u"VIIIA",
         .place = {10800, 720, 495, 375},
         .spoken = u"Группа VIII A"},
        {.name = "Комманда23",
         .caption = u"1",
         .place = {120, 1200, 255, 495},
         .spoken = u"Период 1"},
        {.name = "Комманда22",
         .caption = u"2",
         .place = {120, 1800, 255, 495},
         .spoken = u"Период 2"},
        {.name = "Комманда21",
         .caption = u"3",
         .place = {120, 2400, 255, 495},
         .spoken = u"Период 3"},
        {.name = "Комманда3",
         .caption = u"4",
         .place = {120, 3000, 255, 495},
         .spoken = u"Период 4"},
        {.name = "Комманда4",
         .caption = u"5",
         .place = {120, 3600, 255, 495},
         .spoken = u"Период 5"},
        {.name = "Комманда20",
         .caption = u"6",
         .place = {120, 4200, 255, 495},
         .spoken = u"Период 6"},
        {.name = "Комманда19",
         .caption = u"7",
         .place = {120, 4800, 255, 495},
         .spoken = u"Период 7"},
        {.name = "Комманда25",
         .caption = u"8 - Лантаниды",
         .place = {120, 5400, 1695, 495},
         .spoken = u"Ряд 8 - Лантаниды"},
        {.name = "Комманда24",
         .caption = u"9 - Актиниды",
         .place = {120, 6000, 1695, 495},
         .spoken = u"Ряд 9 - Актиниды"},
        {.name = "Комманда26",
         .caption = u"8",
         .place = {2160, 4320, 255, 255},
         .spoken = u"Ряд 8 - Лантаниды, ниже"},
        {.name = "Комманда27",
         .caption = u"9",
         .place = {2160, 4920, 255, 255},
         .spoken = u"Ряд 9 - Актиниды, ниже"},
};

constexpr TablicaWindow::ButtonDesign<TablicaWindow> exits[] = {
        {.name = "End",
         .caption = u"Выход",
         .place = {10320, 5400, 975, 375},
         .background = 0xC0C0FF,
         .tooltip = u"Закрыть окно с дальнейшим возвратом в меню!",
         .click = &TablicaWindow::end_Click,
         .font = {.face = u"Comic Sans MS", .points = 9.75, .bold = true},
         .pointer = Qt::BusyCursor},
        {.name = "full_end",
         .caption = u"Выход из программы",
         .place = {10320, 5880, 975, 615},
         .background = 0xC0C0FF,
         .tooltip = u"Закрытие программы!",
         .click = &TablicaWindow::full_end_Click,
         .font = {.face = u"Times New Roman", .points = 8.25},
         .pointer = Qt::BusyCursor},
};

static_assert(openingCells <= TablicaWindow::cellCount, "every element with a card has its cell");

// The period numbers and the labels of rows 8 and 9 stand at the left edge.
constexpr int rowLabelLeft = 120;

// The horizontal overlap of two spans of twips.
int overlap(int left1, int width1, int left2, int width2)
{
    return std::max(0, std::min(left1 + width1, left2 + width2) - std::max(left1, left2));
}

// The group header over the column of a cell at that left edge: the one it shares most with.
const HeaderDesign *groupOver(int left)
{
    const HeaderDesign *best = nullptr;
    int most = 0;
    for (const HeaderDesign &h : headers) {
        const int shared = overlap(left, cellSize, h.place.left, h.place.width);
        if (std::u16string_view(h.spoken).starts_with(u"Группа") && shared > most) {
            best = &h;
            most = shared;
        }
    }
    return best;
}

// The period number, or the row label, beside a cell at that top edge.
const HeaderDesign *rowLabel(int top)
{
    for (const HeaderDesign &h : headers)
        if (h.place.left == rowLabelLeft && top >= h.place.top
            && top < h.place.top + h.place.height)
            return &h;
    return nullptr;
}

} // namespace

QPoint TablicaWindow::cellPlace(int n)
{
    // Periods of the short table: the first element of each and where its row starts.
    struct Period
    {
        int first, last, row;
    };
    constexpr Period periods[] = {{1, 2, 1},   {3, 10, 2},  {11, 18, 3}, {19, 36, 4},
                                  {37, 54, 5}, {55, 86, 6}, {87, 109, 7}};
    if (n >= 58 && n <= 71)
        return {1920 + pitch * (n - 58), rowTop(8)};
    if (n >= 90 && n <= 103)
        return {1920 + pitch * (n - 90), rowTop(9)};
    for (const Period &p : periods) {
        if (n < p.first || n > p.last)
            continue;
        const int top = rowTop(p.row);
        const int i = n - p.first; // place within the period
        if (p.row == 1)
            return {n == 1 ? columnIA : columnB(15), top};
        if (i == 0)
            return {columnIA, top};
        if (i == 1)
            return {columnIIA, top};
        if (p.row <= 3)
            return {columnB(10 + i - 2), top};
        if (p.row <= 5)
            return {columnB(i - 2), top};
        if (i == 2)
            return {column57And89, top};
        // Periods 6 and 7 after the lanthanides or actinides: IV B onwards.
        const int afterF = p.row == 6 ? n - 72 : n - 104;
        return {columnB(1 + afterF), top};
    }
    return {};
}

QRgb TablicaWindow::cellBackground(int n)
{
    const QPoint place = cellPlace(n);
    if (place.y() >= rowTop(8))
        return 0x00C0C0; // f
    const bool early = place.y() <= rowTop(2);
    if (place.x() <= columnIIA)
        return early ? 0xFFFFC0 : 0xFFFF00; // s
    if (n == 2 || place.x() >= columnIIIA)
        return early ? 0xC0FFC0 : 0x00FF00; // p, helium with it
    return 0xFF8080; // d
}

bool TablicaWindow::cellHasBlackText(int n)
{
    return (n >= 37 && n <= 56) || (n >= 71 && n <= 88) || n >= 103;
}

QString TablicaWindow::cellPlaceName(int n)
{
    QPoint place = cellPlace(n);
    const HeaderDesign *row = rowLabel(place.y());
    if (!row)
        return QString();
    QString series;
    if (const std::u16string_view label(row->caption); label.find(u" - ") != label.npos) {
        // A row of the f elements ("8 - Лантаниды"): its marker ("8") stands on the cell (La,
        // Ac) whose place in the table the whole row takes.
        const std::u16string_view number = label.substr(0, label.find(u" - "));
        series = staticText(label.substr(label.find(u" - ") + 3)).toLower();
        for (const HeaderDesign &h : headers) {
            if (h.caption != number || h.place.left == rowLabelLeft)
                continue;
            for (int m = 1; m <= cellCount; ++m) {
                const QPoint p = cellPlace(m);
                if (h.place.top >= p.y() && h.place.top < p.y() + cellSize && h.place.left >= p.x()
                    && h.place.left < p.x() + cellSize)
                    place = p;
            }
        }
        row = rowLabel(place.y());
    }
    const HeaderDesign *group = groupOver(place.x());
    if (!row || !group)
        return QString();
    QString name = staticText(row->spoken) + QStringLiteral(", ")
            + staticText(group->spoken).replace(0, 1, QStringLiteral("г"));
    if (!series.isEmpty())
        name += QStringLiteral(", ") + series;
    return name;
}

QString TablicaWindow::cellBlockName(int n)
{
    // Helium heads the column of the p-block and is coloured with it, but its one shell holds
    // an s pair: the school counts it among the s-elements.
    if (n == 2)
        return QStringLiteral("s-элемент");
    // The legend of the help text: yellow s, green p, red d, dark turquoise f.
    switch (cellBackground(n)) {
    case 0xFFFFC0:
    case 0xFFFF00:
        return QStringLiteral("s-элемент");
    case 0xC0FFC0:
    case 0x00FF00:
        return QStringLiteral("p-элемент");
    case 0xFF8080:
        return QStringLiteral("d-элемент");
    default:
        return QStringLiteral("f-элемент");
    }
}

int TablicaWindow::neighbour(int n, Qt::Key direction)
{
    const QPoint from = cellPlace(n);
    int best = 0;
    int bestDistance = 0;
    int bestOverlap = 0;
    for (int m = 1; m <= openingCells; ++m) {
        const QPoint to = cellPlace(m);
        int distance = 0;
        int shared = 0;
        switch (direction) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (to.y() != from.y())
                continue;
            distance = direction == Qt::Key_Left ? from.x() - to.x() : to.x() - from.x();
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            shared = overlap(from.x(), cellSize, to.x(), cellSize);
            if (shared == 0)
                continue;
            distance = direction == Qt::Key_Up ? from.y() - to.y() : to.y() - from.y();
            break;
        default:
            return 0;
        }
        if (distance <= 0)
            continue;
        if (best == 0 || distance < bestDistance
            || (distance == bestDistance && shared > bestOverlap)) {
            best = m;
            bestDistance = distance;
            bestOverlap = shared;
        }
    }
    return best;
}

namespace {

const QString comicSans = QStringLiteral("Comic Sans MS");
// The pieces of the design in the order in which the window adds them: the cells, the title,
// the headers, the exit buttons.
constexpr int titlePiece = TablicaWindow::cellCount;
constexpr int firstHeaderPiece = titlePiece + 1;
constexpr int firstExitPiece = firstHeaderPiece + int(std::size(headers));
constexpr int pieceCount = firstExitPiece + int(std::size(exits));

} // namespace

TablicaWindow::TablicaWindow()
    : TablicaWindow(Preparation::InSteps{})
{
    while (buildStep()) { }
}

TablicaWindow::TablicaWindow(Preparation::InSteps)
    : ProgramWindow({.id = id,
                     .name = "Tablica",
                     .caption = QString(),
                     .hasIcon = true,
                     .clientArea = {60, 450, 11400, 6600}})
    , m_cellFonts{FontBook::font(comicSans, 15.75, true), FontBook::font(comicSans, 14.25, true),
                  FontBook::font(comicSans, 12.75, true)}
{
    // The caption bar stays empty; window lists and screen readers still need a name.
    setAccessibleName(QStringLiteral("Периодическая система элементов Д. И. Менделеева"));
    prepareNext<ElementWindow>();
}

bool TablicaWindow::buildStep()
{
    const int piece = m_pieces++;
    if (piece < titlePiece)
        addCell(piece + 1);
    else if (piece == titlePiece)
        addTitle();
    else if (piece < firstExitPiece)
        addHeader(piece - firstHeaderPiece);
    else if (piece < pieceCount)
        addButton(exits[piece - firstExitPiece]);
    return m_pieces < pieceCount;
}

void TablicaWindow::addCell(int n)
{
    using Handler = void (TablicaWindow::*)();
#define CHEMREF_CELL_HANDLER(n) &TablicaWindow::q##n##_click,
    static constexpr Handler handlers[] = {CHEMREF_OPENING_CELLS(CHEMREF_CELL_HANDLER)};
#undef CHEMREF_CELL_HANDLER

    const CellTable::Cell &design = CellTable::cells[std::size_t(n - 1)];
    const double size = design.pointSize;
    // Three sizes of one bold face, each font built once.
    const QFont &font = size == 15.75 ? m_cellFonts[0]
            : size == 14.25           ? m_cellFonts[1]
                                      : m_cellFonts[2];
    auto *cell = new ElementCell(this, n);
    const QPoint place = cellPlace(n);
    cell->setGeometry(Twips::rect(place.x(), place.y(), cellSize, cellSize));
    const QString symbol = staticText(design.symbol);
    cell->setFont(TextFit::forLineEdit(*cell, font, symbol));
    cell->setText(symbol);
    cell->setToolTip(staticText(design.tooltip));
    cell->setAccessibleName(cell->toolTip());
    QPalette colours = cell->palette();
    colours.setColor(QPalette::Base, QColor(cellBackground(n)));
    if (cellHasBlackText(n)) {
        colours.setColor(QPalette::Active, QPalette::Text, Qt::black);
        colours.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    }
    cell->setPalette(colours);
    if (n == 1) {
        cell->setCursor(Qt::ArrowCursor);
        cell->setKeepsSelection(true);
    }
    if (n <= int(std::size(handlers))) {
        onClick(cell, handlers[n - 1]);
    } else {
        cell->setEnabled(false);
    }
    m_cells[n - 1] = cell;
}

void TablicaWindow::addTitle()
{
    auto *title = new TextBox(this);
    title->setObjectName(QStringLiteral("Текст1"));
    title->setGeometry(Twips::rect(2520, 120, 6375, 495));
    title->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString heading = QStringLiteral("Периодическая система элементов Д. И. Менделеева.");
    title->setFont(TextFit::forPlainTextLine(*title, FontBook::font(comicSans, 12), heading));
    title->setPlainText(heading + QStringLiteral("\r\n"));
    QPalette titleColours = title->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        titleColours.setColor(group, QPalette::Base, QColor(0xFFFFC0));
        titleColours.setColor(group, QPalette::Text, Qt::black);
    }
    title->setPalette(titleColours);
    title->setEnabled(false);
    title->setAccessibleName(QStringLiteral("Заголовок таблицы"));
}

void TablicaWindow::addHeader(int index)
{
    const HeaderDesign &h = headers[index];
    auto *header
            = new LabelButton(QString::fromUtf16(h.caption), QString::fromUtf16(h.spoken), this);
    header->setObjectName(QString::fromUtf8(h.name));
    header->setGeometry(Twips::rect(h.place));
}

// Each handler holds its own number: the card opens for the cell, whatever the cell shows.
#define CHEMREF_DEFINE_CELL_CLICK(n) \
    void TablicaWindow::q##n##_click() \
    { \
        Module::ElementNo = n; \
        Module::ShowElement(); \
    }
CHEMREF_OPENING_CELLS(CHEMREF_DEFINE_CELL_CLICK)
#undef CHEMREF_DEFINE_CELL_CLICK

void TablicaWindow::end_Click()
{
    WindowRegistry::close<ElementWindow>();
    WindowRegistry::close<TablicaWindow>();
    WindowRegistry::show<StartWindow>();
}

void TablicaWindow::full_end_Click()
{
    WindowRegistry::close<TablicaWindow>();
    WindowRegistry::close<ElementWindow>();
}
