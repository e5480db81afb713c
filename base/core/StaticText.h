#pragma once

#include <QString>
#include <string_view>

// A text of the program's static data as a QString that shares the characters instead of
// copying them: the data lives as long as the program.
inline QString staticText(std::u16string_view view)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(view.data()),
                                qsizetype(view.size()));
}
