// The description texts of the elements 1 to 105: their form, their length, their dashes, and
// the melting and boiling points and the years of discovery they give, held against the Blue
// Obelisk Data Repository and, where its table is out of date, against the CRC Handbook.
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
    int discovered = 0; // the year; 0 for the elements known since antiquity
};

// Melting and boiling points and the year of discovery by atomic number, from the repository's
// elements.xml.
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
        } else if (ref == QLatin1String("bo:discoveryDate") && number > 0) {
            points[number].discovered = xml.readElementText().toInt();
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
        {43, true, 2157}, // technetium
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

// Years of discovery that the texts give where the repository dates another step of the
// discovery; each text gives the year of the step it names.
struct OtherYear
{
    int number;
    int year;
};

const OtherYear otherDiscoveryYears[] = {
        {2, 1868}, // seen in the Sun's spectrum; the repository dates helium found on Earth, 1895
        {4, 1798}, // Vauquelin's report; the repository dates his analysis, 1797
        {8, 1771}, // Scheele, 1771-1772; the repository dates Priestley's work, 1774
        {23, 1801}, // del Río; the repository dates Sefström's second discovery, 1830
        {67, 1879}, // Cleve; the repository dates Soret's spectral lines, 1878
        {74, 1781}, // Scheele's oxide; the repository dates the metal, 1783
        {76, 1803}, // Tennant's find; the repository dates his paper, 1804
        {77, 1803}, // the same
        {86, 1900}, // Dorn's emanation of radium; the repository has 1898
        {91, 1913}, // Fajans and Göhring; the repository dates Hahn and Meitner's isotope, 1917
        {95, 1944}, // made in 1944; the repository dates the announcement, 1945
};

std::optional<int> otherDiscoveryYear(int number)
{
    for (const OtherYear &y : otherDiscoveryYears) {
        if (y.number == number)
            return y.year;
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

// "1538" or "−259,1" as written in the texts, with the minus sign and the decimal comma.
double fromText(QString number)
{
    return number.replace(u',', u'.').replace(u'−', u'-').toDouble();
}

// The free text after the opening, whose " - " is the same in every text and stays.
QString freeText(const QString &text)
{
    return text.mid(text.indexOf(QStringLiteral(" группы")) + 7);
}

// What breaks the rule of dashes: a hyphen only joins words ("серебристо-белый", "цезий-137",
// "1960-х", "электро- и"); a dash "—" stands between blanks, a minus sign "−" before a figure,
// an en dash "–" between the two figures of a range ("1771–1772"). Empty when the text keeps it.
QString dashFault(const QString &free)
{
    struct Rule
    {
        const char *fault;
        QRegularExpression pattern;
    };
    static const Rule rules[] = {
            {"a hyphen for a dash", QRegularExpression(QStringLiteral("\\s-(\\s|$)"))},
            {"a hyphen for a minus", QRegularExpression(QStringLiteral("(?<![\\p{L}\\d])-\\d"))},
            {"a hyphen for an en dash", QRegularExpression(QStringLiteral("\\d-\\d"))},
            {"a dash without a blank", QRegularExpression(QStringLiteral("\\S—|—\\S"))},
            {"a minus sign before no figure", QRegularExpression(QStringLiteral("−(?!\\d)"))},
            {"an en dash outside a range",
             QRegularExpression(QStringLiteral("(?<!\\d)–|–(?!\\d)"))},
    };
    for (const Rule &rule : rules) {
        const QRegularExpressionMatch m = rule.pattern.match(free);
        if (m.hasMatch())
            return QStringLiteral("%1: \"%2\"")
                    .arg(QLatin1String(rule.fault),
                         free.mid(std::max<qsizetype>(0, m.capturedStart() - 12), 28));
    }
    return QString();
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
    void dashesAndMinus_data();
    void dashesAndMinus();
    void dashFaultsFound_data();
    void dashFaultsFound();
    void temperaturesAgreeWithTheReference_data();
    void temperaturesAgreeWithTheReference();
    void currentPointsReplaceOnlyOutdatedOnes_data();
    void currentPointsReplaceOnlyOutdatedOnes();
    void discoveryYearsAgreeWithTheReference_data();
    void discoveryYearsAgreeWithTheReference();
    void otherDiscoveryYearsDifferFromTheReference_data();
    void otherDiscoveryYearsDifferFromTheReference();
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
            QStringLiteral("(плавится|кипит)\\s+(около\\s+|выше\\s+|лишь выше\\s+)?[-−]?\\d"));
    QVERIFY2(!text.contains(pointInWords), qPrintable(text));
    // No class word ("галоген", "лантаноид") after the group: the openings are all alike.
    QVERIFY2(text.at(text.indexOf(QStringLiteral(" группы")) + 7) == u'.', qPrintable(text));
    // The symbols of the time appear only in their own openings.
    if (number != 104)
        QVERIFY(!text.contains(QStringLiteral("(Ku)")));
    if (number != 105)
        QVERIFY(!text.contains(QStringLiteral("(Ns)")));
}

void DescriptionsTest::dashesAndMinus_data()
{
    numberStyle_data(); // every text
}

void DescriptionsTest::dashesAndMinus()
{
    QFETCH(int, number);
    const QString fault = dashFault(freeText(description(number)));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void DescriptionsTest::dashFaultsFound_data()
{
    QTest::addColumn<QString>("free");
    QTest::addColumn<QString>("fault");
    QTest::newRow("hyphen for a dash")
            << QStringLiteral(". Литий - металл.") << "a hyphen for a dash";
    QTest::newRow("hyphen for a dash at the end")
            << QStringLiteral(". Главный минерал -") << "a hyphen for a dash";
    QTest::newRow("hyphen for a minus")
            << QStringLiteral(", t(пл.) -7,2 °C.") << "a hyphen for a minus";
    QTest::newRow("hyphen for a minus in a power")
            << QStringLiteral(" около 8,7·10^-6 %.") << "a hyphen for a minus";
    QTest::newRow("hyphen for an en dash")
            << QStringLiteral(" (1771-1772).") << "a hyphen for an en dash";
    QTest::newRow("dash without blanks")
            << QStringLiteral(". Литий—металл.") << "a dash without a blank";
    QTest::newRow("minus sign for a dash")
            << QStringLiteral(". Литий − металл.") << "a minus sign before no figure";
    QTest::newRow("en dash for a dash")
            << QStringLiteral(". Литий – металл.") << "an en dash outside a range";
}

// The rule's check finds each way of breaking it.
void DescriptionsTest::dashFaultsFound()
{
    QFETCH(QString, free);
    QFETCH(QString, fault);
    QVERIFY2(dashFault(free).startsWith(fault + u':'), qPrintable(dashFault(free)));
}

void DescriptionsTest::temperaturesAgreeWithTheReference_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("melting");
    QTest::addColumn<double>("written"); // °C
    static const QRegularExpression figure(
            QStringLiteral("t\\((пл|кип)\\.\\)\\s+(?:около\\s+)?(−?\\d+(?:,\\d+)?)\\s*°C"));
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

// The year that the first "Открыт ... в 1817 г.", "получен в 1808 г.", "(1774)" or "(1771–1772)"
// of a text gives.
void DescriptionsTest::discoveryYearsAgreeWithTheReference_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("written");
    static const QRegularExpression discovery(QStringLiteral(
            "(?<!\\p{L})(?:[Оо]ткрыт[аоы]?|[Оо]ткрытый|[Оо]бнаружен|[Нн]айденный|[Вв]ыделен|"
            "[Вв]ыделенный|[Пп]олучен)(?!\\p{L}).{0,90}?(?:в (1\\d{3}) г\\.|\\((1\\d{3})[)–]|в "
            "(1\\d{3})–)"));
    Module::FillCatalogue();
    int years = 0;
    for (int n = 1; n <= 105; ++n) {
        const QRegularExpressionMatch m = discovery.match(freeText(Module::ElementInfo.at(n)));
        if (!m.hasMatch())
            continue;
        const int written = (m.captured(1) + m.captured(2) + m.captured(3)).toInt();
        QTest::addRow("%d %d", n, written) << n << written;
        ++years;
    }
    QVERIFY(years > 60);
}

void DescriptionsTest::discoveryYearsAgreeWithTheReference()
{
    QFETCH(int, number);
    QFETCH(int, written);
    QString error;
    const QHash<int, ReferencePoints> &points = reference(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(written, otherDiscoveryYear(number).value_or(points.value(number).discovered));
}

void DescriptionsTest::otherDiscoveryYearsDifferFromTheReference_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("year");
    for (const OtherYear &y : otherDiscoveryYears)
        QTest::addRow("%d %d", y.number, y.year) << y.number << y.year;
}

// An entry stands in for the repository only where the two disagree, and its text gives it.
void DescriptionsTest::otherDiscoveryYearsDifferFromTheReference()
{
    QFETCH(int, number);
    QFETCH(int, year);
    QString error;
    const QHash<int, ReferencePoints> &points = reference(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(points.value(number).discovered != year, "the repository agrees: drop the entry");
    QVERIFY2(description(number).contains(QString::number(year)), qPrintable(description(number)));
}

CHEMREF_TEST_MAIN(DescriptionsTest)
#include "tst_descriptions.moc"
