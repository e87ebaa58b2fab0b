#pragma once

#include <windows.h>

namespace bench {

// A low-level keyboard hook that passes every event on, on a thread of its own, as any
// program that watches the keyboard has one: what such a program pays per key sent is then
// measured with it. Installed by the constructor, removed by the destructor.
class PassThroughHook {
public:
    PassThroughHook();
    ~PassThroughHook();
    PassThroughHook(const PassThroughHook&) = delete;
    PassThroughHook& operator=(const PassThroughHook&) = delete;

    bool Installed() const { return installed_; }

private:
    static DWORD WINAPI ThreadMain(void* self);

    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    bool installed_ = false;
};

}  // namespace bench
