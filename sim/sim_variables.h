// SPDX-License-Identifier: MIT
#pragma once

// The environment variables the simulated module reads, one name each, and
// the whole list: a program that drives the module (a test, a script) clears
// them all before setting its own.
namespace SimVariable {
inline constexpr const char* kDevices = "LUMIQ_SIM_DEVICES";
inline constexpr const char* kFlash = "LUMIQ_SIM_FLASH";
inline constexpr const char* kLog = "LUMIQ_SIM_LOG";
inline constexpr const char* kOpenFail = "LUMIQ_SIM_OPEN_FAIL";
inline constexpr const char* kConfigFail = "LUMIQ_SIM_CONFIG_FAIL";
inline constexpr const char* kClaimFail = "LUMIQ_SIM_CLAIM_FAIL";
inline constexpr const char* kAckBad = "LUMIQ_SIM_ACK_BAD";
inline constexpr const char* kReadZero = "LUMIQ_SIM_READ_ZERO";
inline constexpr const char* kWriteFail = "LUMIQ_SIM_WRITE_FAIL";
inline constexpr const char* kVanish = "LUMIQ_SIM_VANISH";
inline constexpr const char* kAckDelayMs = "LUMIQ_SIM_ACK_DELAY_MS";
inline constexpr const char* kAckDelayAt = "LUMIQ_SIM_ACK_DELAY_AT";
inline constexpr const char* kLinkKbps = "LUMIQ_SIM_LINK_KBPS";

inline constexpr const char* kAll[] = {kDevices, kFlash,     kLog,    kOpenFail,  kConfigFail, kClaimFail,
                                       kAckBad,  kReadZero, kWriteFail, kVanish, kAckDelayMs, kAckDelayAt,
                                       kLinkKbps};
}  // namespace SimVariable
