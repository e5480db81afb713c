#include "shell/Module.h"

#include "core/ProgramError.h"

#include <cmath>
#include <limits>

namespace Module {

qint16 ElementNo = 0;
qint16 QuestionNo = 0;
qint16 Score = 0;

QString toText(qint16 value)
{
    return QString::number(value);
}

double toDouble(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The C locale: the points are written with a full stop, whatever the desktop's locale says.
    const double value = trimmed.isEmpty() ? 0.0 : trimmed.toDouble(&ok);
    if (!ok) {
        throw ProgramError(ProgramError::Kind::TypeMismatch,
                           QStringLiteral("«%1» не является числом").arg(text));
    }
    if (!std::isfinite(value)) {
        throw ProgramError(ProgramError::Kind::Overflow,
                           QStringLiteral("«%1» вне диапазона чисел").arg(text));
    }
    return value;
}

qint16 toInt16(double value)
{
    if (std::isnan(value)) {
        throw ProgramError(ProgramError::Kind::FloatingPoint,
                           QStringLiteral("результат вычисления не является числом"));
    }
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint16>::min()
        || rounded > std::numeric_limits<qint16>::max()) {
        throw ProgramError(ProgramError::Kind::Overflow,
                           QStringLiteral("%1 не помещается в диапазон от -32768 до 32767")
                                   .arg(value, 0, 'g', 17));
    }
    return qint16(rounded);
}

qint16 add(qint16 a, qint16 b)
{
    const int sum = int(a) + int(b);
    if (sum < std::numeric_limits<qint16>::min() || sum > std::numeric_limits<qint16>::max()) {
        throw ProgramError(ProgramError::Kind::Overflow,
                           QStringLiteral("%1 + %2 не помещается в диапазон от -32768 до 32767")
                                   .arg(a)
                                   .arg(b));
    }
    return qint16(sum);
}

} // namespace Module
