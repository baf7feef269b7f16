#pragma once

#include <windows.h>

#include <oleacc.h>

#include "Com.h"

// Direct Annotation's ids. MinGW's oleacc import library takes its ids for functions of oleacc.dll, whose
// bytes are not the ids: these are the ones the interface and the properties are declared with.
namespace accprop {

inline constexpr GUID kServicesClass{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
inline constexpr GUID kServicesInterface{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
inline constexpr GUID kName{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
inline constexpr GUID kDescription{0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};

// Direct Annotation's service, released on leaving scope; empty where COM or the service is missing.
class Services {
public:
    explicit Services(const Com& com) {
        if (!com.Ready() ||
            FAILED(com.CreateInstance(kServicesClass, kServicesInterface, reinterpret_cast<void**>(&services_))))
            services_ = nullptr;
    }
    ~Services() {
        if (services_ != nullptr) services_->Release();
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    IAccPropServices* operator->() const { return services_; }
    explicit operator bool() const { return services_ != nullptr; }

private:
    IAccPropServices* services_ = nullptr;
};

}  // namespace accprop
