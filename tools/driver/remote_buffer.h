/*
 * Owns a block of memory in another process, for messages whose structures hold pointers that must
 * be valid there. The constructor opens the process, checks that both sides have the same bitness
 * and allocates the block; Write and Read then copy between it and local memory, and the
 * destructor releases both block and handle. Each failing step but the release throws a Failure.
 */
#pragma once

#include <windows.h>

#include <cstddef>

#include "tools/driver/failure.h"

namespace driver {

// A block of memory in another process, freed when this goes.
class RemoteBuffer {
public:
    RemoteBuffer(DWORD pid, size_t size) : size_(size) {
        process_ =
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                        FALSE, pid);
        if (!process_) throw Failure{kRefused, L"cannot open Klikzo's process"};
        BOOL theirs = FALSE;
        BOOL ours = FALSE;
        // On 64-bit Windows a 32-bit process runs under WOW64 and a 64-bit one does not, so
        // unequal answers mean that pointers, and with them the structures, differ in size.
        IsWow64Process(process_, &theirs);
        IsWow64Process(GetCurrentProcess(), &ours);
        if (theirs != ours) {
            // The destructor does not run for an object whose constructor throws, so the handle
            // has to be closed here by hand.
            CloseHandle(process_);
            throw Failure{kRefused, L"Klikzo and the driver differ in bitness"};
        }
        address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!address_) {
            CloseHandle(process_);
            throw Failure{kRefused, L"cannot allocate memory in Klikzo's process"};
        }
    }
    ~RemoteBuffer() {
        // MEM_RELEASE demands a size of 0 and frees the whole reservation.
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // The address is valid in the other process only: put it into messages and structures, but do
    // not dereference it here. It is a char pointer so that offsets count in bytes.
    char* Address() const { return static_cast<char*>(address_); }
    void Write(size_t offset, const void* data, size_t size) const {
        if (offset + size > size_ || !WriteProcessMemory(process_, Address() + offset, data, size, nullptr)) {
            throw Failure{kRefused, L"cannot write to Klikzo's memory"};
        }
    }
    void Read(size_t offset, void* data, size_t size) const {
        if (offset + size > size_ || !ReadProcessMemory(process_, Address() + offset, data, size, nullptr)) {
            throw Failure{kRefused, L"cannot read Klikzo's memory"};
        }
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    // The size asked for, against which Write and Read check their range; the system rounds the
    // allocation itself up to whole pages.
    size_t size_;
};

}  // namespace driver
