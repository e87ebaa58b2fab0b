/*
 * Closes system handles when their owner goes out of scope. UniqueResource keeps the handle, and a
 * traits type supplies the value that means "none" and the call that closes it. Construction,
 * moves and destruction all go through Release and Reset, so a handle has one owner and is closed
 * once.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace klikzo::platform {

// One move-only owner for every kind of handle we close ourselves.
template <typename Handle, typename Traits>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(Handle h) : handle_(h) {}
    ~UniqueResource() { Reset(); }
    UniqueResource(UniqueResource&& other) noexcept : handle_(other.Release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        // Release empties the other owner before Reset closes the handle held here and takes over
        // the new one.
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;

    bool Valid() const { return handle_ != Traits::Invalid(); }
    Handle Get() const { return handle_; }
    // Gives up ownership without closing: from here on the caller must close the handle.
    Handle Release() { return std::exchange(handle_, Traits::Invalid()); }
    // Closes the handle; false when closing failed (a delayed write error shows here).
    bool Reset(Handle h = Traits::Invalid()) {
        bool ok = true;
        // The old handle is dropped even when closing fails, so it is not closed a second time
        // later.
        if (Valid()) ok = Traits::Close(handle_);
        handle_ = h;
        return ok;
    }

private:
    Handle handle_ = Traits::Invalid();
};

// CreateFileW reports failure with INVALID_HANDLE_VALUE, so a test against null would take a
// failed open for a file.
struct FileHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static bool Close(HANDLE h) { return CloseHandle(h) != 0; }
};
// Events, timers, threads, processes: the kernel objects whose "none" is null.
struct KernelObjectTraits {
    static HANDLE Invalid() { return nullptr; }
    static bool Close(HANDLE h) { return CloseHandle(h) != 0; }
};
// A search handle must be closed with FindClose; CloseHandle does not fit it.
struct FindHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static bool Close(HANDLE h) { return FindClose(h) != 0; }
};

struct HookHandleTraits {
    static HHOOK Invalid() { return nullptr; }
    static bool Close(HHOOK h) { return UnhookWindowsHookEx(h) != 0; }
};

using UniqueFile = UniqueResource<HANDLE, FileHandleTraits>;
using UniqueHook = UniqueResource<HHOOK, HookHandleTraits>;
using UniqueFind = UniqueResource<HANDLE, FindHandleTraits>;
using UniqueKernelObject = UniqueResource<HANDLE, KernelObjectTraits>;

}  // namespace klikzo::platform
