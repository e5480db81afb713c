/*
 * Joins title and detail into one UTF-8 text at construction, so that what() only returns a stored
 * pointer.
 */
#include "core/ProgramError.h"

// m_what must read m_detail, which is declared before it: detail is already moved from by then.
ProgramError::ProgramError(Kind kind, QString detail)
    : m_kind(kind)
    , m_detail(std::move(detail))
    , m_what((titleOf(kind) + QStringLiteral(": ") + m_detail).toStdString())
{ }

QString ProgramError::title() const
{
    return titleOf(m_kind);
}

QString ProgramError::titleOf(Kind kind)
{
    switch (kind) {
    case Kind::SubscriptOutOfRange:
        return QStringLiteral("Индекс вне допустимого диапазона");
    case Kind::Overflow:
        return QStringLiteral("Переполнение");
    case Kind::TypeMismatch:
        return QStringLiteral("Несоответствие типов");
    case Kind::FloatingPoint:
        return QStringLiteral("Ошибка вычислений с плавающей точкой");
    }
    // Reached only by a value outside the four enumerators.
    return QStringLiteral("Ошибка");
}
