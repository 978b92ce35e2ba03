#pragma once
// Name and address lookups through the system resolver (IPv4).
#include <string>

namespace tkr::mail {

// True for four decimal numbers 0-255 joined by ".".
bool IsDottedIPv4(const std::string& text);
// The first IPv4 address of a host name in dotted form; empty when not found.
std::string LookupIPv4(const std::string& hostName);
// The host name registered for a dotted IPv4 address; empty when none.
std::string LookupHostName(const std::string& address);
// This computer's host name; empty when unknown.
std::string LocalHostName();

} // namespace tkr::mail
