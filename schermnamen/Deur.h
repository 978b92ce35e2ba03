#pragma once
// A screen that is opened with a value names its door: the name it is registered under
// and opened by, and the type of the value it takes. An opener hands exactly that type,
// so a value of another type does not compile. The type may be declared only here.

namespace tkr::schermnaam {

template <typename Waarde>
struct Deur {
    const char* naam;
};

} // namespace tkr::schermnaam
