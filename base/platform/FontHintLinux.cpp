#include "platform/FontHint.h"

const char *FontHint::missingCyrillic()
{
    // The Debian packages that give the program faces with Cyrillic, the preferred one first.
    return "chemref: ни один установленный шрифт не содержит кириллицы, русский текст не будет "
           "виден. Установите шрифты: apt-get install fonts-liberation2 fonts-dejavu-core\n";
}
