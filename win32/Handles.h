#pragma once

#include <windows.h>

#include <utility>

// Sole owner of a GDI or USER object: moved, never copied, so no two owners free the same handle. Stock
// objects and shared icons (LoadIcon, LR_SHARED) are never put in one.
template <typename Handle, BOOL(WINAPI* Free)(Handle)>
class Unique {
public:
    Unique() = default;
    explicit Unique(Handle handle) : handle_(handle) {}
    ~Unique() { Reset(); }
    Unique(Unique&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;

    [[nodiscard]] Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void Reset() {
        if (handle_ != nullptr) Free(std::exchange(handle_, nullptr));
    }

    Handle handle_ = nullptr;
};

inline BOOL WINAPI DeleteFont(HFONT font) {
    return DeleteObject(font);
}
using UniqueFont = Unique<HFONT, DeleteFont>;
using UniqueIcon = Unique<HICON, DestroyIcon>;
