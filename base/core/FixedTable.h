#pragma once

#include "core/ProgramError.h"

#include <QString>
#include <array>
#include <cstdint>

// A table of texts with fixed bounds, as the element catalogue and the quiz bank use: slots
// Lower..Upper, all empty at start. A read or write outside the bounds is the
// subscript-out-of-range error, never an empty text.
template<int Lower, int Upper>
class FixedTable
{
    static_assert(Lower <= Upper);

public:
    static constexpr int lower = Lower;
    static constexpr int upper = Upper;

    explicit FixedTable(const char *name)
        : m_name(name)
    { }

    const QString &at(int index) const { return m_slots[offset(index)]; }
    void set(int index, const QString &text)
    {
        m_slots[offset(index)] = text;
        if (writeObserver)
            writeObserver(m_name, index);
    }

    // Lets a test watch the order in which slots are written.
    static inline void (*writeObserver)(const char *table, int index) = nullptr;

    const char *name() const { return m_name; }

private:
    std::size_t offset(int index) const
    {
        if (index < Lower || index > Upper) {
            throw ProgramError(ProgramError::Kind::SubscriptOutOfRange,
                               QStringLiteral("%1(%2): допустимы индексы от %3 до %4")
                                       .arg(QLatin1String(m_name))
                                       .arg(index)
                                       .arg(Lower)
                                       .arg(Upper));
        }
        return std::size_t(index - Lower);
    }

    const char *m_name;
    std::array<QString, Upper - Lower + 1> m_slots;
};
