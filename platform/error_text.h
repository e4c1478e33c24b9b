// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <cstdint>

// Texts for the system's error codes (errno values).

// The system's own words for the code; empty when it has none.
QString SystemErrorText(uint32_t errorCode);

// Why a file or device operation failed, for the window's user, in the
// interface's language.
// A code without a text of our own keeps the system's words, with its
// number.
QString UserErrorText(int errorCode);
