// SPDX-License-Identifier: MIT
#include "sim/sim_config.h"

#include "sim/sim_variables.h"

#include <cstdlib>
#include <sstream>

namespace {

// Turns the simulator's environment variables into one SimConfig, with FromEnvironment reading
// them and the parsers below it turning text into values. Bad text does not stop the simulator: a
// device list that can't be parsed gives way to the default device, a malformed fault stays Never,
// and negative numbers become 0. Unset and empty variables look the same through Env, so code that
// must tell them apart, as for the device list, calls getenv itself.
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Anything but an empty value or exactly "0" switches the flag on, so "no" and "00" do as well.
bool EnvFlag(const char* name)
{
    const std::string v = Env(name);
    return !v.empty() && v != "0";
}

bool ParseHex16(const std::string& text, uint16_t& out)
{
    // Four hex digits at most, so the value fits 16 bits and the cast below loses nothing.
    if (text.empty() || text.size() > 4)
        return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end)
        return false;
    out = static_cast<uint16_t>(v);
    return true;
}

}  // namespace

// An Exchange fault strikes once per opened device, since the count moves on, while a Command
// fault strikes whenever that code is sent. isCommand is needed because packets come with code 0.
bool SimFaultAt::Matches(long exchange, bool isCommand, uint8_t commandCode) const
{
    switch (kind) {
    case Never:
        return false;
    case Exchange:
        return exchange == number;
    case Command:
        return isCommand && commandCode == code;
    }
    return false;
}

SimFaultAt SimFaultAt::Parse(const char* text)
{
    SimFaultAt at;
    if (!text || !*text)
        return at;
    char* end = nullptr;
    const std::string s(text);
    // The prefix decides the meaning: "0x1F" is command code 0x1F, "31" is the 31st exchange.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        const unsigned long v = std::strtoul(s.c_str() + 2, &end, 16);
        if (!*end && v <= 0xFF) {
            at.kind = Command;
            at.code = static_cast<uint8_t>(v);
        }
        return at;
    }
    const long n = std::strtol(s.c_str(), &end, 10);
    // Exchanges count from 1, so 0 could not match and leaves the fault at Never.
    if (!*end && n > 0) {
        at.kind = Exchange;
        at.number = n;
    }
    return at;
}

// "1514:5534,1514:5535;1514:5534" gives two buses with two devices and one. Blank items are
// skipped, but a blank bus before a ';' stays as an empty bus and keeps its number. On false,
// buses holds what was read before the bad item.
bool SimConfig::ParseDevices(const std::string& text, std::vector<std::vector<SimDeviceId>>& buses)
{
    buses.clear();
    std::stringstream busList(text);
    std::string busText;
    while (std::getline(busList, busText, ';')) {
        std::vector<SimDeviceId> bus;
        std::stringstream devList(busText);
        std::string devText;
        while (std::getline(devList, devText, ',')) {
            const auto b = devText.find_first_not_of(" \t");
            if (b == std::string::npos)
                continue;
            devText = devText.substr(b, devText.find_last_not_of(" \t") - b + 1);
            const auto colon = devText.find(':');
            SimDeviceId id;
            if (colon == std::string::npos || !ParseHex16(devText.substr(0, colon), id.vendor) ||
                !ParseHex16(devText.substr(colon + 1), id.product))
                return false;
            bus.push_back(id);
        }
        buses.push_back(bus);
    }
    return true;
}

SimConfig SimConfig::FromEnvironment()
{
    SimConfig c;
    const char* devices = std::getenv(SimVariable::kDevices);
    // A variable that is set but empty parses well and means no buses at all; the default is for
    // an unset or malformed one.
    if (!devices || !ParseDevices(devices, c.buses))
        c.buses = {{SimDeviceId{0x1514, 0x5534}}};
    c.flashPath = Env(SimVariable::kFlash);
    c.logPath = Env(SimVariable::kLog);
    c.openFails = EnvFlag(SimVariable::kOpenFail);
    c.configFails = EnvFlag(SimVariable::kConfigFail);
    c.claimFails = EnvFlag(SimVariable::kClaimFail);
    c.ackBad = SimFaultAt::Parse(std::getenv(SimVariable::kAckBad));
    c.readZero = SimFaultAt::Parse(std::getenv(SimVariable::kReadZero));
    c.writeFail = SimFaultAt::Parse(std::getenv(SimVariable::kWriteFail));
    c.vanish = SimFaultAt::Parse(std::getenv(SimVariable::kVanish));
    c.ackDelayAt = SimFaultAt::Parse(std::getenv(SimVariable::kAckDelayAt));
    c.ackDelayMs = std::strtol(Env(SimVariable::kAckDelayMs).c_str(), nullptr, 10);
    if (c.ackDelayMs < 0)
        c.ackDelayMs = 0;
    c.linkKbps = std::strtol(Env(SimVariable::kLinkKbps).c_str(), nullptr, 10);
    if (c.linkKbps < 0)
        c.linkKbps = 0;
    return c;
}
