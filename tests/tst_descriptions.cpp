// The description texts of the elements 1 to 105 as the program carries them: their form, their
// length, their dashes, the no-break spaces and superscripts the build puts in, the school facts
// they teach, and the melting and boiling points and the years of discovery they give, held
// against the Blue Obelisk Data Repository and, where its table is out of date or less precise,
// against the CRC Handbook.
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

constexpr qsizetype longestText = 1087; // iron's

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
// 2467 °C, silicon at 2357 °C, beryllium at 2970 °C) or less precisely (calcium melting at
// 839 °C, chlorine at −101,0 °C, the lanthanides and platinum metals a few degrees off), as the
// CRC Handbook of Chemistry and Physics, 95th to 97th editions, gives them in its table of
// melting, boiling, triple and critical points of the elements, written as the texts write
// them. The texts give these values, and the test holds them against this table instead of
// the repository.
struct CurrentPoint
{
    int number;
    bool melting;
    const char16_t *written; // °C
};

const CurrentPoint currentPoints[] = {
        {4, false, u"2469"}, // beryllium
        {13, false, u"2519"}, // aluminium
        {14, false, u"3265"}, // silicon
        {17, true, u"−101,5"}, // chlorine; the repository has −100,98 °C
        {20, true, u"842"}, // calcium; the repository has 839 °C
        {24, true, u"1907"}, // chromium
        {25, false, u"2061"}, // manganese
        {26, false, u"2861"}, // iron
        {27, false, u"2927"}, // cobalt
        {28, false, u"2913"}, // nickel
        {43, true, u"2157"}, // technetium
        {44, true, u"2334"}, // ruthenium; the repository has 2337 °C
        {44, false, u"4150"}, // and 4152 °C
        {46, true, u"1555"}, // palladium; the repository has 1552 °C
        {46, false, u"2963"}, // and 2967 °C
        {56, false, u"1845"}, // barium
        {57, true, u"920"}, // lanthanum; the repository has 918 °C
        {59, false, u"3520"}, // praseodymium; the repository has 3512 °C
        {62, true, u"1072"}, // samarium; the repository has 1074 °C
        {66, true, u"1407"}, // dysprosium; the repository has 1412 °C
        {66, false, u"2562"}, // and 2567 °C
        {70, true, u"824"}, // ytterbium; the repository has 819 °C
        {75, true, u"3185"}, // rhenium; the repository has 3182 °C
        {76, true, u"3033"}, // osmium; the repository has 3027 °C
        {76, false, u"5012"}, // and 5027 °C
};

// "1538" or "−259,1" as written in the texts, with the minus sign and the decimal comma.
double fromText(QString number)
{
    return number.replace(u',', u'.').replace(u'−', u'-').toDouble();
}

std::optional<double> currentKelvin(int number, bool melting)
{
    for (const CurrentPoint &p : currentPoints) {
        if (p.number == number && p.melting == melting)
            return fromText(QString::fromUtf16(p.written)) + 273.15;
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

// The free text after the opening, whose " - " is the same in every text and stays.
QString freeText(const QString &text)
{
    return text.mid(text.indexOf(QStringLiteral(" группы")) + 7);
}

// A way of breaking a rule of the texts, and the pattern that finds it.
struct Rule
{
    const char *fault;
    QRegularExpression pattern;
};

// The first rule the text breaks, with the place: "a caret: \"...\"". Empty when it keeps them.
template<std::size_t N>
QString firstFault(const Rule (&rules)[N], const QString &text)
{
    for (const Rule &rule : rules) {
        const QRegularExpressionMatch m = rule.pattern.match(text);
        if (m.hasMatch())
            return QStringLiteral("%1: \"%2\"")
                    .arg(QLatin1String(rule.fault),
                         text.mid(std::max<qsizetype>(0, m.capturedStart() - 12), 28));
    }
    return QString();
}

// What breaks the rule of dashes: a hyphen only joins words ("серебристо-белый", "цезий-137",
// "1960-х", "электро- и"); a dash "—" stands between blanks (the one before it a no-break space
// in the program), a minus sign "−" before a figure, an en dash "–" between the two figures of a
// range ("1771–1772").
QString dashFault(const QString &free)
{
    static const Rule rules[] = {
            {"a hyphen for a dash", QRegularExpression(QStringLiteral("\\s-(\\s|$)"))},
            {"a hyphen for a minus", QRegularExpression(QStringLiteral("(?<![\\p{L}\\d])-\\d"))},
            {"a hyphen for an en dash", QRegularExpression(QStringLiteral("\\d-\\d"))},
            {"a dash without a blank", QRegularExpression(QStringLiteral("[^\\s\\x{00A0}]—|—\\S"))},
            {"a minus sign before no figure", QRegularExpression(QStringLiteral("−(?!\\d)"))},
            {"an en dash outside a range",
             QRegularExpression(QStringLiteral("(?<!\\d)–|–(?!\\d)"))},
    };
    return firstFault(rules, free);
}

// What lets the card's text box begin a line with a dash or a unit, or shows a caret: the build
// joins a dash to the word before it and a unit to its figure with no-break spaces, and raises
// powers.
QString typographyFault(const QString &text)
{
    static const Rule rules[] = {
            {"a dash that may begin a line", QRegularExpression(QStringLiteral("(?<!\\x{00A0})—"))},
            {"a unit that may begin a line",
             QRegularExpression(QStringLiteral("\\d\\s(°C|%|г/см³|г/л|кг|км|м²|гг|года|г|лет|сут|ч|"
                                               "мин|тыс|млн|млрд)(?!\\p{L})"))},
            {"a caret", QRegularExpression(QStringLiteral("\\^"))},
    };
    return firstFault(rules, text);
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
    void typography_data();
    void typography();
    void typographyFaultsFound_data();
    void typographyFaultsFound();
    void superscriptsReplaceCarets();
    void textbookFacts_data();
    void textbookFacts();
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
        QVERIFY2(text.size() >= 231 && text.size() <= longestText,
                 qPrintable(QStringLiteral("%1: %2 characters").arg(n).arg(text.size())));
        QVERIFY2(!text.contains(u'\n') && !text.contains(u'\r'), qPrintable(QString::number(n)));
        QVERIFY2(text == text.trimmed(), qPrintable(QString::number(n)));
        total += text.size();
        if (text.size() > Module::ElementInfo.at(longest).size())
            longest = n;
    }
    QCOMPARE(longest, 26); // iron's is the longest
    QCOMPARE(Module::ElementInfo.at(26).size(), longestText);
    // The four shortest, shortest first: ytterbium, terbium, fermium, mendelevium.
    QList<std::pair<qsizetype, int>> bySize;
    for (int n = 1; n <= 105; ++n)
        bySize.append({Module::ElementInfo.at(n).size(), n});
    std::sort(bySize.begin(), bySize.end());
    const QList<std::pair<qsizetype, int>> shortest{{231, 70}, {244, 65}, {248, 100}, {264, 101}};
    QCOMPARE(bySize.mid(0, 4), shortest);
    QVERIFY2(total >= 47000 && total <= 51000, qPrintable(QString::number(total)));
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

void DescriptionsTest::typography_data()
{
    numberStyle_data(); // every text
}

// No card can begin a line with a dash or a unit, nor show a caret.
void DescriptionsTest::typography()
{
    QFETCH(int, number);
    const QString fault = typographyFault(description(number));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void DescriptionsTest::typographyFaultsFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault"); // empty where the text keeps the rules
    const QChar nbsp(0x00A0);
    QTest::newRow("a dash after a plain blank")
            << QStringLiteral("Железо — металл") << "a dash that may begin a line";
    QTest::newRow("a density split from its figure")
            << QStringLiteral("плотность 7,874 г/см³") << "a unit that may begin a line";
    QTest::newRow("degrees split from their figure")
            << QStringLiteral("t(пл.) −101,5 °C") << "a unit that may begin a line";
    QTest::newRow("a share split from its figure")
            << QStringLiteral("около 47 % по массе") << "a unit that may begin a line";
    QTest::newRow("the year's abbreviation split from the year")
            << QStringLiteral("получен в 1808 г.") << "a unit that may begin a line";
    QTest::newRow("a half-life split from its figure")
            << QStringLiteral("около 1600 лет") << "a unit that may begin a line";
    QTest::newRow("hours split from their figure")
            << QStringLiteral("период полураспада 10 ч") << "a unit that may begin a line";
    QTest::newRow("a caret power")
            << (QStringLiteral("7,874") + nbsp + QStringLiteral("г/см^3")) << "a caret";
    QTest::newRow("all joined and raised")
            << (QStringLiteral("Железо") + nbsp + QStringLiteral("— металл, 7,874") + nbsp
                + QStringLiteral("г/см³, t(пл.) 1538") + nbsp + QStringLiteral("°C, 8,7·10⁻⁶")
                + nbsp + QStringLiteral("%"))
            << "";
    QTest::newRow("a word after a figure is no unit")
            << QStringLiteral("2 главных минерала, 5 гидроксидов, в 3 часах") << "";
}

// The check finds a dash or a unit that a line may begin with, and passes words that only begin
// like a unit.
void DescriptionsTest::typographyFaultsFound()
{
    QFETCH(QString, text);
    QFETCH(QString, fault);
    const QString found = typographyFault(text);
    if (fault.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.startsWith(fault + u':'), qPrintable(found));
}

// The build raises the powers that the file writes with a caret ("г/см^3", "м^2").
void DescriptionsTest::superscriptsReplaceCarets()
{
    QVERIFY(description(26).contains(QStringLiteral("7,874\u00A0г/см³")));
    QVERIFY(description(79).contains(QStringLiteral("1\u00A0м²")));
    Module::FillCatalogue();
    int raised = 0;
    for (int n = 1; n <= 105; ++n)
        raised += int(Module::ElementInfo.at(n).count(QStringLiteral("г/см³")));
    QVERIFY2(raised > 80, qPrintable(QString::number(raised)));
}

void DescriptionsTest::textbookFacts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("phrases");
    QTest::newRow("helium: its discoverers in the Sun and on Earth")
            << 2 << QStringList{"П. Жансеном и Дж. Н. Локьером", "У. Рамзай в 1895"};
    QTest::newRow("carbon: sublimes at about 3700 degrees") << 6 << QStringList{"около 3700"};
    QTest::newRow("nitrogen: name, ammonia, its oxides, saltpetres")
            << 7 << QStringList{"безжизненный",       "аммиак NH3", "нашатырный спирт", "Оксид NO",
                                "бурый ядовитый NO2", "селитры",    "удобрения"};
    QTest::newRow("oxygen: glowing splint, catalyst, name")
            << 8 << QStringList{"Тлеющая лучинка", "MnO2", "«рождающий кислоты»"};
    QTest::newRow("sodium: water gives hydrogen and an alkali, baking soda")
            << 11
            << QStringList{"вытесняя водород и образуя щёлочь NaOH", "NaHCO3 (питьевая сода)"};
    QTest::newRow("magnesium: MgO, burns in carbon dioxide, hardness")
            << 12 << QStringList{"MgO", "горит даже в углекислом газе", "жёсткость воды"};
    QTest::newRow("aluminium: alkalis, passivation, corundum and ruby")
            << 13
            << QStringList{"в растворах щелочей с выделением водорода", "пассивируют", "корунд",
                           "рубин"};
    QTest::newRow("silicon: name, water glass, silicic acid gel, carborundum")
            << 14 << QStringList{"«кремень»", "Na2SiO3", "жидкое стекло",
                                 "H2SiO3",    "геля",    "SiC (карборунд)"};
    QTest::newRow("phosphorus: P2O5 and the acid, superphosphate, black, Brand's urine")
            << 15
            << QStringList{"P2O5", "H3PO4", "суперфосфат", "Чёрный Ф.",
                           "Х. Брандом, который получил его из мочи"};
    QTest::newRow("sulfur: plastic, hydrogen sulfide, iron sulfide, the acid's way")
            << 16 << QStringList{"пластической", "H2S", "FeS", "SO2", "SO3", "H2SO4"};
    QTest::newRow("chlorine: displaces bromine and iodine, hydrogen chloride, Davy")
            << 17 << QStringList{"вытесняет бром и иод", "хлороводород HCl", "доказал в 1810"};
    QTest::newRow("potassium: caustic potash, potash, saltpetre")
            << 19 << QStringList{"KOH (едкое кали)", "K2CO3 (поташ)", "золы", "KNO3"};
    QTest::newRow("calcium: quicklime, slaked lime, limewater, hardness")
            << 20 << QStringList{"негашёную известь CaO", "гашёную известь Ca(OH)2",
                                 "известковая вода",      "мутнеет",
                                 "жёсткость воды",        "кипячением"};
    QTest::newRow("iron: scale, its two chlorides and hydroxides, thiocyanate, pyrite")
            << 26 << QStringList{"окалину Fe3O4", "FeCl2", "FeCl3",           "Fe(OH)2",
                                 "бурый Fe(OH)3", "KSCN",  "кроваво-красным", "пирит FeS2"};
    QTest::newRow("copper: after hydrogen, the acids it takes, hydroxide, oxide, the water test")
            << 29
            << QStringList{"после водорода", "азотной и в концентрированной серной",
                           "голубой гидроксид Cu(OH)2", "CuO", "безводный CuSO4"};
    QTest::newRow("zinc: amphoteric hydroxide, hydrogen in the laboratory")
            << 30 << QStringList{"Zn(OH)2 амфотерен", "в лаборатории получают водород"};
    QTest::newRow("gadolinium: named after gadolinite by Lecoq de Boisbaudran")
            << 64 << QStringList{"П. Лекок де Буабодран по минералу гадолиниту"};
    QTest::newRow("terbium: Mosander, Ytterby") << 65 << QStringList{"К. Мосандером", "Иттербю"};
    QTest::newRow("ytterbium: Ytterby") << 70 << QStringList{"Иттербю"};
    QTest::newRow("lutetium: Urbain, Paris") << 71 << QStringList{"Ж. Урбеном", "Парижа"};
    QTest::newRow("radium: radium-223 in use today")
            << 88 << QStringList{"сейчас радий-223", "метастазов"};
    QTest::newRow("berkelium: its discoverers, Berkeley")
            << 97 << QStringList{"Г. Сиборгом", "назван по этому городу"};
}

// The facts that the school textbook teaches about the element.
void DescriptionsTest::textbookFacts()
{
    QFETCH(int, number);
    QFETCH(QStringList, phrases);
    const QString text = description(number);
    for (const QString &phrase : phrases)
        QVERIFY2(text.contains(phrase), qPrintable(phrase + QLatin1String(": ") + text));
}

void DescriptionsTest::temperaturesAgreeWithTheReference_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("melting");
    QTest::addColumn<double>("written"); // °C
    static const QRegularExpression figure(QStringLiteral(
            "t\\((пл|кип)\\.\\)\\s+(?:около\\s+)?(−?\\d+(?:,\\d+)?)[\\s\\x{00A0}]*°C"));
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
    QTest::addColumn<QString>("written");
    for (const CurrentPoint &p : currentPoints)
        QTest::addRow("%d %s", p.number, p.melting ? "t(пл.)" : "t(кип.)")
                << p.number << p.melting << QString::fromUtf16(p.written);
}

// A current value stands in for the repository's only where the repository's, written to as
// many places, would read differently; where they read the same, the repository's value is
// checked as for every other element. The text gives the value exactly.
void DescriptionsTest::currentPointsReplaceOnlyOutdatedOnes()
{
    QFETCH(int, number);
    QFETCH(bool, melting);
    QFETCH(QString, written);
    QString error;
    const QHash<int, ReferencePoints> &points = reference(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const std::optional<double> old
            = melting ? points.value(number).melting : points.value(number).boiling;
    if (old) {
        const qsizetype comma = written.indexOf(u',');
        const double halfStep = 0.5 * std::pow(10.0, comma < 0 ? 0 : -(written.size() - comma - 1));
        QVERIFY2(std::abs(*old - 273.15 - fromText(written)) > halfStep,
                 qPrintable(QStringLiteral("the repository's %1 °C reads the same: drop the entry")
                                    .arg(*old - 273.15)));
    }
    const QString label = melting ? QStringLiteral("t(пл.) ") : QStringLiteral("t(кип.) ");
    QVERIFY2(description(number).contains(label + written + QChar(0x00A0) + QStringLiteral("°C")),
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
            "[Вв]ыделенный|[Пп]олучен)(?!\\p{L}).{0,90}?(?:в "
            "(1\\d{3})\\x{00A0}г\\.|\\((1\\d{3})[)–]|в "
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
