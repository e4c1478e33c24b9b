// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QString>
#include <cstddef>
#include <cstdint>

class CTransferMeter;
class CUsbLink;

// Steps that the download jobs take the same way.

// Opens the module; when it is not found or cannot be opened, tells the user
// so with the text every job uses and returns false.
bool OpenModuleOrTell(IJobHost& host, CUsbLink& link);

// After a successful download: asks whether to write the index and, on Yes,
// which file, proposing `initialName`. Empty when the user says No or cancels.
QString AskIndexPath(IJobHost& host, const QString& initialName);

// A command, or a single packet, sent only while the meter lets the job go
// on; the packet's bytes are counted once acknowledged.
bool SendWatchedCommand(CUsbLink& link, CTransferMeter& meter, uint8_t code);
bool SendWatchedPacket(CUsbLink& link, CTransferMeter& meter, const uint8_t* payload, size_t count);

// After a cancelled download: tells the user what was sent and what the
// module now holds. `area` names the kind of data ("图片").
void TellCancelled(IJobHost& host, const CTransferMeter& meter, const char* kind);
