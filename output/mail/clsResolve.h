#pragma once
// Host name to IPv4 address and back, telling the user by message when a
// lookup fails (the name-from-IP tool shows the result).
#include <functional>
#include <string>

namespace tkr::mail {

class clsResolve {
public:
    // Shows a message box with the text; the screen that owns the object sets it.
    std::function<void(const std::string& text)> ShowMessage;

    std::string GetIPFromHostName(const std::string& sHostName);
    std::string GetHostNameFromIP(const std::string& sIPAddress);

private:
    void message(const std::string& text);
};

} // namespace tkr::mail
