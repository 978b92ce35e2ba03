#pragma once
// Inside the library: the class makers, the built-in resources and the
// message box the classes share.
#include "downloader/lib/DispatchObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tkr::downloader {

IUnknown* CreateGradient();
IUnknown* CreateClass1();
IUnknown* CreateIniFile();

struct Resource {
    const char* type;
    int32_t id;
    const uint8_t* data;
    size_t size;
};
// The resource of that number and type; types compare without regard to case.
const Resource* FindResource(int32_t id, const std::string& type);

// The banner picture, made when the library is built.
extern const uint8_t BannerJpeg[];
extern const size_t BannerJpegSize;

} // namespace tkr::downloader
