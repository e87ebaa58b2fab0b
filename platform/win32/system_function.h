#pragma once

#include <windows.h>

namespace klikzo::platform {

// A function of a DLL from the system folder, loaded when first asked for, so
// that a DLL which only a rare path needs is not loaded at every start (Wine
// takes milliseconds for each). Null when the DLL or the function is missing.
// Keep the result in a function-local static: each call loads the DLL once more.
template <class Function>
Function SystemFunction(const wchar_t* dll, const char* name) {
    HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace klikzo::platform
