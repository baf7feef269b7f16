#pragma once

#include <windows.h>

// A DLL loaded for calls that not every Windows has, looked up by name rather than imported: an import the
// loader cannot resolve stops the program before it starts. Loads from the system folder only.
class Library {
public:
    explicit Library(const wchar_t* name)
        : module_(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
    ~Library() {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The function `name` as type Fn, or nullptr where this Windows has none.
    template <typename Fn>
    [[nodiscard]] Fn Find(const char* name) const {
        if (module_ == nullptr) return nullptr;
        // A function pointer of another type: the one cast GetProcAddress asks of every caller.
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};
