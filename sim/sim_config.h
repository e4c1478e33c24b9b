// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the simulated module is told through the environment; read afresh at
// every usb_init so that each download (and each test) can set its own.

// Where a fault strikes: the Nth exchange since the device was opened
// (commands and packets counted together from 1), or the exchange of one
// command code.
struct SimFaultAt {
    enum Kind { Never, Exchange, Command } kind = Never;
    long number = 0;
    uint8_t code = 0;

    bool Matches(long exchange, bool isCommand, uint8_t commandCode) const;
    static SimFaultAt Parse(const char* text);  // "N", "0xNN" or empty
};

struct SimDeviceId {
    uint16_t vendor = 0;
    uint16_t product = 0;
};

struct SimConfig {
    std::vector<std::vector<SimDeviceId>> buses;  // in bus order, devices in device order
    std::string flashPath;
    std::string logPath;
    bool openFails = false;
    bool configFails = false;
    bool claimFails = false;
    SimFaultAt ackBad;     // acknowledge 0xCB
    SimFaultAt readZero;   // the acknowledge read returns 0 bytes
    SimFaultAt writeFail;  // the write returns an I/O error
    SimFaultAt vanish;     // the device is unplugged at that write
    SimFaultAt ackDelayAt; // where the delay applies (everywhere when unset)
    long ackDelayMs = 0;
    // The link's speed in kilobytes (1000 bytes) a second; 0: no limit.
    long linkKbps = 0;

    static SimConfig FromEnvironment();
    // "1514:5534" per device, ',' between devices of a bus, ';' between buses.
    static bool ParseDevices(const std::string& text, std::vector<std::vector<SimDeviceId>>& buses);
};
