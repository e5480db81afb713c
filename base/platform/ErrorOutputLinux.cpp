#include "platform/ErrorOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <mutex>

namespace {

// The locale's encoding when it is not UTF-8, as the C library converts into it; none when the
// lines go out as they are (UTF-8) or when the encoding cannot be converted into (ASCII then).
iconv_t s_converter = iconv_t(-1);
bool s_inUtf8 = true;
std::mutex s_writing;
// Where the line being written goes: standard error, or standard output for an answer.
std::FILE *s_stream = stderr;

// Russian letters in Latin ones, for a locale without Cyrillic (C and POSIX among them).
struct Latin
{
    char16_t letter;
    const char *latin;
};
constexpr Latin s_latin[] = {
        {u'а', "a"},  {u'б', "b"},  {u'в', "v"},    {u'г', "g"}, {u'д', "d"},  {u'е', "e"},
        {u'ё', "yo"}, {u'ж', "zh"}, {u'з', "z"},    {u'и', "i"}, {u'й', "y"},  {u'к', "k"},
        {u'л', "l"},  {u'м', "m"},  {u'н', "n"},    {u'о', "o"}, {u'п', "p"},  {u'р', "r"},
        {u'с', "s"},  {u'т', "t"},  {u'у', "u"},    {u'ф', "f"}, {u'х', "kh"}, {u'ц', "ts"},
        {u'ч', "ch"}, {u'ш', "sh"}, {u'щ', "shch"}, {u'ъ', ""},  {u'ы', "y"},  {u'ь', "'"},
        {u'э', "e"},  {u'ю', "yu"}, {u'я', "ya"},
};

void put(const char *bytes, std::size_t size)
{
    std::fprintf(s_stream, "%.*s", int(size), bytes);
}

// The next character of UTF-8 text, and how many bytes it took (at least one).
char32_t decode(const unsigned char *text, std::size_t size, std::size_t *taken)
{
    const unsigned char lead = text[0];
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    if (length > size) {
        *taken = size;
        return U'?';
    }
    *taken = length;
    if (length == 1)
        return lead;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (text[i] & 0x3F);
    return c;
}

void putInAscii(const char *utf8, std::size_t size)
{
    char buffer[512];
    std::size_t used = 0;
    const auto *text = reinterpret_cast<const unsigned char *>(utf8);
    while (size > 0) {
        std::size_t taken = 1;
        const char32_t c = decode(text, size, &taken);
        text += taken;
        size -= taken;
        char one[2] = {char(c), '\0'};
        const char *latin = c < 0x80 ? one : "?";
        // The capitals А to Я stand 32 before their small letters, Ё 80.
        const char32_t small = c >= U'А' && c <= U'Я' ? c + 32 : c == U'Ё' ? U'ё' : c;
        const bool capital = small != c;
        for (const Latin &entry : s_latin) {
            if (entry.letter == small) {
                latin = entry.latin;
                break;
            }
        }
        const std::size_t length = std::strlen(latin);
        if (used + length > sizeof buffer) {
            put(buffer, used);
            used = 0;
        }
        for (std::size_t i = 0; i < length; ++i) {
            const char letter = latin[i];
            buffer[used++] = capital && i == 0 && letter >= 'a' && letter <= 'z'
                    ? char(letter - 'a' + 'A')
                    : letter;
        }
    }
    put(buffer, used);
}

// The text converted, written when asked to; false when a character has no place in the
// encoding.
bool convert(const char *utf8, std::size_t size, bool write)
{
    char buffer[512];
    iconv(s_converter, nullptr, nullptr, nullptr, nullptr);
    char *from = const_cast<char *>(utf8);
    std::size_t left = size;
    while (left > 0) {
        char *to = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t converted = iconv(s_converter, &from, &left, &to, &room);
        if (converted == std::size_t(-1) && errno != E2BIG)
            return false;
        if (write)
            put(buffer, sizeof buffer - room);
    }
    return true;
}

} // namespace

void ErrorOutput::setUp()
{
    const char *encoding = nl_langinfo(CODESET);
    s_inUtf8 = encoding && std::strcmp(encoding, "UTF-8") == 0;
    if (!s_inUtf8 && encoding && s_converter == iconv_t(-1))
        s_converter = iconv_open(encoding, "UTF-8");
}

namespace {

void writeTo(std::FILE *stream, const char *utf8, std::size_t size)
{
    const std::lock_guard<std::mutex> lock(s_writing);
    s_stream = stream;
    if (s_inUtf8) {
        // A terminal takes UTF-8 as it is.
        put(utf8, size);
    } else if (s_converter != iconv_t(-1) && convert(utf8, size, false)) {
        convert(utf8, size, true);
    } else {
        putInAscii(utf8, size);
    }
    std::fflush(stream);
    s_stream = stderr;
}

} // namespace

void ErrorOutput::write(const char *utf8, std::size_t size)
{
    writeTo(stderr, utf8, size);
}

void ErrorOutput::write(const char *utf8)
{
    write(utf8, std::strlen(utf8));
}

bool ErrorOutput::present()
{
    return true;
}

void ErrorOutput::writeOutput(const char *utf8)
{
    writeTo(stdout, utf8, std::strlen(utf8));
}

bool ErrorOutput::outputPresent()
{
    return true;
}
