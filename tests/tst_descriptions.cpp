// The description texts of the elements 1 to 105: their form, their length and the melting and
// boiling points they give, held against the Blue Obelisk Data Repository and, where its table
// is out of date, against the CRC Handbook.
#include "TestSupport.h"
#include "reference/Catalogue.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {
#include "data/designed_openings.inc"

const QString bodrPath = QStringLiteral("/usr/share/bodr/elements.xml");

struct ReferencePoints
{
    std::optional<double> melting; // kelvin
    std::optional<double> boiling;
};

// Melting and boiling points by atomic number, from the repository's elements.xml.
QHash<int, ReferencePoints> readReference(QString *error)
{
    QHash<int, ReferencePoints> points;
    QFile file(bodrPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2 (the test command installs the package bodr)")
                         .arg(bodrPath, file.errorString());
        return points;
    }
    QXmlStreamReader xml(&file);
    int number = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("atom")) {
            number = 0;
            continue;
        }
        const QStringView ref = xml.attributes().value(QLatin1String("dictRef"));
        if (ref == QLatin1String("bo:atomicNumber")) {
            number = xml.readElementText().toInt();
        } else if (ref == QLatin1String("bo:meltingpoint") && number > 0) {
            points[number].melting = xml.readElementText().toDouble();
        } else if (ref == QLatin1String("bo:boilingpoint") && number > 0) {
            points[number].boiling = xml.readElementText().toDouble();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return points;
}

// Points that the repository's table gives from old measurements (it has aluminium boiling at
// 2467 °C, silicon at 2357 °C, beryllium at 2970 °C), in °C as the CRC Handbook of Chemistry and
// Physics, 95th to 97th editions, gives them in its table of melting, boiling, triple and
// critical points of the elements. The texts give these values, and the test holds them against
// this table instead of the repository.
struct CurrentPoint
{
    int number;
    bool melting;
    double celsius;
};

const CurrentPoint currentPoints[] = {
        {4, false, 2469}, // beryllium
        {13, false, 2519}, // aluminium
        {14, false, 3265}, // silicon
        {24, true, 1907}, // chromium
        {25, false, 2061}, // manganese
        {26, false, 2861}, // iron
        {27, false, 2927}, // cobalt
        {28, false, 2913}, // nickel
        {56, false, 1845}, // barium
};

std::optional<double> currentKelvin(int number, bool melting)
{
    for (const CurrentPoint &p : currentPoints) {
        if (p.number == number && p.melting == melting)
            return p.celsius + 273.15;
    }
    return std::nullopt;
}

// Reference works differ by up to about 1 % on the refractory metals (tungsten's boiling point
// is 5555 °C in one, 5660 °C in another) and the texts round to whole degrees: 1 % of the
// absolute temperature plus half a degree.
double tolerance(double kelvin)
{
    return 0.01 * kelvin + 0.5;
}

const QHash<int, ReferencePoints> &reference(QString *error)
{
    static QString readError;
    static const QHash<int, ReferencePoints> points = readReference(&readError);
    *error = readError;
    return points;
}

QString description(int number)
{
    Module::FillCatalogue();
    return Module::ElementInfo.at(number);
}

// "1538" or "-259,1" as written in the texts, with the decimal comma.
double fromText(QString number)
{
    return number.replace(u',', u'.').toDouble();
}
} // namespace

class DescriptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void hydrogenOpensWithItsSentence();
    void lengths();
    void numberStyle_data();
    void numberStyle();
    void temperaturesAgreeWithTheReference_data();
    void temperaturesAgreeWithTheReference();
    void currentPointsReplaceOnlyOutdatedOnes_data();
    void currentPointsReplaceOnlyOutdatedOnes();
};

void DescriptionsTest::opening_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    for (const DesignedOpening &o : designedOpenings) {
        const QString opening
                = QStringLiteral("%1(лат.) (%2) - %3хим. элемент %4 группы")
                          .arg(QString::fromUtf16(o.latin), QString::fromUtf16(o.symbol),
                               QString::fromUtf16(o.words), QString::fromUtf16(o.group));
        QTest::addRow("%d %s", o.number, qPrintable(QString::fromUtf16(o.latin)))
                << o.number << opening;
    }
}

void DescriptionsTest::opening()
{
    QFETCH(int, number);
    QFETCH(QString, expected);
    const QString text = description(number);
    QVERIFY2(text.startsWith(expected), qPrintable(text.left(expected.size() + 10)));
    // The free text follows after a full stop, comma, semicolon or blank.
    QVERIFY(text.size() > expected.size() + 1);
    const QChar next = text.at(expected.size());
    QVERIFY2(QStringLiteral(".,; ").contains(next), qPrintable(QString(next)));
}

void DescriptionsTest::hydrogenOpensWithItsSentence()
{
    QVERIFY(description(1).startsWith(
            QStringLiteral("Hydrogenium(лат.) (H) - хим. элемент I A (VII A) группы. ")));
}

void DescriptionsTest::lengths()
{
    Module::FillCatalogue();
    qsizetype total = 0;
    int longest = 0;
    for (int n = 1; n <= 105; ++n) {
        const QString text = Module::ElementInfo.at(n);
        QVERIFY2(text.size() >= 138 && text.size() <= 864,
                 qPrintable(QStringLiteral("%1: %2 characters").arg(n).arg(text.size())));
        QVERIFY2(!text.contains(u'\n') && !text.contains(u'\r'), qPrintable(QString::number(n)));
        QVERIFY2(text == text.trimmed(), qPrintable(QString::number(n)));
        total += text.size();
        if (text.size() > Module::ElementInfo.at(longest).size())
            longest = n;
    }
    QCOMPARE(longest, 79); // gold's is the longest
    QCOMPARE(Module::ElementInfo.at(79).size(), 864);
    // The four shortest, shortest first: terbium, lutetium, berkelium, ytterbium.
    QList<std::pair<qsizetype, int>> bySize;
    for (int n = 1; n <= 105; ++n)
        bySize.append({Module::ElementInfo.at(n).size(), n});
    std::sort(bySize.begin(), bySize.end());
    const QList<std::pair<qsizetype, int>> shortest{{138, 65}, {139, 71}, {165, 97}, {167, 70}};
    QCOMPARE(bySize.mid(0, 4), shortest);
    QVERIFY2(total >= 40000 && total <= 46000, qPrintable(QString::number(total)));
}

void DescriptionsTest::numberStyle_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= 105; ++n)
        QTest::addRow("%d", n) << n;
}

void DescriptionsTest::numberStyle()
{
    QFETCH(int, number);
    const QString text = description(number);
    // Decimal comma, never a decimal point; powers with a caret.
    static const QRegularExpression decimalPoint(QStringLiteral("\\d\\.\\d"));
    QVERIFY2(!text.contains(decimalPoint), qPrintable(text));
    static const QRegularExpression powerWithoutCaret(QStringLiteral("см[23]\\b"));
    QVERIFY2(!text.contains(powerWithoutCaret), qPrintable(text));
    // Isotopes by name and mass number ("цезий-133"), never as "133Cs".
    static const QRegularExpression isotopeBySymbol(QStringLiteral("\\b\\d{1,3}m?[A-Z][a-z]?\\b"));
    QVERIFY2(!text.contains(isotopeBySymbol), qPrintable(text));
    // Melting and boiling points only in the labelled form "t(пл.) 1538 °C".
    static const QRegularExpression pointInWords(
            QStringLiteral("(плавится|кипит)\\s+(около\\s+|выше\\s+|лишь выше\\s+)?-?\\d"));
    QVERIFY2(!text.contains(pointInWords), qPrintable(text));
    // No class word ("галоген", "лантаноид") after the group: the openings are all alike.
    QVERIFY2(text.at(text.indexOf(QStringLiteral(" группы")) + 7) == u'.', qPrintable(text));
    // The symbols of the time appear only in their own openings.
    if (number != 104)
        QVERIFY(!text.contains(QStringLiteral("(Ku)")));
    if (number != 105)
        QVERIFY(!text.contains(QStringLiteral("(Ns)")));
}

void DescriptionsTest::temperaturesAgreeWithTheReference_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("melting");
    QTest::addColumn<double>("written"); // °C
    static const QRegularExpression figure(
            QStringLiteral("t\\((пл|кип)\\.\\)\\s+(?:около\\s+)?(-?\\d+(?:,\\d+)?)\\s*°C"));
    static const QRegularExpression label(QStringLiteral("t\\((пл|кип)\\.\\)"));
    Module::FillCatalogue();
    int figures = 0;
    for (int n = 1; n <= 105; ++n) {
        const QString text = Module::ElementInfo.at(n);
        // Every label carries a figure in the one form that can be checked.
        QCOMPARE(text.count(label), text.count(figure));
        for (const QRegularExpressionMatch &m : figure.globalMatch(text)) {
            const bool melting = m.captured(1) == QStringLiteral("пл");
            QTest::addRow("%d %s %s", n, melting ? "t(пл.)" : "t(кип.)", qPrintable(m.captured(2)))
                    << n << melting << fromText(m.captured(2));
            ++figures;
        }
    }
    QVERIFY(figures > 100);
}

void DescriptionsTest::temperaturesAgreeWithTheReference()
{
    QFETCH(int, number);
    QFETCH(bool, melting);
    QFETCH(double, written);
    QString error;
    const QHash<int, ReferencePoints> &points = reference(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    std::optional<double> kelvin = currentKelvin(number, melting);
    if (!kelvin)
        kelvin = melting ? points.value(number).melting : points.value(number).boiling;
    QVERIFY2(kelvin.has_value(), "the reference gives no value: the text should not either");
    const double allowed = tolerance(*kelvin);
    const double difference = std::abs(written + 273.15 - *kelvin);
    QVERIFY2(difference <= allowed,
             qPrintable(QStringLiteral("written %1 °C, reference %2 °C, off by %3 K (allowed %4 K)")
                                .arg(written)
                                .arg(*kelvin - 273.15)
                                .arg(difference)
                                .arg(allowed)));
}

void DescriptionsTest::currentPointsReplaceOnlyOutdatedOnes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("melting");
    QTest::addColumn<double>("celsius");
    for (const CurrentPoint &p : currentPoints)
        QTest::addRow("%d %s", p.number, p.melting ? "t(пл.)" : "t(кип.)")
                << p.number << p.melting << p.celsius;
}

// A current value stands in for the repository's only where the two disagree beyond the
// tolerance; where they agree, the repository's value is checked as for every other element.
void DescriptionsTest::currentPointsReplaceOnlyOutdatedOnes()
{
    QFETCH(int, number);
    QFETCH(bool, melting);
    QFETCH(double, celsius);
    QString error;
    const QHash<int, ReferencePoints> &points = reference(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const std::optional<double> old
            = melting ? points.value(number).melting : points.value(number).boiling;
    if (old) {
        const double kelvin = celsius + 273.15;
        QVERIFY2(std::abs(*old - kelvin) > tolerance(kelvin),
                 qPrintable(QStringLiteral("the repository's %1 °C agrees: drop the entry")
                                    .arg(*old - 273.15)));
    }
    // The text gives the value.
    const QString label = melting ? QStringLiteral("t(пл.) ") : QStringLiteral("t(кип.) ");
    QVERIFY2(description(number).contains(label + QString::number(celsius) + QStringLiteral(" °C")),
             qPrintable(description(number)));
}

CHEMREF_TEST_MAIN(DescriptionsTest)
#include "tst_descriptions.moc"
