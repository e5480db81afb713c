#include "platform/FontHint.h"

const char *FontHint::missingCyrillic()
{
    // Windows brings Arial, Times New Roman and Segoe UI with Cyrillic; a system without them has
    // lost its own faces.
    return "chemref: ни один установленный шрифт не содержит кириллицы, русский текст не будет "
           "виден. Верните стандартные шрифты Windows (Arial, Times New Roman, Segoe UI): "
           "Параметры → Персонализация → Шрифты\n";
}
