/*
 * Converts UTF-8 to GBK through iconv, one small buffer at a time, and carries on after a
 * character it cannot convert.
 */
#include <errno.h>
#include <iconv.h>

#include "platform/code_page.h"

namespace klikzo::platform {

std::string ToCodePage936(const std::string& utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    // Without a converter the text comes back as it was, still UTF-8.
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        // E2BIG only means the buffer is full; `in` and `inLeft` have advanced, so the next round
        // goes on from there.
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // Not representable or not valid UTF-8: one '?' for the whole character.
        out += '?';
        // Continuation bytes look like 10xxxxxx: for F0 9F 98 80 `skip` grows from 1 to 4.
        size_t skip = 1;
        while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

}  // namespace klikzo::platform
