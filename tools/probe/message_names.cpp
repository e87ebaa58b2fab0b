/*
 * Tells which window messages are keyboard or mouse input and gives message numbers readable
 * names. The two functions work independently: IsInputMessage goes by number ranges and
 * MessageName by the table, so a change to one does not carry over to the other.
 */
#include "tools/probe/message_names.h"

#include <cstdio>

namespace probe {

namespace {

struct NamedMessage {
    UINT message;
    const char* name;
};

// Spelled out rather than taken from the SDK's ranges, because the mouse range differs
// between SDK versions.
constexpr NamedMessage kNames[] = {
    {0x0100, "WM_KEYDOWN"},         {0x0101, "WM_KEYUP"},         {0x0102, "WM_CHAR"},
    {0x0103, "WM_DEADCHAR"},        {0x0104, "WM_SYSKEYDOWN"},    {0x0105, "WM_SYSKEYUP"},
    {0x0106, "WM_SYSCHAR"},         {0x0107, "WM_SYSDEADCHAR"},   {0x0109, "WM_UNICHAR"},
    {0x0200, "WM_MOUSEMOVE"},       {0x0201, "WM_LBUTTONDOWN"},   {0x0202, "WM_LBUTTONUP"},
    {0x0203, "WM_LBUTTONDBLCLK"},   {0x0204, "WM_RBUTTONDOWN"},   {0x0205, "WM_RBUTTONUP"},
    {0x0206, "WM_RBUTTONDBLCLK"},   {0x0207, "WM_MBUTTONDOWN"},   {0x0208, "WM_MBUTTONUP"},
    {0x0209, "WM_MBUTTONDBLCLK"},   {0x020A, "WM_MOUSEWHEEL"},    {0x020B, "WM_XBUTTONDOWN"},
    {0x020C, "WM_XBUTTONUP"},       {0x020D, "WM_XBUTTONDBLCLK"}, {0x020E, "WM_MOUSEHWHEEL"},
    {0x00A0, "WM_NCMOUSEMOVE"},     {0x00A1, "WM_NCLBUTTONDOWN"}, {0x00A2, "WM_NCLBUTTONUP"},
    {0x00A3, "WM_NCLBUTTONDBLCLK"}, {0x00A4, "WM_NCRBUTTONDOWN"}, {0x00A5, "WM_NCRBUTTONUP"},
    {0x00A6, "WM_NCRBUTTONDBLCLK"}, {0x00A7, "WM_NCMBUTTONDOWN"}, {0x00A8, "WM_NCMBUTTONUP"},
    {0x00A9, "WM_NCMBUTTONDBLCLK"}, {0x00AB, "WM_NCXBUTTONDOWN"}, {0x00AC, "WM_NCXBUTTONUP"},
    {0x00AD, "WM_NCXBUTTONDBLCLK"},
};

}  // namespace

// Both ends of each range are included, and so are numbers that kNames lacks: 0x0108 and 0x00AA
// count as input.
bool IsInputMessage(UINT message) {
    return (message >= 0x0100 && message <= 0x0109) || (message >= 0x0200 && message <= 0x020E) ||
           (message >= 0x00A0 && message <= 0x00AD);
}

// The result is either a static string or `fallback` itself, so the caller's buffer must live as
// long as the name is used. 0x0108 gives "WM_0x0108"; even eight hex digits need only 14 of the 16
// bytes, terminator included.
const char* MessageName(UINT message, char (&fallback)[16]) {
    for (const NamedMessage& named : kNames) {
        if (named.message == message) return named.name;
    }
    std::snprintf(fallback, sizeof fallback, "WM_0x%04X", message);
    return fallback;
}

}  // namespace probe
